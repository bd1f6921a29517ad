// The report's blocks written out line by line, for the tests' fixed clock
// (Tuesday, 5 March 2024, 14:07, English names) and the module fixtures of
// project_fixture.h counted with every option off. A count is given as it
// stands in the first twenty columns of its line: ten spaces and the count
// field, right-aligned ("                   3").
#pragma once

#include <string>
#include <string_view>

#include "tests/common/fake_platform.h"

namespace quorvik::testing {

// The opening block; the name line of a project or group run, written out
// whole, follows it unless it is empty (a single-file run has none).
inline std::string GoldenOpening(std::string_view path, std::string_view name_line = {}) {
  std::string text = CrLf({
      "Tuesday, 5 Mar 2024  2:07 PM",
      "-----------------------------------------------------------------",
      "Lines of Code Report on",
      path,
      "-----------------------------------------------------------------",
      " ",
  });
  if (!name_line.empty()) text += CrLf({name_line});
  return text;
}

// The block of VbModule(n): n lines of other code, and its attribute line.
inline std::string GoldenVbBlock(std::string_view path, std::string_view count) {
  return CrLf({
      std::string("Module Name:  ").append(path),
      " ",
      std::string(count).append("  Total number of lines of code"),
      std::string(count).append("  Miscellaneous lines of code"),
      "                   0  Sub routine headings",
      "                   0  Function routine headings",
      "                   0  Property Let routine headings",
      "                   0  Property Get routine headings",
      "                   0  Property Set routine headings",
      "                   0  API Declare statements",
      "                   0  Constant variables",
      "                   0  Type Structures",
      "                   1  Auto generated lines (Not Included)",
      "                   0  Blank lines (Not Included)",
      "                   0  Comment lines (Not Included)",
      " ",
      " ",
  });
}

// The block of CSource(n), or of a C file cut short, with its code lines.
inline std::string GoldenCBlock(std::string_view path, std::string_view count) {
  return CrLf({
      std::string("Module Name:  ").append(path),
      " ",
      std::string(count).append("  Total number of lines of code"),
      std::string(count).append("  Miscellaneous lines of code"),
      "                   0  Blank lines (Not Included)",
      "                   0  Comment lines (Not Included)",
      " ",
      " ",
  });
}

// A group run's part for one project: its project line, its module blocks
// and its sub-total block, whose second line ends with a space. The
// project's path is short enough to be shown whole.
inline std::string GoldenProject(std::string_view project, std::string_view count,
                                 std::string_view module_blocks) {
  return CrLf({std::string("   VBP Name:  ").append(project)}) + std::string(module_blocks) +
         CrLf({
             "          ----------",
             std::string(count).append("  Sub-total for project "),
             std::string("                      ").append(project),
             " ",
         });
}

// The closing block with the grand total.
inline std::string GoldenClosing(std::string_view count) {
  return CrLf({
      "          ==========",
      std::string(count).append("  Total number of lines of code"),
      " ",
      "**********************************************************************",
      "NOTE:     Visual Basic trailers are not counted.  These are the",
      "          logical ending statements used by procedural headings.",
      " ",
      "               End Sub     End Function     End Property",
      "               End If      End Type         Loop",
      "               Next        Wend",
      " ",
      "          Items NOT counted in C are BRACES( '{' and '}' ) on a",
      "          line by themselves or they are the first character",
      "          followed by a semicolon or a comment indicator.",
      "**********************************************************************",
  });
}

}  // namespace quorvik::testing
