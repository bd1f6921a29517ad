// What the Object and Reference lines of Visual Basic name. A project file
// and the forms of its project write an Object line alike (the form quotes
// its parts, which cleaning takes away):
//   Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX
//   Object=*\A..\Controls\Controls.vbp
// the first a registered component by its class id, the second a user
// control of another project of the group, named by its project file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvik {

struct ObjectReference {
  std::string guid;     // "{831FDD16-...}" as written; empty for a project
  std::string version;  // "2.0"; empty for a project
  std::string file;     // the component's file as written, or the project's path as written
  bool operator==(const ObjectReference&) const = default;
};

// The value after "=" of an Object line, trimmed of spaces; nothing when it
// names neither a component nor a project.
std::optional<ObjectReference> ParseObjectValue(std::string_view value);

// The path of "*\A<path>" or "*\B<path>", the way Visual Basic names a
// project of the group; nothing for any other value.
std::optional<std::string_view> ProjectReferencePath(std::string_view value);

}  // namespace quorvik
