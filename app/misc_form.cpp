/*
 * Carries out window and waiting operations through a MiscFormHost and a Form, making no system
 * call itself. The two waits poll the host's clock and handle events on each pass. The instance
 * test passes the old title on to find and raise the earlier window, and the centring operations
 * share one half-to-even rounding and depend on the form's scale mode.
 */
#include "app/misc_form.h"

#include <cmath>
#include <string>

#include "app/date_add.h"
#include "support/text.h"

namespace quorvik::app {
namespace {

constexpr std::uint32_t kRemoveByPosition = 0x1400;  // MF_BYPOSITION | MF_REMOVE
constexpr std::intptr_t kTopmost = -1;               // HWND_TOPMOST
constexpr std::intptr_t kNotTopmost = -2;            // HWND_NOTOPMOST
constexpr std::uint32_t kKeepPlaceAndSize = 3;       // SWP_NOMOVE | SWP_NOSIZE
constexpr int kFullScreenWidth = 16;                 // SM_CXFULLSCREEN
constexpr int kFullScreenHeight = 17;                // SM_CYFULLSCREEN

struct OperationHelp {
  std::string_view operation;
  std::string_view text;
};

constexpr OperationHelp kHelp[] = {
    {"Delay",
     "Pauses an application based on length of time and if it is to be in 's'-Seocnds, "
     "'n'-Minutes, 'h'-Hours, etc."},
    {"Mini_Delay", "Will delay an application based on milliseconds."},
    {"RemoveX",
     "Disables the 'X' in the upper right corner of a form and the 'Close' in the control box in "
     "the upper left corner."},
    {"IsAnotherInstance",
     "Test for the existance of another instance of an application being executed."},
    {"CenterForm",
     "Centers a form on the screen taking into account any tool or task bars present."},
};

}  // namespace

std::string_view clsMiscForm::Description(std::string_view operation) {
  for (const OperationHelp& help : kHelp) {
    if (help.operation == operation) return help.text;
  }
  return {};
}

// Takes the floor and decides by the fraction: 2.5 gives 2 and 3.5 gives 4. Negative values work
// too: -2.5 has floor -3, which is odd, so the result is -2.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

void clsMiscForm::Delay(std::int16_t amount, const std::string& interval) {
  // The target is a moment, not a time of day, so a wait across midnight
  // lasts as long as one within a day.
  const std::int64_t target = DateAdd(interval, amount, host_.Now());
  std::int64_t now = 0;
  // The target second itself has to run out: with target 105 the loop leaves at 106, so a start
  // late in a second still gets its full wait. Events are handled even for a zero amount.
  do {
    now = SerialSeconds(host_.Now());
    host_.DoEvents();
    host_.DoEvents();
  } while (now <= target);
}

void clsMiscForm::Mini_Delay(std::int32_t milliseconds) {
  // Elapsed time as an unsigned difference of tick counts is right across
  // the counter's wrap.
  const std::uint32_t start = host_.TickCount();
  // Zero and negative requests become 0, which still handles events once. Across a wrap, start
  // 0xFFFFFFF0 and a count of 0x10 give 0x20, 32 milliseconds.
  const std::uint32_t wanted = milliseconds > 0 ? static_cast<std::uint32_t>(milliseconds) : 0;
  std::uint32_t elapsed = 0;
  do {
    elapsed = host_.TickCount() - start;
    host_.DoEvents();
  } while (elapsed < wanted);
}

void clsMiscForm::RemoveX(Form& form) {
  const std::intptr_t menu = host_.SystemMenu(form.Handle(), false);
  if (menu == 0) return;
  // Both positions come from the count before removal, so the last item goes first: with 7 items,
  // 6 and then 5. A second call on the same window would take two further items.
  const int count = host_.MenuItemCount(menu);
  // The close command, then the separator that is now the last item.
  host_.RemoveMenuItem(menu, static_cast<std::uint32_t>(count - 1), kRemoveByPosition);
  host_.RemoveMenuItem(menu, static_cast<std::uint32_t>(count - 2), kRemoveByPosition);
  host_.RedrawMenuBar(form.Handle());
}

bool clsMiscForm::IsAnotherInstance(const std::string& app_name) {
  if (!host_.PrevInstance()) return false;
  // Read before the title is replaced, because the earlier window is searched for under this
  // title.
  const std::string previous_title = host_.AppTitle();
  host_.SetAppTitle(app_name);
  ActivatePrevInstance(previous_title);
  return true;
}

void clsMiscForm::ActivatePrevInstance(const std::string& previous_title) {
  const std::intptr_t window = host_.FindTopWindow("ThunderRT6FormDC", previous_title);
  host_.DoEvents();
  if (static_cast<std::int32_t>(window) <= 0) return;
  WindowPlacement placement;
  placement.length = sizeof(WindowPlacement);
  last_result_ = host_.ReadPlacement(window, placement);
  if (placement.showCmd == kShowMinimized) {
    placement.length = sizeof(WindowPlacement);
    placement.flags = 0;
    placement.showCmd = kShowNormal;
    last_result_ = host_.ApplyPlacement(window, placement);
  }
  last_result_ = host_.BringToFront(window);
  host_.DoEvents();
}

bool clsMiscForm::CenterForm(Form& form) {
  if (form.ScaleMode() != kScaleTwips) return false;
  try {
    // Half the free screen less half the form gives the left edge: 1920 pixels at 15 twips give
    // 14400, so a form 6000 wide starts at 11400.
    const double x =
        RoundHalfEven(host_.SystemMetric(kFullScreenWidth) * host_.TwipsPerPixelX() / 2);
    const double y =
        RoundHalfEven(host_.SystemMetric(kFullScreenHeight) * host_.TwipsPerPixelY() / 2);
    form.Move(RoundHalfEven(x - form.Width() / 2), RoundHalfEven(y - form.Height() / 2));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void clsMiscForm::AlwaysOnTop(Form& form, bool on_top) {
  last_result_ = host_.SetStackingOrder(form.Handle(), on_top ? kTopmost : kNotTopmost, 0, 0, 0, 0,
                                        kKeepPlaceAndSize);
}

void clsMiscForm::CenterCaption(Form& form, const std::string& text) {
  if (TrimSpaces(text).empty()) return;
  // The width is wanted in characters: 61 halves to 30.5 and gives 30 spaces. The form is left in
  // twips afterwards, whatever its mode was, and CenterForm accepts no other.
  form.SetScaleMode(kScaleCharacters);
  const double half = RoundHalfEven(RoundHalfEven(form.ScaleWidth()) / 2);
  form.SetCaption(std::string(static_cast<std::size_t>(half > 0 ? half : 0), ' ') + text);
  form.SetScaleMode(kScaleTwips);
}

}  // namespace quorvik::app
