// The floor of a start-up: a program that opens SDL's video, shows an
// 800x600 window of one colour and tells the start-up benchmark so, as the
// player tells it when its menu is on screen.
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

int main() {
  // A window surface through shared memory, as the player draws: through
  // OpenGL a machine without a graphics card first loads a renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x30, 0x40));
  SDL_UpdateWindowSurface(window);
  if (const char* named = std::getenv("KADRY_SHOWN_FD")) {
    const int fd = std::atoi(named);
    if (write(fd, "1", 1) != 1) return 1;
    close(fd);
  }
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
