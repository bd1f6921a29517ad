#include "run/selection.h"

#include <array>
#include <string>
#include <string_view>

#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// The kind flags an accepted extension sets.
struct SelectionKind {
  std::string_view extension;
  bool vbg;
  bool vbp;
  bool mak;
  bool dsp;
};

// Modules of kind .ctl and .dsr are counted only when a project lists them.
constexpr std::array<SelectionKind, 6> kVisualBasicKinds{{
    {"vbg", true, true, false, false},
    {"vbp", false, true, false, false},
    {"mak", false, false, true, false},
    {"frm", false, false, false, false},
    {"bas", false, false, false, false},
    {"cls", false, false, false, false},
}};

constexpr std::array<SelectionKind, 6> kCOrCppKinds{{
    {"dsp", false, false, false, true},
    {"mak", false, false, true, false},
    {"c", false, false, false, false},
    {"cpp", false, false, false, false},
    {"h", false, false, false, false},
    {"hpp", false, false, false, false},
}};

const SelectionKind* FindKind(bool vb_mode, const std::string& extension) {
  const auto& kinds = vb_mode ? kVisualBasicKinds : kCOrCppKinds;
  for (const SelectionKind& kind : kinds) {
    if (kind.extension == extension) return &kind;
  }
  return nullptr;
}

void ClearKindFlags(RunState& state) {
  state.vbg_file = false;
  state.vbp_file = false;
  state.mak_file = false;
  state.dsp_file = false;
}

}  // namespace

std::string ValidateSelection(RunState& state, Window& window, const std::string& path) {
  ClearKindFlags(state);
  state.file_name.clear();
  state.full_path = path;
  state.file_name = ExtractFileName(path);
  // A path without an extension answers itself and so is refused.
  const SelectionKind* kind = FindKind(state.vb_mode, ToLowerAscii(ExtractExtension(path)));
  if (kind != nullptr) {
    state.vbg_file = kind->vbg;
    state.vbp_file = kind->vbp;
    state.mak_file = kind->mak;
    state.dsp_file = kind->dsp;
    return path;
  }
  std::string text = state.full_path;
  text += kCrLf;
  text += state.vb_mode ? "is not a valid Visual Basic file" : "is not a valid C or CPP file";
  window.ShowMessage({.title = "Invalid file",
                      .text = text,
                      .icon = MessageIcon::kInformation,
                      .buttons = MessageButtons::kOk});
  state.file_name.clear();
  state.full_path.clear();
  return {};
}

}  // namespace quorvik
