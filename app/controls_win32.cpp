/*
 * Walks the layout table in creation order and makes each entry a child window: KindOf picks the
 * window class and styles, the entry's twips become pixels, and the font and any picture are sent
 * to the control once it exists. No handle is kept here, as a control can be found again by its
 * id. The controls only borrow the pictures held by the WindowResources, so those must outlive the
 * window.
 */
#include "app/controls_win32.h"

#include <string>

#include "app/control_ids.h"

namespace quorvik::app {
namespace {

struct WindowKind {
  const char* window_class;
  DWORD style;
  DWORD extended_style;
};

// Gives only what differs between kinds; CreateControls adds the styles that all controls share.
// Labels, pictures and frames get no WS_TABSTOP, so the Tab key passes over them.
WindowKind KindOf(const ControlEntry& entry) {
  constexpr DWORD tab = WS_TABSTOP;
  switch (entry.kind) {
    case ControlKind::kLabel:
      // SS_NOPREFIX keeps an ampersand in the text visible; without it "A&B" would show as "AB"
      // with the B underlined.
      return {"STATIC",
              DWORD(SS_NOPREFIX | (entry.centred ? SS_CENTER : SS_LEFT) |
                    (entry.border ? WS_BORDER : 0)),
              0};
    case ControlKind::kPicture:
      return {"STATIC", SS_BITMAP, 0};
    case ControlKind::kFrame:
      return {"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::kTextBox:
      return {"EDIT", ES_AUTOHSCROLL | ES_READONLY | tab, WS_EX_CLIENTEDGE};
    case ControlKind::kCheckBox:
      return {"BUTTON", BS_AUTOCHECKBOX | tab, 0};
    case ControlKind::kOption:
      // The mode handler sets the marks itself.
      return {"BUTTON", BS_RADIOBUTTON | tab, 0};
    case ControlKind::kCommandButton:
      // BS_ICON makes a button show its image instead of its caption, so it is set only for
      // entries with a picture. The Start/Stop button has none and shows its text.
      return {"BUTTON",
              DWORD(BS_PUSHBUTTON | (entry.picture != Picture::kNone ? BS_ICON : 0) | tab), 0};
  }
  return {"STATIC", 0, 0};
}

// The icon of a command button's picture; nothing for the others.
HICON ButtonIcon(Picture picture, const WindowResources& resources) {
  switch (picture) {
    case Picture::kFileOpen:
      return resources.file_open.get();
    case Picture::kReview:
      return resources.review.get();
    case Picture::kTerminate:
      return resources.terminate.get();
    case Picture::kPicture1:
    case Picture::kNone:
      break;
  }
  return nullptr;
}

// Bitmap and icon need different messages because the picture box is a static control and the
// others are buttons. An entry without a picture gets no message.
void SetPicture(HWND control, const ControlEntry& entry, const WindowResources& resources) {
  if (entry.picture == Picture::kPicture1) {
    SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(resources.picture1.get()));
  } else if (HICON icon = ButtonIcon(entry.picture, resources)) {
    SendMessageA(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
}

}  // namespace

void CreateControls(HWND window, HINSTANCE instance, double twips_per_pixel_x,
                    double twips_per_pixel_y, const WindowResources& resources) {
  for (const ControlEntry* entry : CreationOrder()) {
    const TwipsRect rect = AbsoluteTwips(*entry);
    const WindowKind kind = KindOf(*entry);
    // Each control starts a group of its own but the second mode button,
    // so that the arrow keys move only between the two mode buttons.
    const DWORD group = entry->id == ids::kOptTypeOfCode1 ? 0 : WS_GROUP;
    // The caption is a string_view, which promises no closing NUL, so it is copied into a string
    // before c_str() is handed on.
    const std::string caption(entry->caption);
    // A new child goes below its earlier siblings, so the frames, created last, lie under their
    // controls. WS_CLIPSIBLINGS then keeps a frame from painting over them. For a child window the
    // menu argument carries the control's id.
    HWND control = CreateWindowExA(
        kind.extended_style, kind.window_class, caption.c_str(),
        kind.style | group | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
        TwipsToPixels(rect.left, twips_per_pixel_x), TwipsToPixels(rect.top, twips_per_pixel_y),
        TwipsToPixels(rect.width, twips_per_pixel_x), TwipsToPixels(rect.height, twips_per_pixel_y),
        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry->id)), instance, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(resources.FontFor(entry->font)),
                 FALSE);
    SetPicture(control, *entry, resources);
  }
}

}  // namespace quorvik::app
