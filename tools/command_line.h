// The runner's command line: what a run is asked to do, and the parse that
// finds it in the arguments (the options themselves: command_options.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvik {

struct CommandLine {
  // quorvik-report diff OLD NEW; its paths are then OLD and NEW.
  bool diff = false;
  std::string old_path;
  std::string new_path;
  std::vector<std::string> paths;
  std::string mode;
  std::string format = "text";
  std::string table;  // --table: the rows of csv and tsv; empty for the modules
  std::string configuration;
  std::string path_style;
  std::string output;
  std::optional<std::string> date;
  std::vector<std::string> drives;
  std::vector<std::string> excludes;
  bool temp = false;
  bool open = false;
  bool auto_generated = false;
  bool blank = false;
  bool comments = false;
  bool orphans = false;
  bool strict = false;
  bool quiet = false;
  int jobs = 0;  // 0: as many as there are processors
  // The options given that change what is counted, by their long names, in
  // the order of the help: a diff of two saved inventories takes none.
  std::vector<std::string> counting_options;
};

// Parses the arguments into line. Answers nothing when the run is to go
// on, else the exit status: 0 after the help or the version, 2 after a
// usage error, each written out.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& line);

// The option nearest to a misspelt one ("--fromat" gives "--format"), or
// the empty text when none is near.
std::string NearestOption(const std::string& given, const std::vector<std::string>& known);

}  // namespace quorvik
