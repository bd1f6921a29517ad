/*
 * Builds the main window's fonts, brushes and pictures for one screen resolution and lends out raw
 * handles to them. LoadWindowResources fills a WindowResources whose owners release the objects
 * when it is destroyed, so a handle from FontFor or BackgroundOf must not be used after that. Font
 * and picture sizes are fixed at load time from the dots per inch passed in.
 */
#include "app/window_resources_win32.h"

#include <cmath>

#include "app/resource_ids.h"

namespace quorvik::app {
namespace {

UniqueFont MakeFont(const char* face, double points, bool bold, bool italic, int dots_per_inch) {
  // A negative height asks for the character height instead of the cell height. At 96 dots per
  // inch, 12 points give -16 and 26.25 points give -35.
  const int height = -static_cast<int>(std::lround(points * dots_per_inch / 72.0));
  return UniqueFont(CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE,
                                FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                face));
}

UniqueIcon LoadIconSized(HINSTANCE instance, int id, int pixels) {
  return UniqueIcon(static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, pixels, pixels, LR_DEFAULTCOLOR)));
}

// A size of 24 pixels becomes 30 at 120 dots per inch.
int Scaled(int pixels_at_96, int dots_per_inch) { return MulDiv(pixels_at_96, dots_per_inch, 96); }

}  // namespace

HFONT WindowResources::FontFor(FontKind kind) const {
  switch (kind) {
    case FontKind::kBanner:
      return banner.get();
    case FontKind::kArialBlack12Bold:
      return arial_black.get();
    case FontKind::kSansSerif12Bold:
      return sans_serif_bold.get();
    case FontKind::kDefault:
      // Leaves the switch for the default font, which also answers a value outside the listed
      // kinds.
      break;
  }
  return default_font.get();
}

HBRUSH WindowResources::BackgroundOf(int id) const {
  auto found = backgrounds.find(id);
  return found == backgrounds.end() ? nullptr : found->second.get();
}

WindowResources LoadWindowResources(HINSTANCE instance, int dots_per_inch) {
  WindowResources resources;
  resources.default_font = MakeFont("MS Sans Serif", 8, false, false, dots_per_inch);
  resources.default_bold = MakeFont("MS Sans Serif", 8, true, false, dots_per_inch);
  resources.banner = MakeFont("Times New Roman", 26.25, true, true, dots_per_inch);
  resources.arial_black = MakeFont("Arial Black", 12, true, false, dots_per_inch);
  resources.sans_serif_bold = MakeFont("MS Sans Serif", 12, true, false, dots_per_inch);
  for (const ControlEntry& entry : MainWindowLayout()) {
    // Controls with another kind of background get no entry, which is why BackgroundOf answers
    // nullptr for them.
    if (entry.background != Background::kColour) continue;
    resources.backgrounds[entry.id] =
        UniqueBrush(CreateSolidBrush(RGB(entry.back.red, entry.back.green, entry.back.blue)));
  }
  const int picture = Scaled(32, dots_per_inch);
  resources.picture1 = UniqueBitmap(static_cast<HBITMAP>(LoadImageA(
      instance, MAKEINTRESOURCEA(IDB_PICTURE1), IMAGE_BITMAP, picture, picture, LR_DEFAULTCOLOR)));
  resources.file_open = LoadIconSized(instance, IDI_FILE_OPEN, Scaled(24, dots_per_inch));
  resources.review = LoadIconSized(instance, IDI_REVIEW, Scaled(32, dots_per_inch));
  resources.terminate = LoadIconSized(instance, IDI_TERMINATE, Scaled(32, dots_per_inch));
  return resources;
}

}  // namespace quorvik::app
