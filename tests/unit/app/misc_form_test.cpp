// The window utility class against a fake platform: the two delays on a
// clock that moves at every look, the single-instance test and the
// activation of the earlier window, the system menu, the stacking order,
// the caption and the centring.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/date_add.h"
#include "app/misc_form.h"

namespace quorvik::app {
namespace {

// A platform whose clock and tick count move on at every yield.
class FakeHost : public MiscFormHost {
 public:
  // Builds the time from whole seconds only, as a wall clock shows it. With the default start it
  // reads 14:00:00 until 500 ms have passed and then 14:00:01. Past midnight the day counts up
  // from 5 without a month carry, so it stays a valid date for 26 days.
  LocalTime Now() override {
    ++clock_reads;
    const std::int64_t seconds = start_seconds + (start_offset_ms + elapsed_ms) / 1000;
    LocalTime time;
    time.year = 2024;
    time.month = 3;
    time.day = 5 + static_cast<int>(seconds / 86400);
    time.hour = static_cast<int>(seconds % 86400 / 3600);
    time.minute = static_cast<int>(seconds % 3600 / 60);
    time.second = static_cast<int>(seconds % 60);
    return time;
  }
  // Added in 64 bits and then cut to 32, so the count wraps to 0 after 0xFFFFFFFF instead of
  // growing further.
  std::uint32_t TickCount() override {
    return static_cast<std::uint32_t>(start_ticks + static_cast<std::uint64_t>(elapsed_ms));
  }
  // The only place where time moves. Reading the clock or the tick count costs nothing, so a
  // waiting loop that did not yield would never end in these tests.
  void DoEvents() override {
    ++yields;
    elapsed_ms += step_ms;
  }
  bool PrevInstance() override { return previous_instance; }
  std::string AppTitle() override { return app_title; }
  void SetAppTitle(const std::string& title) override { app_title = title; }
  // Finds the window by caption alone. The class is only recorded, so a test that cares about it
  // has to look in searches.
  std::intptr_t FindTopWindow(const std::string& window_class,
                              const std::string& caption) override {
    searches.push_back(window_class + "|" + caption);
    return caption == window_caption ? window : 0;
  }
  std::int32_t ReadPlacement(std::intptr_t, WindowPlacement& placement) override {
    // Copied before the structure is overwritten, because the caller has to fill in the length
    // before the call and the test must see the value it passed in.
    read_length = placement.length;
    placement = placement_of_window;
    return 1;
  }
  std::int32_t ApplyPlacement(std::intptr_t handle, const WindowPlacement& placement) override {
    applied.push_back(placement);
    applied_to = handle;
    return 1;
  }
  std::int32_t BringToFront(std::intptr_t handle) override {
    brought_to_front.push_back(handle);
    return 1;
  }
  std::intptr_t SystemMenu(std::intptr_t, bool revert) override {
    menu_revert = revert;
    return menu;
  }
  int MenuItemCount(std::intptr_t) override { return menu_items; }
  std::int32_t RemoveMenuItem(std::intptr_t, std::uint32_t position, std::uint32_t flags) override {
    removed.push_back({position, flags});
    return 1;
  }
  std::int32_t RedrawMenuBar(std::intptr_t handle) override {
    redrawn.push_back(handle);
    return 1;
  }
  std::int32_t SetStackingOrder(std::intptr_t handle, std::intptr_t insert_after, int x, int y,
                                int width, int height, std::uint32_t flags) override {
    stacking.push_back({handle, insert_after, x, y, width, height, flags});
    return 1;
  }
  // Index 16 gives the width and any other index the height, so the fake does not notice a wrong
  // index for the height.
  int SystemMetric(int index) override { return index == 16 ? full_width : full_height; }
  double TwipsPerPixelX() override { return 15; }
  double TwipsPerPixelY() override { return 15; }

  // Milliseconds that passed since the test began.
  std::int64_t elapsed_ms = 0;
  std::int64_t step_ms = 100;
  std::int64_t start_seconds = 14 * 3600;
  std::int64_t start_offset_ms = 500;  // the clock's second is half gone at the start
  std::uint32_t start_ticks = 1000;
  long yields = 0;
  long clock_reads = 0;

  bool previous_instance = false;
  std::string app_title = "Quorvik v1.0";
  std::string window_caption = "Quorvik v1.0";
  std::intptr_t window = 0x1234;
  WindowPlacement placement_of_window;
  std::uint32_t read_length = 0;
  std::vector<std::string> searches;
  std::vector<WindowPlacement> applied;
  std::intptr_t applied_to = 0;
  std::vector<std::intptr_t> brought_to_front;

  std::intptr_t menu = 0x77;
  // Starts as true, so a check for false shows that SystemMenu was really called, and with false.
  bool menu_revert = true;
  int menu_items = 7;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> removed;
  std::vector<std::intptr_t> redrawn;

  struct Stacking {
    std::intptr_t handle, insert_after;
    int x, y, width, height;
    std::uint32_t flags;
  };
  std::vector<Stacking> stacking;
  int full_width = 1024;
  int full_height = 738;
};

class FakeForm : public Form {
 public:
  std::intptr_t Handle() override { return 0x4321; }
  double Width() override { return width; }
  double Height() override { return height; }
  void Move(double left_twips, double top_twips) override {
    ++moves;
    left = left_twips;
    top = top_twips;
  }
  int ScaleMode() override { return scale_mode; }
  // Every change is kept in modes, so a test can tell a scale mode that was never touched from one
  // that was changed and set back.
  void SetScaleMode(int mode) override {
    scale_mode = mode;
    modes.push_back(mode);
  }
  // The inner width depends on the current scale mode, at 120 twips a character: 6255 twips read
  // as 52.125 in characters. Code that wants characters must therefore switch the mode before it
  // asks.
  double ScaleWidth() override {
    return scale_mode == kScaleCharacters ? inner_twips / 120.0 : inner_twips;
  }
  void SetCaption(const std::string& text) override { caption = text; }

  double width = 6345;
  double height = 5400;
  double left = 0;
  double top = 0;
  int moves = 0;
  int scale_mode = kScaleTwips;
  std::vector<int> modes;
  double inner_twips = 6255;
  std::string caption = "Quorvik v1.0";
};

class MiscFormTest : public ::testing::Test {
 protected:
  FakeHost host;
  clsMiscForm misc{host};
  FakeForm form;
};

// The clock shows whole seconds and starts half-way through one, so it already reads two seconds
// more after 1500 ms; ending there would be too short. The upper bound is the amount, plus one
// second for the clock's grain, plus 200 ms for one pass of two yields: 2000 + 1000 + 200 = 3200.
// The "S" case shows that the code's letter case does not matter.
TEST_F(MiscFormTest, DelayWaitsFromTheAmountToOneSecondMore) {
  struct Case {
    std::int16_t amount;
    const char* code;
    std::int64_t at_least_ms, below_ms;
  };
  const Case cases[] = {
      {2, "s", 2000, 3200}, {1, "n", 60000, 61200}, {1, "h", 3600000, 3601200},
      {0, "s", 0, 1200},    {5, "S", 5000, 6200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + c.code);
    // Puts the fake clock back to its start, so each case begins at the same half second.
    host.elapsed_ms = 0;
    misc.Delay(c.amount, c.code);
    EXPECT_GE(host.elapsed_ms, c.at_least_ms);
    EXPECT_LT(host.elapsed_ms, c.below_ms);
  }
}

// Thirty seconds after 23:59:45 is 00:00:15 on the next day. The wait must compare dates as well
// as times, since by the time of day alone the target lies before the start.
TEST_F(MiscFormTest, DelayAcrossMidnightWaitsTheWholeTime) {
  host.start_seconds = 23 * 3600 + 59 * 60 + 45;  // 23:59:45
  misc.Delay(30, "s");
  EXPECT_GE(host.elapsed_ms, 30000);
  EXPECT_LT(host.elapsed_ms, 31200);
}

TEST_F(MiscFormTest, DelaySecondsByDefault) {
  misc.Delay(3);
  EXPECT_GE(host.elapsed_ms, 3000);
  EXPECT_LT(host.elapsed_ms, 4200);
}

TEST_F(MiscFormTest, DelayYieldsTwiceAtEveryPass) {
  misc.Delay(1, "s");
  EXPECT_GT(host.yields, 2);
  // One clock read fixes the start and each pass makes one more, so the passes number clock_reads
  // - 1, with two yields in each.
  EXPECT_EQ(host.yields, 2 * (host.clock_reads - 1));
}

// The target has passed before the wait begins, yet both yields of one pass still happen, so the
// end is tested after the pass and not before it.
TEST_F(MiscFormTest, ANegativeDelayEndsAfterItsFirstPass) {
  misc.Delay(-5, "s");
  EXPECT_EQ(host.yields, 2);
}

// The interval code is checked while the end time is worked out, so the exception leaves before
// the first yield.
TEST_F(MiscFormTest, AnUnknownIntervalIsRefusedBeforeAnyWait) {
  EXPECT_THROW(misc.Delay(1, "x"), std::invalid_argument);
  EXPECT_EQ(host.yields, 0);
}

// With steps of 7 ms the wait cannot end at exactly 250; the first step to reach it is the 36th,
// at 252. The bound allows for less than two steps beyond the amount.
TEST_F(MiscFormTest, MiniDelayWaitsTheMilliseconds) {
  host.step_ms = 7;
  misc.Mini_Delay(250);
  EXPECT_GE(host.elapsed_ms, 250);
  EXPECT_LT(host.elapsed_ms, 250 + 2 * 7);
}

// The end lies at tick 744, after the wrap, while the start is close to the highest count. A plain
// test for "now is past the end" would be true at once and cut the wait short.
TEST_F(MiscFormTest, MiniDelayAcrossTheTickCountersWrapWaitsTheWholeTime) {
  host.start_ticks = 0xFFFFFF00u;  // 256 milliseconds before the wrap
  host.step_ms = 10;
  misc.Mini_Delay(1000);
  EXPECT_GE(host.elapsed_ms, 1000);
  EXPECT_LT(host.elapsed_ms, 1030);
}

// The signed limit is crossed after 256 ms, early in the wait. The count has to be handled as
// unsigned, because signed overflow is undefined behaviour in C++.
TEST_F(MiscFormTest, MiniDelayAcrossTheSignedLimitWaitsWithoutOverflow) {
  host.start_ticks = 0x7FFFFF00u;  // the signed count would overflow
  host.step_ms = 50;
  misc.Mini_Delay(2000);
  EXPECT_GE(host.elapsed_ms, 2000);
  EXPECT_LT(host.elapsed_ms, 2100);
}

// The single yield stays even when there is nothing to wait for, and a negative amount must not
// turn into a huge unsigned one, which would keep the loop going for weeks of ticks.
TEST_F(MiscFormTest, MiniDelayOfZeroOrLessYieldsOnce) {
  for (std::int32_t amount : {0, -1, -100000}) {
    host.yields = 0;
    misc.Mini_Delay(amount);
    EXPECT_EQ(host.yields, 1) << amount;
  }
}

TEST_F(MiscFormTest, NoEarlierInstanceLeavesEverythingAlone) {
  EXPECT_FALSE(misc.IsAnotherInstance("tavlen"));
  EXPECT_EQ(host.app_title, "Quorvik v1.0");
  EXPECT_TRUE(host.searches.empty());
  EXPECT_EQ(host.yields, 0);
}

// The application's title is changed to the given text, but the search uses the title as it was
// before, the one the earlier window still carries. The old title must therefore be saved before
// the change. The placement read from the window goes back with only flags and showCmd altered, so
// its positions are kept.
TEST_F(MiscFormTest, AMinimisedEarlierWindowIsRestoredAndBroughtToTheFront) {
  host.previous_instance = true;
  host.placement_of_window.length = 44;
  host.placement_of_window.flags = 2;
  host.placement_of_window.showCmd = kShowMinimized;
  host.placement_of_window.normal_position[0] = 300;
  host.placement_of_window.normal_position[3] = 500;
  host.placement_of_window.min_position[0] = -32000;

  EXPECT_TRUE(misc.IsAnotherInstance("tavlen"));
  EXPECT_EQ(host.app_title, "tavlen");
  ASSERT_EQ(host.searches.size(), 1u);
  EXPECT_EQ(host.searches[0], "ThunderRT6FormDC|Quorvik v1.0");
  EXPECT_EQ(host.read_length, 44u);
  ASSERT_EQ(host.applied.size(), 1u);
  const WindowPlacement& applied = host.applied[0];
  EXPECT_EQ(host.applied_to, host.window);
  EXPECT_EQ(applied.length, 44u);
  EXPECT_EQ(applied.flags, 0u);
  EXPECT_EQ(applied.showCmd, kShowNormal);
  EXPECT_EQ(applied.normal_position[0], 300);
  EXPECT_EQ(applied.normal_position[3], 500);
  EXPECT_EQ(applied.min_position[0], -32000);
  ASSERT_EQ(host.brought_to_front.size(), 1u);
  EXPECT_EQ(host.brought_to_front[0], host.window);
  // Two yields when a window is found, against one when the search fails.
  EXPECT_EQ(host.yields, 2);
}

// Applying a normal placement to a maximised window would shrink it, so only the minimised state
// is changed; the window is brought to the front either way.
TEST_F(MiscFormTest, AnEarlierWindowNotMinimisedKeepsItsPlacement) {
  host.previous_instance = true;
  for (std::uint32_t show : {1u, 3u}) {  // normal, maximised
    host.applied.clear();
    host.brought_to_front.clear();
    host.placement_of_window.showCmd = show;
    EXPECT_TRUE(misc.IsAnotherInstance("tavlen"));
    EXPECT_TRUE(host.applied.empty()) << show;
    EXPECT_EQ(host.brought_to_front.size(), 1u) << show;
    // The call has renamed the application to "tavlen". Without this reset the second pass would
    // search for that caption, and the fake would find no window.
    host.app_title = "Quorvik v1.0";
  }
}

// The answer depends on PrevInstance alone: it stays true although no window matches, and nothing
// is restored or raised.
TEST_F(MiscFormTest, NoEarlierWindowFoundEndsQuietly) {
  host.previous_instance = true;
  host.window_caption = "Something else";
  EXPECT_TRUE(misc.IsAnotherInstance("tavlen"));
  EXPECT_TRUE(host.applied.empty());
  EXPECT_TRUE(host.brought_to_front.empty());
  EXPECT_EQ(host.yields, 1);
}

// With 7 items the last two are at positions 6 and 5. The last is removed first, because taking
// out position 5 would move the item at 6 down to 5.
TEST_F(MiscFormTest, RemoveXTakesTheCloseCommandAndTheSeparatorAboveIt) {
  misc.RemoveX(form);
  EXPECT_FALSE(host.menu_revert);
  ASSERT_EQ(host.removed.size(), 2u);
  EXPECT_EQ(host.removed[0].first, 6u);
  EXPECT_EQ(host.removed[1].first, 5u);
  EXPECT_EQ(host.removed[0].second, 0x1400u);
  EXPECT_EQ(host.removed[1].second, 0x1400u);
  ASSERT_EQ(host.redrawn.size(), 1u);
  EXPECT_EQ(host.redrawn[0], form.Handle());
}

// A handle of 0 means there is no menu. Nothing may be removed then, and the menu bar is not
// redrawn either.
TEST_F(MiscFormTest, RemoveXOnAWindowWithoutSystemMenuDoesNothing) {
  host.menu = 0;
  misc.RemoveX(form);
  EXPECT_TRUE(host.removed.empty());
  EXPECT_TRUE(host.redrawn.empty());
}

TEST_F(MiscFormTest, AlwaysOnTopChangesOnlyTheStackingOrder) {
  misc.AlwaysOnTop(form, true);
  misc.AlwaysOnTop(form, false);
  ASSERT_EQ(host.stacking.size(), 2u);
  EXPECT_EQ(host.stacking[0].insert_after, -1);
  EXPECT_EQ(host.stacking[1].insert_after, -2);
  for (const FakeHost::Stacking& call : host.stacking) {
    EXPECT_EQ(call.handle, form.Handle());
    EXPECT_EQ(call.x + call.y + call.width + call.height, 0);
    EXPECT_EQ(call.flags, 3u);
  }
}

// Rounding happens twice, each time with halves going to the even number: first the width in
// characters, then half of it. So 6420 / 120 = 53.5 becomes 54 and gives 27 spaces, while 6360 /
// 120 = 53 gives 26.5 and then 26.
TEST_F(MiscFormTest, CenterCaptionLeadsWithHalfTheInnerWidthInCharacters) {
  struct Case {
    double inner_twips;
    std::size_t spaces;
  };
  const Case cases[] = {
      {6255, 26},  // 52.125 characters: 52, half 26
      {6300, 26},  // 52.5 goes to 52
      {6420, 27},  // 53.5 goes to 54
      {6360, 26},  // 53, half 26.5 goes to 26
      {6120, 26},  // 51, half 25.5 goes to 26
  };
  for (const Case& c : cases) {
    form.inner_twips = c.inner_twips;
    // Set again in each pass, since CenterCaption leaves the form in twips. Starting from
    // characters shows that it ends in twips whatever the mode was before, rather than restoring
    // the earlier one.
    form.scale_mode = kScaleCharacters;
    misc.CenterCaption(form, "Quorvik");
    EXPECT_EQ(form.caption, std::string(c.spaces, ' ') + "Quorvik") << c.inner_twips;
    EXPECT_EQ(form.scale_mode, kScaleTwips);
  }
}

// A blank text is turned away before the scale mode is touched, as the empty list of modes shows.
TEST_F(MiscFormTest, CenterCaptionWithSpacesOnlyChangesNothing) {
  form.scale_mode = kScaleCharacters;
  misc.CenterCaption(form, "   ");
  EXPECT_EQ(form.caption, "Quorvik v1.0");
  EXPECT_EQ(form.scale_mode, kScaleCharacters);
  EXPECT_TRUE(form.modes.empty());
}

TEST_F(MiscFormTest, CenterFormMovesTheWindowAndSaysSo) {
  // 1024 x 738 pixels at 15 twips each: the middle at 7680, 5535.
  EXPECT_TRUE(misc.CenterForm(form));
  EXPECT_EQ(form.moves, 1);
  EXPECT_EQ(form.left, 4508);  // 7680 - 3172.5, a half to the even one
  // 5535 less half the height of 5400, or 2700.
  EXPECT_EQ(form.top, 2835);
}

// Width and Height are taken as twips in the calculation, so a form in another scale mode is
// refused with false and is not moved.
TEST_F(MiscFormTest, CenterFormRefusesAWindowNotInTwips) {
  form.scale_mode = kScaleCharacters;
  EXPECT_FALSE(misc.CenterForm(form));
  EXPECT_EQ(form.moves, 0);
}

// The two operations at the end of the table have no help text, and for them Description gives an
// empty string.
TEST(MiscFormDescriptions, EachDescribedOperationKeepsItsHelpTextWordForWord) {
  const struct {
    const char* operation;
    const char* text;
  } cases[] = {
      {"Delay",
       "Pauses an application based on length of time and if it is to be in 's'-Seocnds, "
       "'n'-Minutes, 'h'-Hours, etc."},
      {"Mini_Delay", "Will delay an application based on milliseconds."},
      {"RemoveX",
       "Disables the 'X' in the upper right corner of a form and the 'Close' in the control box "
       "in the upper left corner."},
      {"IsAnotherInstance",
       "Test for the existance of another instance of an application being executed."},
      {"CenterForm",
       "Centers a form on the screen taking into account any tool or task bars present."},
      {"AlwaysOnTop", ""},
      {"CenterCaption", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(clsMiscForm::Description(c.operation), c.text);
}

// Differs from std::round, which takes halves away from zero and would give 1 for 0.5 and 3 for
// 2.5. A result of negative zero for -0.5 also passes, since it compares equal to 0.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value, rounded;
  };
  const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2},   {-0.5, 0}, {-1.5, -2},
                        {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// The start, 23:59:45 on 31 January of a leap year, makes nearly every step cross a boundary.
// Month steps keep the day where they can and otherwise take the month's last day: one month on is
// 29 February 2024, thirteen months on is 28 February 2025, and two months back is 30 November
// 2023.
TEST(DateAdd, StepsByTheIntervalCode) {
  LocalTime start;
  start.year = 2024;
  start.month = 1;
  start.day = 31;
  start.hour = 23;
  start.minute = 59;
  start.second = 45;
  const auto at = [](int year, int month, int day, int hour, int minute, int second) {
    LocalTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return SerialSeconds(time);
  };
  struct Case {
    const char* code;
    int amount;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"s", 30, at(2024, 2, 1, 0, 0, 15)},      {"n", -60, at(2024, 1, 31, 22, 59, 45)},
      {"h", 1, at(2024, 2, 1, 0, 59, 45)},      {"d", 29, at(2024, 2, 29, 23, 59, 45)},
      {"ww", 1, at(2024, 2, 7, 23, 59, 45)},    {"m", 1, at(2024, 2, 29, 23, 59, 45)},
      {"m", 13, at(2025, 2, 28, 23, 59, 45)},   {"q", -1, at(2023, 10, 31, 23, 59, 45)},
      {"yyyy", 1, at(2025, 1, 31, 23, 59, 45)}, {"m", -2, at(2023, 11, 30, 23, 59, 45)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateAdd(c.code, c.amount, start), c.expected) << c.code << " " << c.amount;
  }
  EXPECT_THROW(DateAdd("x", 1, start), std::invalid_argument);
}

// Hour, minute and second are not set, so the expected 0 also relies on LocalTime starting them at
// zero. The second date is 1 March 2000, the day after the leap day: 10957 days to the start of
// 2000 and 60 more make 11017, times 86400 seconds.
TEST(DateAdd, SerialSecondsCountFromTheStartOf1970) {
  LocalTime epoch;
  epoch.year = 1970;
  epoch.month = 1;
  epoch.day = 1;
  EXPECT_EQ(SerialSeconds(epoch), 0);
  LocalTime leap_day;
  leap_day.year = 2000;
  leap_day.month = 3;
  leap_day.day = 1;
  EXPECT_EQ(SerialSeconds(leap_day), 951868800);
}

}  // namespace
}  // namespace quorvik::app
