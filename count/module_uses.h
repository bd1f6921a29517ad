// What a Visual Basic module uses beside its own code, as its counter meets
// it: the components its designer block names, the controls drawn on it
// and the functions of DLLs it declares. A migration starts from these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/vb_object_line.h"

namespace quorvik {

// The controls of one class on a form, a user control or a designer, the
// form itself among them.
struct ControlCount {
  std::string control_class;  // "VB.CommandButton", "MSComctlLib.ListView", or a {GUID}
  std::int64_t count = 0;
  bool operator==(const ControlCount&) const = default;
};

// One Declare statement: the function of a DLL the module calls.
struct DeclaredFunction {
  std::string lib;                   // lower case, ".dll" added when it names no extension
  std::string name;                  // as written, a type character included
  std::optional<std::string> alias;  // the DLL's own name of it, when the statement gives one
  bool operator==(const DeclaredFunction&) const = default;
};

struct ModuleUses {
  std::vector<ObjectReference> objects;    // the Object lines of the designer block, in order
  std::vector<ControlCount> controls;      // by class, in the order each first appears
  std::vector<DeclaredFunction> declares;  // in the order of the module
  bool empty() const { return objects.empty() && controls.empty() && declares.empty(); }
  bool operator==(const ModuleUses&) const = default;
};

// The class of a designer block's "Begin CLASS NAME" line (cleaned), or the
// empty view: "BeginProperty" and a class module's bare "BEGIN" open no
// control.
std::string_view ControlClassOf(std::string_view line);

// Adds one control of the class.
void AddControl(ModuleUses& uses, std::string_view control_class);

// The statement of a Declare line, its continuation lines joined (quotes
// kept); nothing when it is no Declare of a DLL's function.
std::optional<DeclaredFunction> ParseDeclare(std::string_view statement);

// "kernel32" and "KERNEL32.DLL" are one library: "kernel32.dll".
std::string LibraryName(std::string_view lib);

}  // namespace quorvik
