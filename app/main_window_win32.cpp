/*
 * Builds the main window in a fixed order (resolution, resources, hidden window, centring,
 * controls, tool tips, the logic's load step) and then turns its messages into calls on the logic.
 * Procedure finds the object through the pointer stored in the window and hands over to Handle,
 * which sends clicks, colours, focus and closing to their own methods. A user's close ends the
 * whole application, while a close by code destroys the window, whose WM_DESTROY tells the logic
 * and ends the message loop.
 */
#include "app/main_window_win32.h"

#include <exception>

#include "app/control_ids.h"
#include "app/controls_win32.h"
#include "app/layout.h"
#include "app/resource_ids.h"
#include "app/shutdown_win32.h"

namespace quorvik::app {
namespace {

// Fixed single border with a minimise button and no maximise button.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// WS_EX_CONTROLPARENT lets dialog-style keyboard navigation reach the controls. Both styles go to
// the size calculation and to the window's creation, which must agree or the inner area comes out
// wrong.
constexpr DWORD kFormExtendedStyle = WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

// Causes of a close, as the window's unload handling knows them.
constexpr int kCloseByUser = 0;
constexpr int kCloseByCode = 1;

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXA form{};
  form.cbSize = sizeof(form);
  form.style = CS_OWNDC | CS_DBLCLKS;
  form.lpfnWndProc = procedure;
  form.hInstance = instance;
  form.hIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_QUORVIK), IMAGE_ICON, 0,
                                             0, LR_DEFAULTSIZE | LR_SHARED));
  form.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_QUORVIK), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  form.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  // Windows takes a system colour in place of a brush as its index plus one, so that index 0
  // differs from no brush.
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = kFormClass;
  RegisterClassExA(&form);
}

void ScreenDotsPerInch(int& across, int& down) {
  const ScreenContext screen;
  across = screen.DotsPerInch(LOGPIXELSX);
  down = screen.DotsPerInch(LOGPIXELSY);
}

// Position of id in a run of count consecutive ids, or -1 outside it: with first 10 and count 3,
// id 12 gives 2 and id 13 gives -1.
int IndexIn(int id, int first, int count) {
  return id >= first && id < first + count ? id - first : -1;
}

}  // namespace

// logic_ is the last member declared, so the others are already initialised when it receives this
// object. The load step comes last in the body, when the controls exist.
MainWindow::MainWindow(HINSTANCE instance, RunServices services)
    : instance_(instance), logic_(*this, services) {
  ScreenDotsPerInch(dots_per_inch_x_, dots_per_inch_y_);
  resources_ = LoadWindowResources(instance_, dots_per_inch_y_);
  Create();
  Initialize();
  CreateControls(window_, instance_, TwipsPerPixel(dots_per_inch_x_),
                 TwipsPerPixel(dots_per_inch_y_), resources_);
  tips_ = std::make_unique<ToolTips>(window_, instance_);
  for (const ControlEntry& entry : MainWindowLayout()) {
    if (!entry.tool_tip.empty()) SetToolTip(entry.id, std::string(entry.tool_tip));
  }
  logic_.OnLoad();
}

MainWindow::~MainWindow() {
  tips_.reset();
  // A close may have destroyed the window already. If not, this call sends WM_DESTROY straight
  // into Handle, which still works because the members outlive the destructor's body.
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

void MainWindow::Create() {
  RegisterFormClass(instance_, Procedure);
  RECT outer{0, 0, TwipsToPixels(kFormWidthTwips, TwipsPerPixel(dots_per_inch_x_)),
             TwipsToPixels(kFormHeightTwips, TwipsPerPixel(dots_per_inch_y_))};
  // Grows the wanted inner area by border and caption; left and top turn negative, so the outer
  // size is taken from differences.
  AdjustWindowRectEx(&outer, kFormStyle, FALSE, kFormExtendedStyle);
  window_ = CreateWindowExA(kFormExtendedStyle, kFormClass, "", kFormStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
                            nullptr, nullptr, instance_, this);
}

void MainWindow::Initialize() {
  RECT outer;
  GetWindowRect(window_, &outer);
  const int left = CentredEdge(GetSystemMetrics(SM_CXSCREEN), outer.right - outer.left,
                               TwipsPerPixel(dots_per_inch_x_));
  const int top = CentredEdge(GetSystemMetrics(SM_CYSCREEN), outer.bottom - outer.top,
                              TwipsPerPixel(dots_per_inch_y_));
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    // Set here because CreateWindowExA sends more messages before it returns, and Handle already
    // needs window_ for them.
    static_cast<MainWindow*>(create->lpCreateParams)->window_ = window;
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  try {
    return self->Handle(message, wparam, lparam);
  } catch (const std::exception& error) {
    // Nothing above the window catches a failure: tell the user and end.
    MessageBoxA(window, error.what(), "Quorvik", MB_OK | MB_ICONERROR);
    TerminateApplication();
  }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      return OnControlColour(message, reinterpret_cast<HDC>(wparam),
                             reinterpret_cast<HWND>(lparam));
    case WM_SETCURSOR:
      // While busy, TRUE stops further cursor handling, so that neither the default nor a control
      // puts its own pointer back.
      if (!busy_) break;
      SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
      return TRUE;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wparam) != WA_INACTIVE, HIWORD(wparam) != 0);
      return 0;
    case WM_CLOSE:
      QueryUnload(kCloseByUser);
      return 0;
    case kUnloadMessage:
      QueryUnload(kCloseByCode);
      return 0;
    case WM_DESTROY:
      logic_.OnUnload();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

void MainWindow::OnActivate(bool active, bool minimised) {
  HWND focus = GetFocus();
  const bool ours = focus != nullptr && IsChild(window_, focus);
  if (!active) {
    if (ours) focus_ = focus;
    return;
  }
  if (minimised) return;  // a minimised window takes no focus
  // Like a dialog, the window gives the focus back to the control that had
  // it; taking it for the window itself would cancel a click in progress.
  if (ours) return;
  // The remembered control may have been destroyed or disabled while the window was inactive; the
  // first tab stop then takes its place, and the window itself if there is none.
  if (focus_ == nullptr || !IsWindow(focus_) || !IsWindowEnabled(focus_)) {
    focus_ = GetNextDlgTabItem(window_, nullptr, FALSE);
  }
  SetFocus(focus_ != nullptr ? focus_ : window_);
}

void MainWindow::QueryUnload(int cause) {
  // A close by the user ends the system at once, also in the middle of a
  // run; any other close lets the window go the usual way.
  if (cause == kCloseByUser) TerminateApplication();
  DestroyWindow(window_);
}

// Relies on the ids of each control group being consecutive, since the index passed to the logic
// is the distance from the group's first id.
void MainWindow::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  if (int index = IndexIn(id, ids::kOptTypeOfCode0, 2); index >= 0) {
    logic_.OnTypeOfCodeClick(index);
  } else if (int index = IndexIn(id, ids::kChkFilterOptions0, 3); index >= 0) {
    logic_.OnFilterOptionsClick(index);
  } else if (int index = IndexIn(id, ids::kCmdChoice0, 3); index >= 0) {
    logic_.OnChoiceClick(index);
  } else if (id == ids::kCmdFileOpen) {
    logic_.OnFileOpenClick();
  }
}

LRESULT MainWindow::OnControlColour(UINT message, HDC dc, HWND control) {
  const ControlEntry* entry = FindControl(GetDlgCtrlID(control));
  if (entry == nullptr || entry->background == Background::kDefault) {
    return DefWindowProcA(window_, message, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
  }
  if (entry->coloured_text)
    SetTextColor(dc, RGB(entry->fore.red, entry->fore.green, entry->fore.blue));
  // Comes second, so the system's text colour wins when an entry sets both flags.
  if (entry->window_text) SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  if (entry->background == Background::kTransparent) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  // This colour only covers the cells behind the text; the brush returned below fills the rest of
  // the control. Windows does not free that brush, so it must stay valid beyond this call.
  SetBkColor(dc, RGB(entry->back.red, entry->back.green, entry->back.blue));
  return reinterpret_cast<LRESULT>(resources_.BackgroundOf(entry->id));
}

}  // namespace quorvik::app
