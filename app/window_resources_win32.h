// The fonts, brushes and pictures of the main window, owned for its life.
#pragma once

#include <map>

#include "app/layout.h"
#include "app/win32.h"

namespace quorvik::app {

struct WindowResources {
  UniqueFont default_font;
  UniqueFont default_bold;
  UniqueFont banner;                       // Times New Roman 26.25 pt bold italic
  UniqueFont arial_black;                  // Arial Black 12 pt bold
  UniqueFont sans_serif_bold;              // MS Sans Serif 12 pt bold
  std::map<int, UniqueBrush> backgrounds;  // by control id
  UniqueBitmap picture1;
  UniqueIcon file_open;
  UniqueIcon review;
  UniqueIcon terminate;

  HFONT FontFor(FontKind kind) const;
  // The brush of a control with a coloured background, or nullptr.
  HBRUSH BackgroundOf(int id) const;
};

WindowResources LoadWindowResources(HINSTANCE instance, int dots_per_inch);

}  // namespace quorvik::app
