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

const SelectionKind* FindKind(bool blnVBMode, const std::string& extension) {
  const auto& kinds = blnVBMode ? kVisualBasicKinds : kCOrCppKinds;
  for (const SelectionKind& kind : kinds) {
    if (kind.extension == extension) return &kind;
  }
  return nullptr;
}

void ClearKindFlags(RunState& state) {
  state.blnVbgFile = false;
  state.blnVbpFile = false;
  state.blnMakFile = false;
  state.blnDspFile = false;
}

}  // namespace

std::string ValidateSelection(RunState& state, Window& window, const std::string& strPath) {
  ClearKindFlags(state);
  state.strFileName.clear();
  state.strFullPath = strPath;
  state.strFileName = ExtractFileName(strPath);
  // A path without an extension answers itself and so is refused.
  const SelectionKind* kind = FindKind(state.blnVBMode, ToLowerAscii(ExtractExtension(strPath)));
  if (kind != nullptr) {
    state.blnVbgFile = kind->vbg;
    state.blnVbpFile = kind->vbp;
    state.blnMakFile = kind->mak;
    state.blnDspFile = kind->dsp;
    return strPath;
  }
  std::string text = state.strFullPath;
  text += kCrLf;
  text += state.blnVBMode ? "is not a valid Visual Basic file" : "is not a valid C or CPP file";
  window.ShowMessage({.title = "Invalid file",
                      .text = text,
                      .icon = MessageIcon::kInformation,
                      .buttons = MessageButtons::kOk});
  state.strFileName.clear();
  state.strFullPath.clear();
  return {};
}

}  // namespace quorvik
