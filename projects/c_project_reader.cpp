#include "projects/c_project_reader.h"

#include <array>
#include <optional>
#include <string_view>

#include "projects/dsp_configurations.h"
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

// The sources of the file, as its lines come. Without a configuration a
// source is looked for on its line; with one, once its exclusions are
// known: at "# End Source File", at the next source, or at the file's end.
class SourceLines {
 public:
  SourceLines(Reading& reading, const std::string& project_file, const ProjectContext& context)
      : reading_(reading),
        folder_(SplitAtLast(project_file, '\\', true)),
        chosen_(ChosenConfigurations(context)),
        module_(reading.entry()) {}

  // One line as it is written and as it is cleaned.
  void Take(std::string_view raw, std::string_view line) {
    configurations_.Take(TrimSpaces(raw));
    if (StartsWithNoCase(line, "# End Source File")) Decide();
    if (line.empty() || line[0] == '#' || line[0] == '!') return;
    if (!StartsWithNoCase(line, "source")) return;
    Decide();
    std::string entry(TrimSpaces(SplitAtLast(line, '=', false)));
    module_ = entry;
    if (!IsSourceExtension(ToLowerAscii(ExtractExtension(entry)))) return;
    module_ = SourcePath(folder_, entry);
    pending_ = module_;
    configurations_.BeginSource();
    if (chosen_.empty()) Decide();
  }

  ProjectListing Finish() {
    Decide();
    listing_.configurations = configurations_.configurations();
    return std::move(listing_);
  }

 private:
  // A source that the configurations counted leave out is not looked for.
  void Decide() {
    if (!pending_) return;
    const std::string path = std::move(*pending_);
    pending_.reset();
    if (configurations_.ExcludedFromEvery(chosen_)) return;
    module_ = path;
    if (reading_.FileFound(path)) listing_.sources.push_back(path);
  }

  Reading& reading_;
  const std::string folder_;
  const std::vector<std::string> chosen_;
  std::string& module_;
  DspConfigurations configurations_;
  std::optional<std::string> pending_;
  ProjectListing listing_;
};

}  // namespace

// Empty lines and "#" or "!" lines never end the list.
ProjectListing ReadDeveloperStudioProject(Reading& reading, const std::string& project_file,
                                          const ProjectContext& context) {
  SourceLines sources(reading, project_file, context);
  ListingLines lines(reading, project_file);
  std::string scratch;
  std::string_view raw;
  do {
    if (reading.StopCheck() || !lines.Next(raw)) break;
    std::string_view line = CleanLine(raw, scratch);
    if (reading.StopCheck()) break;
    sources.Take(raw, line);
  } while (!lines.AtEnd());
  return sources.Finish();
}

std::vector<std::string> ReadCProjectSources(Reading& reading, const std::string& project_file) {
  return ReadDeveloperStudioProject(reading, project_file, {}).sources;
}

}  // namespace quorvik
