#include "platform/controls/view_scaler.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Where each of `shown` window pixels takes its colour from among `client`
// pixels: its centre mapped back, between the two nearest pixel centres.
std::vector<MixSample> Samples(int shown, int client) {
  std::vector<MixSample> samples(static_cast<size_t>(std::max(0, shown)));
  for (int i = 0; i < shown; ++i) {
    const double at = std::max(0.0, (i + 0.5) * client / shown - 0.5);
    const int first = std::min(static_cast<int>(at), client - 1);
    samples[static_cast<size_t>(i)] =
        MakeMixSample(first, std::min(first + 1, client - 1), static_cast<uint32_t>(std::lround((at - first) * 256)));
  }
  return samples;
}

const uint32_t* Row(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                           static_cast<ptrdiff_t>(y) * surface.pitch);
}

uint32_t* Row(SDL_Surface& surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
}

bool SameView(const ViewScale& a, const ViewScale& b) {
  return a.clientWidth == b.clientWidth && a.clientHeight == b.clientHeight && a.shown.w == b.shown.w &&
         a.shown.h == b.shown.h;
}

}  // namespace

void ViewScaler::Prepare(const ViewScale& view) {
  if (SameView(view, prepared_) && !columns_.empty()) return;
  prepared_ = view;
  columns_ = Samples(view.shown.w, view.clientWidth);
  rows_ = Samples(view.shown.h, view.clientHeight);
}

void ViewScaler::Draw(SDL_Surface& client, SDL_Surface& window, const ViewScale& view, const SDL_Rect& windowArea) {
  SDL_Rect area;
  if (!SDL_IntersectRect(&windowArea, &view.shown, &area)) return;
  // Other pixel formats than 32 bits a pixel are rare enough to take SDL's
  // plain stretching.
  if (client.format->BytesPerPixel != 4 || window.format->BytesPerPixel != 4 ||
      client.format->format != window.format->format) {
    SDL_Rect shown = view.shown;
    SDL_SetClipRect(&window, &area);
    SDL_BlitScaled(&client, nullptr, &window, &shown);
    SDL_SetClipRect(&window, nullptr);
    return;
  }
  // Neither a window's surface nor a canvas is ever run-length encoded, so
  // their pixels need no locking.
  if (view.WholeFactor()) {
    DrawWhole(client, window, view, area);
  } else {
    Prepare(view);
    area.x -= view.shown.x;
    area.y -= view.shown.y;
    DrawSmooth(client, window, area);
  }
}

void ViewScaler::DrawWhole(const SDL_Surface& client, SDL_Surface& window, const ViewScale& view,
                           const SDL_Rect& area) {
  const int factor = view.WholeFactor();
  for (int y = area.y; y < area.y + area.h; ++y) {
    const uint32_t* from = Row(client, (y - view.shown.y) / factor);
    uint32_t* to = Row(window, y);
    for (int x = area.x; x < area.x + area.w; ++x) to[x] = from[(x - view.shown.x) / factor];
  }
}

// One client row smoothed across the window columns `from` to `to`.
void ViewScaler::SmoothRow(const SDL_Surface& client, int row, int from, int to, std::vector<uint32_t>& into) const {
  into.resize(static_cast<size_t>(to - from));
  MixAcross(Row(client, row), columns_.data() + from, into.data(), into.size());
}

// Each client row is smoothed across once and kept while the window rows
// that need it are mixed from it and the row below.
// A large area, as a new frame in full screen is, is shared with a helper
// thread: it draws the lower half while this one draws the upper.
void ViewScaler::DrawSmooth(const SDL_Surface& client, SDL_Surface& window, const SDL_Rect& area) {
  constexpr int kShareFrom = 1 << 18;
  if (area.w * area.h < kShareFrom) {
    DrawSmoothRows(client, window, area, rowPair_);
    return;
  }
  const SDL_Rect upper{area.x, area.y, area.w, area.h / 2};
  const SDL_Rect lower{area.x, area.y + upper.h, area.w, area.h - upper.h};
  helper_.Share([&] { DrawSmoothRows(client, window, upper, rowPair_); },
                [&] { DrawSmoothRows(client, window, lower, helpersRowPair_); });
}

void ViewScaler::DrawSmoothRows(const SDL_Surface& client, SDL_Surface& window, const SDL_Rect& area,
                                RowPair& rows) const {
  int upperRow = -1;
  int lowerRow = -1;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const MixSample& s = rows_[static_cast<size_t>(y)];
    if (s.first == lowerRow && upperRow != lowerRow) {
      std::swap(rows.upper, rows.lower);
      upperRow = std::exchange(lowerRow, -1);
    }
    if (s.first != upperRow) {
      SmoothRow(client, s.first, area.x, area.x + area.w, rows.upper);
      upperRow = s.first;
    }
    if (s.second != lowerRow) {
      SmoothRow(client, s.second, area.x, area.x + area.w, rows.lower);
      lowerRow = s.second;
    }
    MixRows(rows.upper.data(), rows.lower.data(), Row(window, y + prepared_.shown.y) + prepared_.shown.x + area.x,
            rows.upper.size(), s.weight);
  }
}

void FillBars(SDL_Surface& window, const ViewScale& view) {
  const uint32_t black = SDL_MapRGB(window.format, 0, 0, 0);
  const SDL_Rect& in = view.shown;
  const SDL_Rect bars[] = {{0, 0, window.w, in.y},
                           {0, in.y + in.h, window.w, window.h - in.y - in.h},
                           {0, in.y, in.x, in.h},
                           {in.x + in.w, in.y, window.w - in.x - in.w, in.h}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(&window, &bar, black);
  }
}

}  // namespace platform
