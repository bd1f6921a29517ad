/*
 * Decides from the extension and the current mode whether a chosen file can be counted, and
 * records the outcome in the shared state. A refused file leaves the kind at kNone and both names
 * empty, after a message to the user.
 */
#include "run/selection.h"

#include <string>

#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// A kind marked kListed is refused whoever chooses; the runner takes the other two.
bool Takes(SelectionScope scope, Selectable selectable) {
  switch (selectable) {
    case Selectable::kWindow:
      return true;
    case Selectable::kRunner:
      return scope == SelectionScope::kRunner;
    case Selectable::kListed:
      return false;
  }
  return false;
}

}  // namespace

std::string ValidateSelection(RunState& state, Window& window, const std::string& path,
                              SelectionScope scope) {
  state.kind = FileKind::kNone;
  state.file_name.clear();
  state.full_path = path;
  state.file_name = ExtractFileName(path);
  // A path without an extension answers itself and so is refused.
  const FileKindRow* row = FindFileKind(ToLowerAscii(ExtractExtension(path)), state.mode);
  if (row != nullptr && Takes(scope, row->selectable)) {
    state.kind = row->kind;
    return path;
  }
  std::string text = state.full_path;
  text += kCrLf;
  text += state.mode == Mode::kVisualBasic ? "is not a valid Visual Basic file"
                                           : "is not a valid C or CPP file";
  window.ShowMessage({.title = "Invalid file",
                      .text = text,
                      .icon = MessageIcon::kInformation,
                      .buttons = MessageButtons::kOk});
  // The message text is built from full_path, so the names are cleared after it has been shown.
  state.file_name.clear();
  state.full_path.clear();
  return {};
}

}  // namespace quorvik
