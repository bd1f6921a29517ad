#include "projects/c_project_reader.h"

#include <array>
#include <optional>
#include <string_view>

#include "projects/dsp_configurations.h"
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
ProjectListing ReadDeveloperStudioProject(Reading& reading, const std::string& project_file,
                                          const ProjectContext& context) {
  SourceLines sources(reading, project_file, context);
  CProjectFacts facts;
  ListingLines lines(reading, project_file);
  std::string scratch;
  std::string_view raw;
  do {
    if (reading.StopCheck() || !lines.Next(raw)) break;
    std::string_view line = CleanLine(raw, scratch);
    if (reading.StopCheck()) break;
    facts.Take(raw);
    sources.Take(raw, line);
  } while (!lines.AtEnd());
  ProjectListing listing = sources.Finish();
  listing.facts = facts.Finish();
  return listing;
}

std::vector<std::string> ReadCProjectSources(Reading& reading, const std::string& project_file) {
  return ReadDeveloperStudioProject(reading, project_file, {}).sources;
}

}  // namespace quorvik
