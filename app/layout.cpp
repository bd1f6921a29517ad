/*
 * Holds the main window's controls as a fixed table and works out from it where each control lies,
 * in which order to create them and how twips become pixels. An entry names its container by id;
 * following those ids through FindControl up to 0 gives both the absolute place and the nesting
 * depth. A container id must therefore be 0 or the id of a table entry, and the chain must not
 * loop. The functions change nothing, and the entry pointers they return point into the table
 * itself, so callers need not free them.
 */
#include "app/layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/control_ids.h"
#include "app/main_window_texts.h"

namespace quorvik::app {
namespace {

using K = ControlKind;
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kPaleCyan{192, 255, 255};
constexpr Colour kGrey{192, 192, 192};

// clang-format off
const std::array<ControlEntry, 19> kLayout{{
  {.id = ids::kLabel1, .kind = K::kLabel, .container = 0, .left = 840, .top = 120,
   .width = 5295, .height = 735, .caption = "Quorvik", .tool_tip = "", .font = FontKind::kBanner,
   .background = Background::kColour, .back = kBlue, .fore = kWhite, .coloured_text = true,
   .border = true, .centred = true, .tab_index = 0},
  {.id = ids::kPicture1, .kind = K::kPicture, .container = 0, .left = 240, .top = 240,
   .width = 480, .height = 480, .caption = "", .tool_tip = "", .background = Background::kColour,
   .back = kGrey, .window_text = true, .picture = Picture::kPicture1, .tab_index = 11},
  {.id = ids::kFraMain, .kind = K::kFrame, .container = 0, .left = 120, .top = 840,
   .width = 6015, .height = 2955, .caption = "", .tool_tip = "", .tab_index = 1},
  {.id = ids::kLabel2, .kind = K::kLabel, .container = ids::kFraMain, .left = 240, .top = 240,
   .width = 5055, .height = 255, .caption = "Browse for file to process", .tool_tip = "",
   .background = Background::kTransparent, .tab_index = 10},
  {.id = ids::kTxtFilename, .kind = K::kTextBox, .container = ids::kFraMain, .left = 120,
   .top = 480, .width = 5175, .height = 285, .caption = "", .tool_tip = "",
   .background = Background::kColour, .back = kPaleCyan, .window_text = true, .border = true,
   .tab_index = 9},
  {.id = ids::kCmdFileOpen, .kind = K::kCommandButton, .container = ids::kFraMain, .left = 5400,
   .top = 360, .width = 495, .height = 465, .caption = "", .tool_tip = texts::kBrowseTip,
   .font = FontKind::kArialBlack12Bold, .picture = Picture::kFileOpen, .tab_index = 8},
  {.id = ids::kFrame1, .kind = K::kFrame, .container = ids::kFraMain, .left = 120, .top = 840,
   .width = 2775, .height = 1935, .caption = "Include these in final total", .tool_tip = "",
   .tab_index = 4},
  {.id = ids::kChkFilterOptions0, .kind = K::kCheckBox, .container = ids::kFrame1, .left = 240,
   .top = 360, .width = 1935, .height = 255, .caption = "Auto generated code", .tool_tip = "",
   .tab_index = 7},
  {.id = ids::kChkFilterOptions1, .kind = K::kCheckBox, .container = ids::kFrame1, .left = 240,
   .top = 600, .width = 2415, .height = 255, .caption = "Blank lines", .tool_tip = "",
   .tab_index = 6},
  {.id = ids::kChkFilterOptions2, .kind = K::kCheckBox, .container = ids::kFrame1, .left = 240,
   .top = 840, .width = 1215, .height = 255, .caption = "Comments", .tool_tip = "",
   .tab_index = 5},
  {.id = ids::kLblTypeOfCode, .kind = K::kLabel, .container = ids::kFrame1, .left = 240,
   .top = 1200, .width = 2295, .height = 615, .caption = "", .tool_tip = "",
   .background = Background::kTransparent, .tab_index = 13},
  {.id = ids::kFrame2, .kind = K::kFrame, .container = ids::kFraMain, .left = 3120, .top = 840,
   .width = 2775, .height = 1095, .caption = "Type of code", .tool_tip = "", .tab_index = 14},
  {.id = ids::kOptTypeOfCode0, .kind = K::kOption, .container = ids::kFrame2, .left = 480,
   .top = 360, .width = 1335, .height = 255, .caption = "Visual Basic", .tool_tip = "",
   .tab_index = 15},
  {.id = ids::kOptTypeOfCode1, .kind = K::kOption, .container = ids::kFrame2, .left = 480,
   .top = 600, .width = 1335, .height = 255, .caption = "C or CPP", .tool_tip = "",
   .tab_index = 16},
  {.id = ids::kCmdChoice0, .kind = K::kCommandButton, .container = ids::kFraMain, .left = 3120,
   .top = 2160, .width = 615, .height = 615, .caption = "", .tool_tip = texts::kReviewTip,
   .picture = Picture::kReview, .tab_index = 12},
  {.id = ids::kCmdChoice1, .kind = K::kCommandButton, .container = ids::kFraMain, .left = 4020,
   .top = 2160, .width = 1035, .height = 615, .caption = texts::kStart,
   .tool_tip = texts::kStartTip, .font = FontKind::kSansSerif12Bold, .tab_index = 3},
  {.id = ids::kCmdChoice2, .kind = K::kCommandButton, .container = ids::kFraMain, .left = 5280,
   .top = 2160, .width = 615, .height = 615, .caption = "", .tool_tip = texts::kTerminateTip,
   .picture = Picture::kTerminate, .tab_index = 2},
  {.id = ids::kLblDisclaimer, .kind = K::kLabel, .container = 0, .left = 120, .top = 3900,
   .width = 6015, .height = 675, .caption = "", .tool_tip = "",
   .background = Background::kColour, .back = kPaleCyan, .window_text = true, .border = true,
   .tab_index = 17},
  {.id = ids::kLabel4, .kind = K::kLabel, .container = 0, .left = 300, .top = 4620,
   .width = 5655, .height = 255,
   .caption = "Counts the source lines of Visual Basic and C or CPP projects", .tool_tip = "",
   .background = Background::kTransparent, .centred = true, .tab_index = 18},
}};
// clang-format on

int Depth(const ControlEntry& entry) {
  // Counts the frames around the entry. kOptTypeOfCode0 lies in kFrame2, which lies in kFraMain,
  // so its depth is 2; kFraMain has depth 0.
  int depth = 0;
  for (const ControlEntry* at = &entry; at->container != 0; at = FindControl(at->container)) {
    ++depth;
  }
  return depth;
}

}  // namespace

std::span<const ControlEntry> MainWindowLayout() { return kLayout; }

// Returns null when no entry has the id. That is the normal answer for 0, the window itself, and
// it is what ends the walk in AbsoluteTwips.
const ControlEntry* FindControl(int id) {
  for (const ControlEntry& entry : kLayout) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// Adds the offsets of all enclosing frames; width and height stay as they are. For kOptTypeOfCode0
// left is 480 + 3120 + 120 = 3720 and top is 360 + 840 + 840 = 2040.
TwipsRect AbsoluteTwips(const ControlEntry& entry) {
  TwipsRect rect{entry.left, entry.top, entry.width, entry.height};
  for (const ControlEntry* at = FindControl(entry.container); at != nullptr;
       at = FindControl(at->container)) {
    rect.left += at->left;
    rect.top += at->top;
  }
  return rect;
}

std::vector<const ControlEntry*> CreationOrder() {
  std::vector<const ControlEntry*> order;
  for (const ControlEntry& entry : kLayout) order.push_back(&entry);
  // The comparison must stay a strict order, giving false for an entry against itself, or the sort
  // has no defined result.
  std::stable_sort(order.begin(), order.end(), [](const ControlEntry* a, const ControlEntry* b) {
    const bool a_frame = a->kind == ControlKind::kFrame;
    const bool b_frame = b->kind == ControlKind::kFrame;
    // When just one of the two is a frame, the other goes first, whatever their tab indexes say.
    if (a_frame != b_frame) return b_frame;
    // Among frames the deeper goes first, and the tab index decides at equal depth. This gives
    // kFrame1 (tab index 4), kFrame2 (14) and then kFraMain, although its index of 1 is the
    // lowest. An outer frame created earlier would lie above the inner ones.
    if (a_frame)
      return Depth(*a) > Depth(*b) || (Depth(*a) == Depth(*b) && a->tab_index < b->tab_index);
    return a->tab_index < b->tab_index;
  });
  return order;
}

// An inch has 1440 twips, so 96 dots per inch give 15 twips per pixel and 120 give 12. A zero or
// negative resolution counts as 96, which also keeps the division from meeting zero.
double TwipsPerPixel(int dots_per_inch) {
  return 1440.0 / (dots_per_inch > 0 ? dots_per_inch : 96);
}

// Halves round away from zero. A width of 615 twips is 41 pixels at 15 twips per pixel and, from
// 51.25, 51 pixels at 12. Edges and sizes are converted separately, so a right edge can differ by
// a pixel from its own converted position.
int TwipsToPixels(int twips, double twips_per_pixel) {
  return static_cast<int>(std::lround(twips / twips_per_pixel));
}

// With a screen of 1024 pixels, a window of 423 and 15 twips per pixel, 601 * 15 = 9015 twips are
// free; half is 4507, which gives edge 300. A window larger than the screen gets a negative edge,
// so it sticks out on both sides.
int CentredEdge(int screen_pixels, int outer_pixels, double twips_per_pixel) {
  // Rounding to a whole number first makes the halving below an integer division, which drops the
  // odd twip.
  const long free_twips = std::lround((screen_pixels - outer_pixels) * twips_per_pixel);
  return static_cast<int>(std::lround((free_twips / 2) / twips_per_pixel));
}

}  // namespace quorvik::app
