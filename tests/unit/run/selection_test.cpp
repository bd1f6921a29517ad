/*
 * Checks which files a user may pick, by extension, mode and the scope of the caller.
 * ValidateSelection returns the path and also leaves its verdict in the RunState, so the tests
 * compare the return value, the state's kind and names, and the messages the fake window
 * collected. Each case gets its own state and window, so nothing carries over from one to the
 * next.
 */
#include "run/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/fake_platform.h"

namespace quorvik::testing {
namespace {

constexpr Mode kVB = Mode::kVisualBasic;
constexpr Mode kC = Mode::kC;

// The defaults describe a refusal by the window, so a refused row can stop after false, while an
// accepted row has to name its kind.
struct Case {
  Mode mode;
  std::string path;
  bool accepted;
  FileKind kind = FileKind::kNone;
  SelectionScope scope = SelectionScope::kWindow;
};

// The same extension can mean different kinds: ".mak" is kVbMake in Visual Basic mode and kNmake
// in C mode. Case does not matter for the match, yet the path comes back as it was written. The
// runner's scope adds ".dsw" and ".cxx" in C mode only, and it does not open ".ctl" to Visual
// Basic mode.
TEST(SelectionTest, ExtensionDecidesKindOrRefusal) {
  constexpr SelectionScope kRunner = SelectionScope::kRunner;
  const std::vector<Case> cases = {
      {kVB, "C:\\Work\\Suite.vbg", true, FileKind::kVbGroup},
      {kVB, "C:\\Work\\PROJECT.VBP", true, FileKind::kVbProject},
      {kVB, "C:\\Work\\App.mak", true, FileKind::kVbMake},
      {kVB, "C:\\Work\\Form1.frm", true, FileKind::kVbModule},
      {kVB, "C:\\Work\\Module1.BAS", true, FileKind::kVbModule},
      {kVB, "C:\\Work\\Class1.cls", true, FileKind::kVbModule},
      {kVB, "C:\\Work\\User1.ctl", false},
      {kVB, "C:\\Work\\DataEnv.dsr", false},
      {kVB, "C:\\Work\\User1.ctl", false, FileKind::kNone, kRunner},
      {kVB, "C:\\Work\\App.dsp", false},
      {kVB, "C:\\Work\\main.c", false},
      {kVB, "C:\\Work\\README", false},
      {kC, "C:\\Work\\App.dsp", true, FileKind::kDspProject},
      {kC, "C:\\Work\\App.MAK", true, FileKind::kNmake},
      {kC, "C:\\Work\\main.c", true, FileKind::kCSource},
      {kC, "C:\\Work\\main.CPP", true, FileKind::kCSource},
      {kC, "C:\\Work\\main.h", true, FileKind::kCSource},
      {kC, "C:\\Work\\main.hpp", true, FileKind::kCSource},
      {kC, "C:\\Work\\App.vbp", false},
      {kC, "C:\\Work\\Form1.frm", false},
      {kC, "C:\\Work\\Makefile", false},
      // The kinds only the command-line runner knows.
      {kC, "C:\\Work\\Tools.dsw", false},
      {kC, "C:\\Work\\Tools.dsw", true, FileKind::kDswWorkspace, kRunner},
      {kC, "C:\\Work\\main.cc", false},
      {kC, "C:\\Work\\main.CXX", true, FileKind::kCSource, kRunner},
      {kC, "C:\\Work\\App.dsp", true, FileKind::kDspProject, kRunner},
      {kVB, "C:\\Work\\Tools.dsw", false, FileKind::kNone, kRunner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.mode == kVB ? " in VB mode" : " in C mode"));
    RunState state;
    FakeWindow window(state);
    state.mode = c.mode;
    // Starts from values that no row expects, so a call that forgot to set or clear a field would
    // be caught.
    state.kind = FileKind::kSolution;
    state.full_path = state.file_name = "old";

    std::string result = ValidateSelection(state, window, c.path, c.scope);

    EXPECT_EQ(state.kind, c.kind);
    if (c.accepted) {
      EXPECT_EQ(result, c.path);
      EXPECT_EQ(state.full_path, c.path);
      // Drops the eight characters of "C:\Work\", so every path in the table must lie directly in
      // that folder.
      EXPECT_EQ(state.file_name, c.path.substr(8));
      EXPECT_TRUE(window.messages.empty());
    } else {
      EXPECT_EQ(result, "");
      EXPECT_EQ(state.full_path, "");
      EXPECT_EQ(state.file_name, "");
      EXPECT_EQ(window.messages.size(), 1u);
    }
  }
}

TEST(SelectionTest, RefusalNamesTheFileAndTheMode) {
  struct Refusal {
    Mode mode;
    std::string path;
    std::string text;
  };
  const std::vector<Refusal> refusals = {
      {kVB, "C:\\Work\\User1.ctl", "C:\\Work\\User1.ctl\r\nis not a valid Visual Basic file"},
      {kC, "C:\\Work\\App.vbp", "C:\\Work\\App.vbp\r\nis not a valid C or CPP file"},
  };
  for (const Refusal& r : refusals) {
    RunState state;
    FakeWindow window(state);
    state.mode = r.mode;
    // The scope is left to its default here. The size is asserted before the first message is
    // read, because indexing an empty vector is undefined.
    ValidateSelection(state, window, r.path);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].title, "Invalid file");
    EXPECT_EQ(window.messages[0].text, r.text);
    EXPECT_EQ(window.messages[0].icon, MessageIcon::kInformation);
    EXPECT_EQ(window.messages[0].buttons, MessageButtons::kOk);
  }
}

}  // namespace
}  // namespace quorvik::testing
