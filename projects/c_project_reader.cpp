#include "projects/c_project_reader.h"

#include <array>
#include <string_view>

#include "projects/listing_lines.h"
#include "support/clean_line.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

constexpr std::array<std::string_view, 4> kSourceExtensions{"c", "cpp", "h", "hpp"};

bool IsSourceExtension(const std::string& extension) {
  for (std::string_view known : kSourceExtensions) {
    if (extension == known) return true;
  }
  return false;
}

// The source file's path. folder is the project folder without a trailing
// backslash; a leading single backslash stays inside it.
std::string SourcePath(const std::string& folder, const std::string& entry) {
  if (entry.starts_with(".\\")) return folder + entry.substr(1);
  if (entry.starts_with("\\\\")) return entry;
  if (entry.starts_with("\\")) return folder + entry;
  if (HasDriveLetter(entry)) return entry;
  return folder + "\\" + entry;
}

// Handles one cleaned line: a "source" line that names an existing C or C++
// file adds it to the list.
void TakeSourceLine(Reading& reading, std::string_view line, const std::string& folder,
                    std::vector<std::string>& sources, std::string& module) {
  if (line.empty() || line[0] == '#' || line[0] == '!') return;
  if (!StartsWithNoCase(line, "source")) return;
  std::string entry(TrimSpaces(SplitAtLast(line, '=', false)));
  module = entry;
  if (!IsSourceExtension(ToLowerAscii(ExtractExtension(entry)))) return;
  module = SourcePath(folder, entry);
  if (reading.FileFound(module)) sources.push_back(module);
}

}  // namespace

// Empty lines and "#" or "!" lines never end the list.
std::vector<std::string> ReadCProjectSources(Reading& reading, const std::string& project_file) {
  std::string& module = reading.entry();
  const std::string folder = SplitAtLast(project_file, '\\', true);
  std::vector<std::string> sources;
  ListingLines lines(reading, project_file);
  std::string scratch;
  std::string_view raw;
  do {
    if (reading.StopCheck() || !lines.Next(raw)) break;
    std::string_view line = CleanLine(raw, scratch);
    if (reading.StopCheck()) break;
    TakeSourceLine(reading, line, folder, sources, module);
  } while (!lines.AtEnd());
  return sources;
}

}  // namespace quorvik
