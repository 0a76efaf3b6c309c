// The least a window can spend while it animates at a given pace: an SDL window of the
// programs' size that, every `period` milliseconds (the first argument), changes two 16 x 16
// cells (a 40-column character each) and sends just those to the display, with nothing else
// to do. The bench runs it beside the press-a-key box, whose stars change as often.
#include <SDL.h>
#include <time.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const long period_ms = argc > 1 ? std::atol(argv[1]) : 30;
  const timespec period{period_ms / 1000, (period_ms % 1000) * 1'000'000};
  // The same way to the screen as the programs' window: the display server's framebuffer,
  // no 3D renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // a termination signal ends it at once
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, 0);
  if (window == nullptr) return 1;
  SDL_Rect cells[2] = {{304, 232, 16, 16}, {320, 232, 16, 16}};
  for (Uint8 shade = 0;; shade ^= 0xAA) {
    SDL_PumpEvents();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return 1;
    for (const SDL_Rect& cell : cells) {
      SDL_FillRect(surface, &cell, SDL_MapRGB(surface->format, shade, shade, 0));
    }
    SDL_UpdateWindowSurfaceRects(window, cells, 2);
    clock_nanosleep(CLOCK_MONOTONIC, 0, &period, nullptr);
  }
}
