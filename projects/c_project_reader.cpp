#include "projects/c_project_reader.h"

#include <array>
#include <optional>
#include <string_view>

#include "projects/listing_lines.h"
#include "projects/vs_project.h"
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

// The first quoted text of a line, or nothing.
std::optional<std::string_view> FirstQuoted(std::string_view text) {
  const std::size_t open = text.find('"');
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  return text.substr(open + 1, close - open - 1);
}

// What a Developer Studio project's own lines say of it, as written: the
// kinds of its "# TARGTYPE" lines and of its first configuration (the
// first "(based on ...)" of its list of them), and the libraries and
// objects of its "# ADD LINK32" lines, options left out.
class CProjectFacts {
 public:
  void Take(std::string_view raw) {
    const std::string_view line = CleanedLine::Of(raw).middle();
    if (line.empty() || (line[0] != '#' && line[0] != '!')) return;
    if (StartsWithNoCase(line, "# TARGTYPE")) {
      if (const std::optional<std::string_view> kind = FirstQuoted(line)) {
        if (target_type_.empty()) target_type_ = std::string(*kind);
      }
    } else if (StartsWithNoCase(line, "!MESSAGE") && based_on_.empty()) {
      const std::size_t based = line.find("(based on");
      if (based == std::string_view::npos) return;
      if (const std::optional<std::string_view> kind = FirstQuoted(line.substr(based))) {
        based_on_ = std::string(*kind);
      }
    } else if (StartsWithNoCase(line, "# ADD LINK32")) {
      for (std::string_view word : SplitCommandWords(line.substr(12))) {
        const std::string extension = ToLowerAscii(LastExtension(word));
        if (word.starts_with('/') || word.starts_with('-')) continue;
        if (extension == "lib" || extension == "obj") AddLibrary(facts_, word);
      }
    }
  }

  ProjectFacts Finish() {
    facts_.type = based_on_.empty() ? target_type_ : based_on_;
    return std::move(facts_);
  }

 private:
  std::string target_type_;
  std::string based_on_;
  ProjectFacts facts_;
};

}  // namespace

// Empty lines and "#" or "!" lines never end the list.
ProjectListing ReadCProject(Reading& reading, const std::string& project_file) {
  std::string& module = reading.entry();
  const std::string folder = SplitAtLast(project_file, '\\', true);
  ProjectListing listing;
  CProjectFacts facts;
  ListingLines lines(reading, project_file);
  std::string scratch;
  std::string_view raw;
  do {
    if (reading.StopCheck() || !lines.Next(raw)) break;
    std::string_view line = CleanLine(raw, scratch);
    if (reading.StopCheck()) break;
    facts.Take(raw);
    TakeSourceLine(reading, line, folder, listing.sources, module);
  } while (!lines.AtEnd());
  listing.facts = facts.Finish();
  return listing;
}

std::vector<std::string> ReadCProjectSources(Reading& reading, const std::string& project_file) {
  return ReadCProject(reading, project_file).sources;
}

}  // namespace quorvik
