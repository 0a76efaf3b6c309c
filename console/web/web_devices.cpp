#include "console/web/web_devices.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "console/console.h"
#include "console/pc/cp437.h"
#include "console/pixels/frame.h"
#include "console/pixels/pixel_screen.h"
#include "console/web/browser_keys.h"
#include "console/web/page_bridge.h"

namespace quarvel::console {
namespace {

double Milliseconds(Nanoseconds time) {
  return std::chrono::duration<double, std::milli>(time).count();
}

// A wait for the page's timers, which count whole milliseconds: rounded up, so that the
// timer never fires before the moment waited for and wakes the program twice for it.
unsigned WaitMilliseconds(Nanoseconds time) {
  return static_cast<unsigned>(std::ceil(Milliseconds(time)));
}

// Tells the page what it needs before the first frame: its size and the characters the
// glyphs show, for the screen's text.
void TellDisplay() {
  std::array<uint32_t, 256> characters{};
  for (int code = 0; code < 256; ++code) {
    characters[code] = Cp437Glyph(static_cast<uint8_t>(code));
  }
  quarvel_js_display(kFrameWidth, kFrameHeight, characters.data());
}

// The canvas shows the shared frame: the same pixels as the window.
class WebFrontend final : public Frontend {
 public:
  WebFrontend() { TellDisplay(); }

  void Present(const Memory& memory, const VideoState& video) override {
    Show(pixel_screen_.Update(memory, video));
  }

  std::string ReadKey(Nanoseconds wait) override {
    const auto deadline = PixelScreen::Clock::now() + wait;
    for (;;) {
      const auto now = PixelScreen::Clock::now();
      Show(pixel_screen_.Tick(now));
      if (std::string key = UnpackKeyText(quarvel_js_next_key()); !key.empty()) return key;
      if (now >= deadline) return "";
      quarvel_js_wait_for_key(
          WaitMilliseconds(std::min(deadline, pixel_screen_.NextChange(now)) - now));
    }
  }

  // The page keeps the keys typed meanwhile: one sleep for the whole stretch, woken only to
  // turn the blink phase, instead of one every few milliseconds.
  bool SleepTakingKeysTypedAhead(Nanoseconds length) override {
    const auto deadline = PixelScreen::Clock::now() + length;
    for (;;) {
      const auto now = PixelScreen::Clock::now();
      Show(pixel_screen_.Tick(now));
      if (now >= deadline) return true;
      emscripten_sleep(WaitMilliseconds(std::min(deadline, pixel_screen_.NextChange(now)) - now));
    }
  }

  // The canvas keeps the last screen.
  void Close() override {}

  void ShowUnsavedWork(bool unsaved) override {
    if (unsaved == unsaved_) return;
    unsaved_ = unsaved;
    quarvel_js_unsaved_work(unsaved ? 1 : 0);
  }

 private:
  void Show(const std::vector<PixelRect>& areas) {
    if (areas.empty()) return;
    for (const PixelRect& area : areas) {
      quarvel_js_draw(pixel_screen_.pixels().data(), area.left, area.top, area.right, area.bottom);
    }
    const ScreenImage& screen = pixel_screen_.screen();
    quarvel_js_screen(screen.cells.data(), static_cast<size_t>(screen.columns) * screen.rows * 2,
                      screen.columns, screen.rows, screen.cursor_row, screen.cursor_column,
                      screen.cursor_visible);
  }

  PixelScreen pixel_screen_;
  bool unsaved_ = false;
};

// The page's clock in nanoseconds; a sleep hands the time to the page.
class WebClock final : public Clock {
 public:
  Nanoseconds Now() override {
    return std::chrono::duration_cast<Nanoseconds>(
        std::chrono::duration<double, std::milli>(emscripten_get_now()));
  }
  void SleepUntil(Nanoseconds when) override {
    const Nanoseconds left = when - Now();
    if (left > Nanoseconds{0}) emscripten_sleep(WaitMilliseconds(left));
  }
};

class WebSpeaker final : public SoundSink {
 public:
  void Tone(double hertz, Nanoseconds start, Nanoseconds length) override {
    quarvel_js_tone(Audible(hertz) ? hertz : 0, Milliseconds(start), Milliseconds(length));
  }
  // The audio clock plays what is scheduled by itself.
  void Finish() override {}
};

}  // namespace

Devices MakeWebDevices() {
  return {.frontend = std::make_unique<WebFrontend>(),
          .clock = std::make_unique<WebClock>(),
          .sound = std::make_unique<WebSpeaker>()};
}

}  // namespace quarvel::console

// Called by the page for every key pressed: the key text for the programs, packed; -1 for a
// key the page leaves to the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int quarvel_key_for(const char* code, const char* key,
                                                    uint32_t character, int alt, int control) {
  using quarvel::console::BrowserKey;
  return quarvel::console::PackKeyText(quarvel::console::KeyForBrowserKey(BrowserKey{
      .code = code, .key = key, .character = character, .alt = alt != 0, .control = control != 0}));
}
