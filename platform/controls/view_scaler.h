#pragma once

#include <SDL_surface.h>

#include <cstdint>
#include <vector>

#include "platform/controls/view_scale.h"
#include "platform/raster/pixel_mix.h"
#include "platform/threads/helper_thread.h"

namespace platform {

// Puts a form's picture into its window at the window's size, one changed
// area at a time. At a whole factor every pixel becomes a sharp square, as
// pixel art and small text look best; at any other factor the picture is
// smoothed (linear between the four nearest pixels), since squares of
// unequal sizes would make letters and lines uneven. A window pixel comes out
// the same whichever area it was drawn with, so areas join without seams.
class ViewScaler {
 public:
  // Draws `windowArea` (inside `view.shown`) of `window` from `client`, a
  // surface of the form's size in the window's pixel format.
  void Draw(SDL_Surface& client, SDL_Surface& window, const ViewScale& view, const SDL_Rect& windowArea);

 private:
  void Prepare(const ViewScale& view);
  static void DrawWhole(const SDL_Surface& client, SDL_Surface& window, const ViewScale& view, const SDL_Rect& area);
  // Two client rows smoothed across, kept while the window rows between
  // them are mixed.
  struct RowPair {
    std::vector<uint32_t> upper;
    std::vector<uint32_t> lower;
  };
  void DrawSmooth(const SDL_Surface& client, SDL_Surface& window, const SDL_Rect& area);
  void DrawSmoothRows(const SDL_Surface& client, SDL_Surface& window, const SDL_Rect& area, RowPair& rows) const;
  void SmoothRow(const SDL_Surface& client, int row, int from, int to, std::vector<uint32_t>& into) const;

  ViewScale prepared_{};
  std::vector<MixSample> columns_;
  std::vector<MixSample> rows_;
  RowPair rowPair_;
  RowPair helpersRowPair_;
  HelperThread helper_;
};

// Paints the window black where the form does not cover it.
void FillBars(SDL_Surface& window, const ViewScale& view);

}  // namespace platform
