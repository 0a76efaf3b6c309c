#include "console/window/window_frontend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/pixels/frame.h"
#include "console/pixels/pixel_screen.h"
#include "console/runtime/ending.h"
#include "console/runtime/key_queue.h"
#include "console/window/frame_fit.h"
#include "console/window/key_map.h"

namespace quarvel::console {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How late a blink phase may turn to share an update with the program's: an eighth of a
// phase, too little to see.
constexpr SteadyClock::duration kBlinkTurnLateness = kBlinkHalfPeriod / 8;

[[noreturn]] void FailSdl(const char* what) {
  throw PlatformError{std::string("window: ") + what + ": " + SDL_GetError()};
}

// A PNG picture, written under a temporary name first so that a reader never sees half a
// picture; its comment numbers the picture shown.
void WriteDumpedPng(EncodePngFunction encode_png, const std::filesystem::path& path, int width,
                    int height, std::span<const uint32_t> pixels, int number) {
  std::string png;
  try {
    png = encode_png(width, height, pixels, "picture " + std::to_string(number));
  } catch (const std::exception& error) {
    throw PlatformError{path.string() + ": " + error.what()};
  }
  std::filesystem::path partial = path;
  partial += ".partial";
  std::ofstream out(partial, std::ios::binary);
  out << png;
  out.close();
  if (!out) throw PlatformError{partial.string() + ": cannot be written"};
  std::filesystem::rename(partial, path);
}

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// SDL's video, taken for as long as the window lives.
class VideoSubsystem {
 public:
  VideoSubsystem() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // signals are main()'s
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The picture is scaled here and sent in changed pieces; the display server's own
    // framebuffer takes them without a 3D renderer in between.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
      throw PlatformError{"window: no display to open a window on (DISPLAY is not set)"};
    }
    // With no Wayland display named, only X is tried: a probe for Wayland would print a
    // complaint of its own beside the error report when X cannot be reached.
    if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailSdl("no display");
    // Without a display server SDL falls back to drawing off screen, where nobody would see
    // the program; unless that was asked for, there is no window to open.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw PlatformError{"window: no display to open a window on"};
    }
  }
  ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

// The whole multiple of the picture that fits on the desktop.
SDL_Point InitialWindowSize() {
  SDL_Rect usable{0, 0, 640, 480};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int multiple = std::max(1, std::min(usable.w / 640, usable.h / 480));
  return {640 * multiple, 480 * multiple};
}

// The X connection that the window lives on; nullptr on any other display server.
Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

SDL_Rect ToSdl(const PixelRect& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

class WindowFrontend final : public Frontend {
 public:
  WindowFrontend(std::optional<std::filesystem::path> dump_folder, EncodePngFunction encode_png)
      : dump_folder_(std::move(dump_folder)),
        encode_png_(encode_png),
        video_(std::make_unique<VideoSubsystem>()) {
    const SDL_Point size = InitialWindowSize();
    window_.reset(SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_RESIZABLE));
    if (window_ == nullptr) FailSdl("cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), 320, 240);
    x_display_ = XDisplayOf(window_.get());
    SDL_StartTextInput();
    Relayout();
  }

  ~WindowFrontend() override { Close(); }

  // Draws only: every Present is followed by a key read or a wait, which takes the window's
  // events (a resize met there lays the picture out afresh and sends it whole), so the
  // event queue is looked into once a frame, after the update, as a bare animation does.
  void Present(const Memory& memory, const VideoState& video) override {
    ThrowIfInterrupted();
    Redraw(pixel_screen_.Update(memory, video));
  }

  std::string ReadKey(Nanoseconds wait) override {
    const SteadyClock::time_point deadline = SteadyClock::now() + wait;
    for (;;) {
      ThrowIfInterrupted();
      // One event at a time while the program reads, so that none of a typed text's keys
      // is dropped; the rest stay in the event queue.
      SDL_Event event;
      while (keys_.empty() && SDL_PollEvent(&event)) HandleEvent(event, Arrival::kWhileReading);
      if (!keys_.empty()) return keys_.Take();
      const SteadyClock::time_point now = SteadyClock::now();
      if (now >= deadline) return "";
      Redraw(pixel_screen_.Tick(now));
      WaitForEvent(WakeTime(deadline, now) - now, Arrival::kWhileReading);
    }
  }

  // Asleep in the event queue, woken by events and the blink phase only; the sleep is cut
  // into pieces short enough that a signal is noticed promptly.
  bool SleepTakingKeysTypedAhead(Nanoseconds length) override {
    const SteadyClock::time_point deadline = SteadyClock::now() + length;
    for (;;) {
      ThrowIfInterrupted();
      const SteadyClock::time_point now = SteadyClock::now();
      if (now >= deadline) return true;
      Redraw(pixel_screen_.Tick(now));
      WaitForEvent(std::min(WakeTime(deadline, now), now + kInterruptCheckInterval) - now,
                   Arrival::kTypedAhead);
    }
  }

  void TakeKeysTypedAhead() override {
    ThrowIfInterrupted();
    HandlePendingEvents();
    Redraw(pixel_screen_.Tick());
  }

  void Close() override {
    canvas_surface_.reset();
    window_.reset();
    video_.reset();
  }

 private:
  // Keys met while the program reads are its own; keys met while it is busy are typed ahead.
  enum class Arrival { kWhileReading, kTypedAhead };

  // Sends only the changed areas of the picture to the window; after a new layout, the whole.
  void Redraw(const std::vector<PixelRect>& changed) {
    if (!LaidOutForWindowSurface()) Relayout();
    sent_.clear();
    if (whole_window_due_) {
      scaler_->Scale(pixel_screen_.pixels(), scaler_->Shown(), canvas_, canvas_stride_);
    } else {
      for (const PixelRect& frame_area : changed) {
        const PixelRect area = scaler_->WindowArea(frame_area);
        scaler_->Scale(pixel_screen_.pixels(), area, canvas_, canvas_stride_);
        sent_.push_back(ToSdl(area));
      }
    }
    Send();
  }

  // A new window size: the picture laid out afresh, scaled and sent whole with the next
  // update (at start-up the first picture is scaled once, not also while still blank).
  // The picture is scaled straight into the window's pixels when they are 0xRRGGBB words,
  // as they are on a 24-bit display; else into a picture of its own copied over on sending.
  void Relayout() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) FailSdl("cannot draw in the window");
    scaler_.emplace(surface->w, surface->h);
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 &&
                        surface->pitch % 4 == 0 && !SDL_MUSTLOCK(surface);
    if (direct) {
      canvas_surface_.reset();
      canvas_pixels_ = {};
      canvas_ = static_cast<uint32_t*>(surface->pixels);
      canvas_stride_ = surface->pitch / 4;
    } else {
      canvas_pixels_.assign(static_cast<size_t>(surface->w) * surface->h, 0);
      canvas_surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(canvas_pixels_.data(), surface->w,
                                                               surface->h, 32, surface->w * 4,
                                                               SDL_PIXELFORMAT_RGB888));
      if (canvas_surface_ == nullptr) FailSdl("cannot draw in the window");
      canvas_ = canvas_pixels_.data();
      canvas_stride_ = surface->w;
    }
    for (int row = 0; row < surface->h; ++row) {
      std::fill_n(canvas_ + static_cast<ptrdiff_t>(row) * canvas_stride_, surface->w,
                  kCgaPalette[0]);
    }
    laid_out_for_ = {surface, surface->pixels, surface->w, surface->h};
    whole_window_due_ = true;
  }

  // SDL makes a new window surface after a resize; the layout must follow it before drawing.
  bool LaidOutForWindowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    return surface != nullptr &&
           laid_out_for_ == SurfaceIdentity{surface, surface->pixels, surface->w, surface->h};
  }

  // Sends sent_, or the whole window after a new layout.
  void Send() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (surface == nullptr) return;
    if (whole_window_due_) sent_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
    if (sent_.empty()) return;
    whole_window_due_ = false;
    if (canvas_surface_ != nullptr) {
      for (SDL_Rect area : sent_) {
        SDL_Rect target = area;
        SDL_BlitSurface(canvas_surface_.get(), &area, surface, &target);
      }
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), sent_.data(), static_cast<int>(sent_.size()));
    if (dump_folder_) Dump(*surface);
  }

  // When a wait that ends at `deadline` wakes up by itself: at the blink phase's next turn,
  // unless that falls so shortly before the deadline that the program's next update can
  // draw it too. A wait returns at its deadline without drawing the turn, so an animation
  // pays one update a frame, not a second for the cursor.
  SteadyClock::time_point WakeTime(SteadyClock::time_point deadline,
                                   SteadyClock::time_point now) const {
    const SteadyClock::time_point turn = pixel_screen_.NextChange(now);
    return deadline - turn < kBlinkTurnLateness ? deadline : turn;
  }

  // Sleeps in the event queue until an event arrives or `timeout` has passed.
  void WaitForEvent(SteadyClock::duration timeout, Arrival arrival) {
    const int milliseconds = static_cast<int>(
        std::min<int64_t>(std::chrono::ceil<std::chrono::milliseconds>(timeout).count(), 60'000));
    SDL_Event event;
    const bool arrived = x_display_ != nullptr ? WaitOnXConnection(milliseconds, event)
                                               : SDL_WaitEventTimeout(&event, milliseconds) != 0;
    if (arrived) HandleEvent(event, arrival);
  }

  // SDL's own wait looks into the queues three times, each a few system calls, at every frame
  // of an animation; this one looks once, then sleeps on the display's connection. A pump
  // that finds no event has just flushed the connection and read what had come (the last
  // steps of Xlib's event check), so all that may be left unseen is in Xlib's own queue.
  bool WaitOnXConnection(int milliseconds, SDL_Event& event) {
    if (TakeEvent(event)) return true;
    if (XEventsQueued(x_display_, QueuedAlready) == 0) {
      pollfd connection{ConnectionNumber(x_display_), POLLIN, 0};
      if (poll(&connection, 1, milliseconds) <= 0) return false;
    }
    return TakeEvent(event);
  }

  static bool TakeEvent(SDL_Event& event) {
    SDL_PumpEvents();
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  }

  // Keys met while the program is busy are typed ahead (see key_queue.h).
  void HandlePendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, Arrival::kTypedAhead);
  }

  void HandleEvent(const SDL_Event& event, Arrival arrival) {
    switch (event.type) {
      case SDL_QUIT:
        throw Interrupted{SIGTERM};
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window.event);
        break;
      case SDL_KEYDOWN:
        HandleKeyDown(event.key.keysym, arrival);
        break;
      case SDL_TEXTINPUT:
        // The character of a key pressed with Alt comes as text too; it is not typed.
        if (std::exchange(alt_key_text_follows_, false)) break;
        for (std::string& key : KeysForText(event.text.text)) Queue(std::move(key), arrival);
        break;
      default:
        break;
    }
  }

  void Queue(std::string key, Arrival arrival) {
    if (arrival == Arrival::kWhileReading) {
      keys_.Add(std::move(key));
    } else {
      keys_.AddTypedAhead(std::move(key));
    }
  }

  void HandleWindowEvent(Uint8 what) {
    // Closing the window ends the program as the termination signal does.
    if (what == SDL_WINDOWEVENT_CLOSE) throw Interrupted{SIGTERM};
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED) {
      Relayout();
      Redraw({});
    }
    if (what == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window_.get());
  }

  void HandleKeyDown(const SDL_Keysym& keysym, Arrival arrival) {
    alt_key_text_follows_ = IsAltHeld(keysym.mod);
    if (keysym.scancode == SDL_SCANCODE_RETURN && (keysym.mod & KMOD_ALT)) {
      full_screen_ = !full_screen_;
      SDL_SetWindowFullscreen(window_.get(), full_screen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      return;
    }
    std::string key = KeyForScancode(keysym.scancode, keysym.mod);
    if (!key.empty()) Queue(std::move(key), arrival);
  }

  void Dump(const SDL_Surface& surface) {
    ++dumps_;
    std::vector<uint32_t> frame(pixel_screen_.pixels().size());
    std::transform(pixel_screen_.pixels().begin(), pixel_screen_.pixels().end(), frame.begin(),
                   [](uint8_t pc_colour) { return ColourOf(pc_colour); });
    WriteDumpedPng(encode_png_, *dump_folder_ / "frame.png", kFrameWidth, kFrameHeight, frame,
                   dumps_);
    std::vector<uint32_t> window(static_cast<size_t>(surface.w) * surface.h);
    SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                      SDL_PIXELFORMAT_RGB888, window.data(), surface.w * 4);
    WriteDumpedPng(encode_png_, *dump_folder_ / "window.png", surface.w, surface.h, window, dumps_);
  }

  std::optional<std::filesystem::path> dump_folder_;
  EncodePngFunction encode_png_;
  int dumps_ = 0;
  PalettePixelScreen pixel_screen_;
  std::unique_ptr<VideoSubsystem> video_;
  SdlPtr<SDL_Window> window_;
  Display* x_display_ = nullptr;  // the window's connection when it is on X
  std::optional<FrameScaler> scaler_;
  uint32_t* canvas_ = nullptr;  // where the picture is scaled to, 0xRRGGBB
  int canvas_stride_ = 0;       // pixels from one row of the canvas to the next
  std::vector<uint32_t>
      canvas_pixels_;  // the canvas when the window's pixels are laid out otherwise
  SdlPtr<SDL_Surface> canvas_surface_;
  bool whole_window_due_ = false;  // after a new layout: the next update sends everything
  std::vector<SDL_Rect> sent_;     // the window areas of the update being sent
  struct SurfaceIdentity {
    SDL_Surface* surface = nullptr;
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool operator==(const SurfaceIdentity&) const = default;
  };
  SurfaceIdentity laid_out_for_;
  bool full_screen_ = false;
  KeyQueue keys_;
  // The last key was pressed with Alt: the text SDL may send for it is dropped.
  bool alt_key_text_follows_ = false;
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(const std::filesystem::path& dump_folder,
                                             EncodePngFunction encode_png) {
  return std::make_unique<WindowFrontend>(
      dump_folder.empty() ? std::nullopt : std::optional<std::filesystem::path>(dump_folder),
      encode_png);
}

}  // namespace quarvel::console
