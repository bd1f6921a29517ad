// The main window's controls as data: kind, container, place and size in
// twips, caption, font, colours, border, tool tip and tab order.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quorvik::app {

enum class ControlKind { kLabel, kPicture, kFrame, kTextBox, kCommandButton, kCheckBox, kOption };
enum class FontKind { kDefault, kBanner, kArialBlack12Bold, kSansSerif12Bold };
enum class Background { kDefault, kTransparent, kColour };
enum class Picture { kNone, kPicture1, kFileOpen, kReview, kTerminate };

struct Colour {
  std::uint8_t red, green, blue;
};

struct ControlEntry {
  int id;
  ControlKind kind;
  int container;                 // id of the containing frame; 0 for the window itself
  int left, top, width, height;  // twips, relative to the container
  std::string_view caption;
  std::string_view tool_tip;
  FontKind font = FontKind::kDefault;
  Background background = Background::kDefault;
  Colour back{0, 0, 0};
  bool window_text = false;  // text in the system's window-text colour
  Colour fore{0, 0, 0};      // otherwise this text colour, when coloured
  bool coloured_text = false;
  bool border = false;
  bool centred = false;
  Picture picture = Picture::kNone;
  int tab_index = -1;
};

// The inner area of the window, in twips.
inline constexpr int kFormWidthTwips = 6255;
inline constexpr int kFormHeightTwips = 4905;

std::span<const ControlEntry> MainWindowLayout();
const ControlEntry* FindControl(int id);

struct TwipsRect {
  int left, top, width, height;
};
// The control's rectangle relative to the window's inner area.
TwipsRect AbsoluteTwips(const ControlEntry& entry);

// The order in which to create the controls: by tab index, so that the
// keyboard walks them in that order, with the frames last (deepest
// first), so that they lie below the controls they hold.
std::vector<const ControlEntry*> CreationOrder();

// Twips to pixels at the given twips per pixel, to the nearest pixel.
int TwipsToPixels(int twips, double twips_per_pixel);
double TwipsPerPixel(int dots_per_inch);

// The window's new left (or top) edge in pixels when it is centred at
// creation: the screen's size less the window's outer size, in whole
// twips, halved toward zero.
int CentredEdge(int screen_pixels, int outer_pixels, double twips_per_pixel);

}  // namespace quorvik::app
