// The configurations of a Developer Studio project (.dsp), and which of
// them leave each source file out: what --configuration asks of a .dsp as
// of the project formats of Visual Studio.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

// A configuration as Visual Studio names it when it converts the project:
// "zlib - Win32 LIB Release" of the project zlib is "LIB Release|Win32",
// and "App - Win32 (WCE ARM) Debug" is "Debug|Win32 (WCE ARM)".
std::string DspConfigurationName(std::string_view project_name, std::string_view configuration);

// Follows the lines of a .dsp, each as it is written (trimmed of spaces
// and tabs), for its configurations and for the exclusions of the source
// file last begun.
class DspConfigurations {
 public:
  // Takes one line: the project's name (its first line), a configuration
  // ("# Name ..."), an "!IF" or "!ELSEIF" on $(CFG) and its "!ENDIF", and
  // "# PROP Exclude_From_Build 1".
  void Take(std::string_view line);
  // A source file begins: its exclusions are gathered from here on.
  void BeginSource();

  // The project's configurations, in its order.
  const std::vector<std::string>& configurations() const { return configurations_; }
  // True when every configuration counted leaves out the source begun last:
  // those of the project that the chosen ones name, or the chosen ones
  // when it has none of them. Never without a choice.
  bool ExcludedFromEvery(const std::vector<std::string>& chosen) const;

 private:
  std::string project_name_;
  std::vector<std::string> configurations_;
  std::optional<std::string> block_;  // the configuration of the !IF block the line is in
  std::vector<std::string> excluded_from_;
  bool excluded_from_all_ = false;
};

}  // namespace quorvik
