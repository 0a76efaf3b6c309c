#include "console/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/window/font.h"
#include "console/window/frame.h"
#include "console/window/key_map.h"
#include "console/window/picture_fit.h"

namespace quarvel::console {
namespace {

using SteadyClock = std::chrono::steady_clock;

[[noreturn]] void FailSdl(const char* what) {
  throw PlatformError{std::string("window: ") + what + ": " + SDL_GetError()};
}

// The P6 image of RGB bytes, written under a temporary name first so that a reader
// never sees half a picture.
void WritePpm(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgb) {
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    out << "P6\n" << width << ' ' << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  }
  std::filesystem::rename(partial, path);
}

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL's video, taken for as long as the window lives.
class VideoSubsystem {
 public:
  VideoSubsystem() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // signals are main()'s
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailSdl("no display");
  }
  ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

SDL_Texture* CheckTexture(SDL_Texture* texture) {
  if (texture == nullptr) FailSdl("cannot make the picture");
  return texture;
}

// The whole multiple of the picture that fits on the desktop, leaving room for the frame.
SDL_Point InitialWindowSize() {
  SDL_Rect usable{0, 0, 640, 480};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int multiple = std::max(1, std::min(usable.w / 640, usable.h / 480));
  return {640 * multiple, 480 * multiple};
}

class WindowFrontend final : public Frontend {
 public:
  WindowFrontend(Font font, std::optional<std::filesystem::path> dump_folder)
      : font_(std::move(font)),
        dump_folder_(std::move(dump_folder)),
        pixels_(kFrameWidth * kFrameHeight, kPalette[0]),
        video_(std::make_unique<VideoSubsystem>()) {
    const SDL_Point size = InitialWindowSize();
    window_.reset(SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_RESIZABLE));
    if (window_ == nullptr) FailSdl("cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
    if (renderer_ == nullptr) FailSdl("cannot draw in the window");
    frame_texture_.reset(CheckTexture(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, kFrameWidth,
                                                        kFrameHeight)));
    SDL_SetTextureScaleMode(frame_texture_.get(), SDL_ScaleModeNearest);
    SDL_StartTextInput();
    UploadFrame();
    ShowPicture();
  }

  ~WindowFrontend() override { Close(); }

  void Present(const Memory& memory, const VideoState& video) override {
    HandlePendingEvents();
    TextScreen screen = CaptureScreen(memory, video);
    if (screen == screen_) {
      UpdateBlink();
      return;
    }
    screen_ = std::move(screen);
    blink_shown_ = BlinkShownNow();
    Redraw();
  }

  std::string ReadKey(Nanoseconds wait) override {
    const SteadyClock::time_point deadline = SteadyClock::now() + wait;
    for (;;) {
      HandlePendingEvents();
      UpdateBlink();
      if (!keys_.empty()) {
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
      }
      const SteadyClock::time_point now = SteadyClock::now();
      if (now >= deadline) return "";
      WaitForEvent(std::min(deadline, NextBlinkChange(now)) - now);
    }
  }

  void Close() override {
    stretched_texture_.reset();
    frame_texture_.reset();
    renderer_.reset();
    window_.reset();
    video_.reset();
  }

 private:
  bool BlinkShownNow() const { return (SteadyClock::now() - start_) / kBlinkHalfPeriod % 2 == 0; }

  SteadyClock::time_point NextBlinkChange(SteadyClock::time_point now) const {
    if (!screen_.Blinks()) return SteadyClock::time_point::max();
    return start_ + ((now - start_) / kBlinkHalfPeriod + 1) * kBlinkHalfPeriod;
  }

  void UpdateBlink() {
    if (!screen_.Blinks() || BlinkShownNow() == blink_shown_) return;
    blink_shown_ = !blink_shown_;
    Redraw();
  }

  void Redraw() {
    RenderFrame(screen_, font_, blink_shown_,
                std::span<uint32_t, kFrameWidth * kFrameHeight>(pixels_));
    UploadFrame();
    ShowPicture();
  }

  void UploadFrame() {
    SDL_UpdateTexture(frame_texture_.get(), nullptr, pixels_.data(), kFrameWidth * sizeof(uint32_t));
  }

  // Sleeps in the event queue until an event arrives or `timeout` has passed.
  void WaitForEvent(SteadyClock::duration timeout) {
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<int64_t>(milliseconds, 60'000)))) {
      HandleEvent(event);
    }
  }

  void HandlePendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw WindowClosed{};
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw WindowClosed{};
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          ShowPicture();
        }
        break;
      case SDL_KEYDOWN:
        HandleKeyDown(event.key.keysym);
        break;
      case SDL_TEXTINPUT:
        for (std::string& key : KeysForText(event.text.text)) keys_.push_back(std::move(key));
        break;
      default:
        break;
    }
  }

  void HandleKeyDown(const SDL_Keysym& keysym) {
    if (keysym.scancode == SDL_SCANCODE_RETURN && (keysym.mod & KMOD_ALT)) {
      full_screen_ = !full_screen_;
      SDL_SetWindowFullscreen(window_.get(), full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      return;
    }
    std::string key = KeyForScancode(keysym.scancode, keysym.mod);
    if (!key.empty()) keys_.push_back(std::move(key));
  }

  // The frame, enlarged by whole numbers, then brought to 4:3 in the middle of the window.
  void ShowPicture() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    const PictureFit fit = FitPicture(width, height);
    PrepareStretchedTexture(fit);
    SDL_SetRenderTarget(renderer_.get(), stretched_texture_.get());
    SDL_RenderCopy(renderer_.get(), frame_texture_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect picture{fit.x, fit.y, fit.width, fit.height};
    SDL_RenderCopy(renderer_.get(), stretched_texture_.get(), nullptr, &picture);
    if (dump_folder_) Dump(width, height);
    SDL_RenderPresent(renderer_.get());
  }

  void PrepareStretchedTexture(const PictureFit& fit) {
    if (stretched_texture_ != nullptr && fit.stretch_x == stretch_x_ &&
        fit.stretch_y == stretch_y_) {
      return;
    }
    stretched_texture_.reset(CheckTexture(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                          kFrameWidth * fit.stretch_x, kFrameHeight * fit.stretch_y)));
    SDL_SetTextureScaleMode(stretched_texture_.get(), SDL_ScaleModeLinear);
    stretch_x_ = fit.stretch_x;
    stretch_y_ = fit.stretch_y;
  }

  void Dump(int width, int height) {
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels_.size() * 3);
    for (uint32_t pixel : pixels_) {
      rgb.insert(rgb.end(), {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                             static_cast<uint8_t>(pixel)});
    }
    WritePpm(*dump_folder_ / "frame.ppm", kFrameWidth, kFrameHeight, rgb);
    rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3);
    WritePpm(*dump_folder_ / "window.ppm", width, height, rgb);
  }

  Font font_;
  std::optional<std::filesystem::path> dump_folder_;
  std::vector<uint32_t> pixels_;
  std::unique_ptr<VideoSubsystem> video_;
  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Renderer> renderer_;
  SdlPtr<SDL_Texture> frame_texture_;
  SdlPtr<SDL_Texture> stretched_texture_;
  int stretch_x_ = 0;
  int stretch_y_ = 0;
  bool full_screen_ = false;
  TextScreen screen_;
  bool blink_shown_ = true;
  const SteadyClock::time_point start_ = SteadyClock::now();
  std::deque<std::string> keys_;
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend() {
  std::optional<std::filesystem::path> dump_folder;
  if (const char* folder = std::getenv("QUARVEL_WINDOW_DUMP"); folder != nullptr && *folder) {
    dump_folder = folder;
  }
  return std::make_unique<WindowFrontend>(LoadUnifont(), std::move(dump_folder));
}

}  // namespace quarvel::console
