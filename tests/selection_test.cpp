/*
 * Checks how a chosen path is accepted or refused by its extension and the current mode.
 * ValidateSelection reads the mode from the run state, writes the kind flags, the full path and
 * the file name back into it, and returns the path, or an empty text after showing a message. The
 * tests therefore look at three places after a call: the result, the state and the fake window.
 * The paths need not exist, since no file is set up for them.
 */
#include "run/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_platform.h"

namespace quorvik::testing {
namespace {

struct Case {
  bool vb_mode;
  std::string path;
  bool accepted;
  // The flags default to false, so a source file such as Form1.frm names none of them: it is
  // accepted with no project or group flag set.
  bool vbg = false;
  bool vbp = false;
  bool mak = false;
  bool dsp = false;
};

TEST(SelectionTest, ExtensionDecidesKindOrRefusal) {
  // The same extension can be right in one mode and refused in the other, as with .dsp and .vbp,
  // while .mak is accepted in both. Letter case does not matter, and a name without an extension
  // is refused.
  const std::vector<Case> cases = {
      {true, "C:\\Work\\Suite.vbg", true, true, true},
      {true, "C:\\Work\\PROJECT.VBP", true, false, true},
      {true, "C:\\Work\\App.mak", true, false, false, true},
      {true, "C:\\Work\\Form1.frm", true},
      {true, "C:\\Work\\Module1.BAS", true},
      {true, "C:\\Work\\Class1.cls", true},
      {true, "C:\\Work\\User1.ctl", false},
      {true, "C:\\Work\\DataEnv.dsr", false},
      {true, "C:\\Work\\App.dsp", false},
      {true, "C:\\Work\\main.c", false},
      {true, "C:\\Work\\README", false},
      {false, "C:\\Work\\App.dsp", true, false, false, false, true},
      {false, "C:\\Work\\App.MAK", true, false, false, true},
      {false, "C:\\Work\\main.c", true},
      {false, "C:\\Work\\main.CPP", true},
      {false, "C:\\Work\\main.h", true},
      {false, "C:\\Work\\main.hpp", true},
      {false, "C:\\Work\\App.vbp", false},
      {false, "C:\\Work\\Form1.frm", false},
      {false, "C:\\Work\\Makefile", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.vb_mode ? " in VB mode" : " in C mode"));
    RunState state;
    FakeWindow window(state);
    state.vb_mode = c.vb_mode;
    // Starts with every flag set and old names in place, as if after an earlier selection. Flags
    // left over would otherwise go unnoticed in a fresh state.
    state.vbg_file = state.vbp_file = state.mak_file = state.dsp_file = true;
    state.full_path = state.file_name = "old";

    std::string result = ValidateSelection(state, window, c.path);

    EXPECT_EQ(state.vbg_file, c.vbg);
    EXPECT_EQ(state.vbp_file, c.vbp);
    EXPECT_EQ(state.mak_file, c.mak);
    EXPECT_EQ(state.dsp_file, c.dsp);
    if (c.accepted) {
      EXPECT_EQ(result, c.path);
      EXPECT_EQ(state.full_path, c.path);
      // Every path in the table starts with "C:\\Work\\", which is 8 characters, so the rest is
      // the file name; a row with another folder would break this.
      EXPECT_EQ(state.file_name, c.path.substr(8));
      EXPECT_TRUE(window.messages.empty());
    } else {
      EXPECT_EQ(result, "");
      // A refusal also clears the earlier selection, so "old" must not survive in the state.
      EXPECT_EQ(state.full_path, "");
      EXPECT_EQ(state.file_name, "");
      EXPECT_EQ(window.messages.size(), 1u);
    }
  }
}

TEST(SelectionTest, RefusalNamesTheFileAndTheMode) {
  struct Refusal {
    bool vb_mode;
    std::string path;
    std::string text;
  };
  const std::vector<Refusal> refusals = {
      {true, "C:\\Work\\User1.ctl", "C:\\Work\\User1.ctl\r\nis not a valid Visual Basic file"},
      {false, "C:\\Work\\App.vbp", "C:\\Work\\App.vbp\r\nis not a valid C or CPP file"},
  };
  for (const Refusal& r : refusals) {
    RunState state;
    FakeWindow window(state);
    state.vb_mode = r.vb_mode;
    // The result is ignored here, as the test above already covers it; only the message matters.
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
