#include "projects/solution_reader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "projects/format_error.h"
#include "projects/solution_projects.h"
#include "projects/vs_project.h"
#include "support/path_helpers.h"
#include "support/text.h"
#include "support/utf16_source.h"
#include "support/utf8.h"

namespace quorvik {
namespace {

constexpr std::string_view kHeader = "Microsoft Visual Studio Solution File, Format Version";
constexpr std::string_view kSolutionFolder = "{2150E333-8FDC-42A3-9474-1A3956D46DE8}";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The lines of a solution: CR LF, LF and CR each end one; a UTF-8 byte
// order mark at the start is skipped, and a file of UTF-16 with its mark is
// read as UTF-8. A line is kept in a buffer of its own up to
// kMaxSolutionLine bytes: a longer one is logged by the reading as too long,
// streamed past, and the next line given.
class SolutionLines {
 public:
  SolutionLines(Reading& reading, const std::string& file)
      : reading_(reading), file_(file), source_(DecodeUtf16(reading.OpenForReading(file))) {}

  bool Next(std::string& line) {
    line.clear();
    bool any = false;
    bool cut = false;
    for (;;) {
      // At the end of the source, a last line without a line end is still given; with no byte
      // since the last line end there is no line left.
      if (at_ == end_ && !Fill()) {
        if (!any) return false;
        if (!cut) return Ended(line);
        TellCut(line);
        return false;
      }
      const char c = buffer_[at_++];
      // The flag is a member, so CR LF counts as one line end even when its two bytes fall into
      // different buffers or calls.
      if (skip_lf_) {
        skip_lf_ = false;
        if (c == '\n') continue;
      }
      if (c == '\r' || c == '\n') {
        skip_lf_ = c == '\r';
        if (!cut) return Ended(line);
        TellCut(line);
        any = cut = false;
        continue;
      }
      any = true;
      // Tested before the byte is added: a line of exactly kMaxSolutionLine bytes passes, and one
      // more byte cuts it. From then on the line no longer grows.
      if (line.size() == kMaxSolutionLine) cut = true;
      if (!cut) line += c;
    }
  }
  long number() const { return number_; }

 private:
  bool Fill() {
    end_ = source_->Read(buffer_, sizeof buffer_);
    at_ = 0;
    return end_ > 0;
  }

  // The byte order mark may come in reads of any size: it is taken off the
  // first line once that is whole.
  bool Ended(std::string& line) {
    // Cut lines raise number_ too, in TellCut, so after Next it is the number of the returned line
    // in the file, counted from 1.
    if (number_++ == 0 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    return true;
  }

  void TellCut(std::string& line) {
    reading_.TooLong(file_, ++number_);
    line.clear();
  }

  Reading& reading_;
  std::string file_;
  std::unique_ptr<ByteSource> source_;
  char buffer_[16 * 1024];
  std::size_t at_ = 0, end_ = 0;
  long number_ = 0;
  bool skip_lf_ = false;
};

// "{guid}.Release|Win32.ActiveCfg = Release|x64": the project's guid, the
// solution configuration, what the line tells and its value.
struct MappingLine {
  std::string guid;
  std::string configuration;
  std::string what;  // "ActiveCfg", "Build.0" ...
  std::string value;
};

std::optional<MappingLine> ParseMapping(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trimmed(line.substr(0, equals));
  const std::size_t brace = key.find('}');
  if (!key.starts_with('{') || brace == std::string_view::npos) return std::nullopt;
  const std::string_view rest = key.substr(brace + 1);
  if (!rest.starts_with('.')) return std::nullopt;
  // The ending is taken off from the back, so a configuration with a dot in its name, such as
  // "Release 1.0|x64", stays whole. In ".Release|Win32.ActiveCfg", 24 characters long, the ending
  // takes 10 and the leading dot 1, which leaves the 13 of "Release|Win32". what is copied from
  // this list and not from the line, so TakeMapping can compare it exactly.
  for (std::string_view what : {".ActiveCfg", ".Build.0"}) {
    if (rest.size() > what.size() && EqualsNoCase(rest.substr(rest.size() - what.size()), what)) {
      return MappingLine{ToLowerAscii(key.substr(0, brace + 1)),
                         std::string(rest.substr(1, rest.size() - what.size() - 1)),
                         std::string(what.substr(1)),
                         std::string(Trimmed(line.substr(equals + 1)))};
    }
  }
  return std::nullopt;
}

enum class Section {
  kNone,
  kProject,
  kConfigurations,
  kOldConfigurations,
  kMapping,
  kOldMapping,
  kOldDependencies,
  kOther
};

Section SectionOf(std::string_view line) {
  const struct {
    std::string_view name;
    Section section;
  } kSections[] = {
      {"GlobalSection(SolutionConfigurationPlatforms)", Section::kConfigurations},
      {"GlobalSection(SolutionConfiguration)", Section::kOldConfigurations},
      {"GlobalSection(ProjectConfigurationPlatforms)", Section::kMapping},
      {"GlobalSection(ProjectConfiguration)", Section::kOldMapping},
      {"GlobalSection(ProjectDependencies)", Section::kOldDependencies},
  };
  for (const auto& known : kSections) {
    if (StartsWithNoCase(line, known.name)) return known.section;
  }
  return Section::kOther;
}

// What a chosen solution configuration maps a project to, and whether it
// builds it.
struct Mapped {
  std::string active;
  bool built = false;
};

class SolutionReader {
 public:
  SolutionReader(Reading& reading, const std::string& solution_file,
                 const std::string& configuration, std::string& entry)
      : reading_(reading),
        folder_(SplitAtLast(solution_file, '\\', true)),
        chosen_(configuration),
        chosen_name_(configuration.substr(0, configuration.find('|'))),
        entry_(entry),
        lines_(reading, solution_file) {}

  SolutionListing Read() {
    std::string line;
    ReadHeader(line);
    while (!reading_.StopCheck() && lines_.Next(line)) TakeLine(Trimmed(line));
    MapConfigurations();
    ResolveDependencies();
    return std::move(listing_);
  }

 private:
  void ReadHeader(std::string& line) {
    while (lines_.Next(line)) {
      const std::string_view text = Trimmed(line);
      if (text.empty()) continue;
      if (text.starts_with(kHeader)) {
        // Visual Studio 2002 and 2003 kept the dependencies in a global
        // section of their own.
        const std::string_view version = Trimmed(text.substr(kHeader.size()));
        old_dependencies_ = version.starts_with("7.") || version.starts_with("8.");
        return;
      }
      break;
    }
    throw FormatError("the file is no solution: it does not begin with \"" + std::string(kHeader) +
                      "\"");
  }

  void TakeLine(std::string_view line) {
    if (section_ == Section::kProject) {
      TakeProjectSectionLine(line);
    } else if (line.starts_with("Project(")) {
      TakeProject(line);
      section_ = Section::kProject;
    } else if (line.starts_with("GlobalSection(")) {
      section_ = SectionOf(line);
      if (section_ == Section::kOldMapping) section_key_name_ = true;
    } else if (line.starts_with("EndGlobalSection")) {
      section_ = Section::kNone;
    } else if (section_ != Section::kNone && section_ != Section::kOther) {
      TakeSectionLine(line);
    }
  }

  // Project("{type}") = "name", "path", "{guid}"
  void TakeProject(std::string_view line) {
    const std::vector<std::string_view> texts = QuotedTexts(line);
    if (texts.size() < 3) {
      throw FormatError("line " + std::to_string(lines_.number()) + " is no project line");
    }
    entry_ = AsUtf8(texts[2]);
    project_guid_.clear();
    if (EqualsNoCase(texts[0], kSolutionFolder)) return;
    if (texts.size() > 3) {
      project_guid_ = ToLowerAscii(texts[3]);
      const bool address = entry_.find("://") != std::string::npos;
      paths_.try_emplace(project_guid_, address ? entry_ : FullPath(folder_, entry_));
    }
    const std::size_t at = listing_.projects.size();
    if (!AddSolutionProject(reading_, folder_, entry_, texts[0], listing_)) return;
    if (texts.size() > 3) guids_[ToLowerAscii(texts[3])].push_back(at);
  }

  void TakeSectionLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    if (section_ == Section::kConfigurations) {
      listing_.configurations.emplace_back(Trimmed(line.substr(0, equals)));
    } else if (section_ == Section::kOldConfigurations) {
      listing_.configurations.emplace_back(Trimmed(line.substr(equals + 1)));
    } else if (section_ == Section::kOldDependencies) {
      TakeOldDependency(line);
    } else if (!chosen_.empty()) {
      TakeMapping(line);
    }
  }

  // Inside a project's block: ProjectSection(ProjectDependencies) lists
  // "{GUID} = {GUID}", the projects it depends on.
  void TakeProjectSectionLine(std::string_view line) {
    if (line.starts_with("EndProjectSection")) {
      in_dependencies_ = false;
    } else if (line.starts_with("EndProject")) {
      section_ = Section::kNone;
      in_dependencies_ = false;
    } else if (StartsWithNoCase(line, "ProjectSection(ProjectDependencies)")) {
      in_dependencies_ = true;
    } else if (in_dependencies_ && !project_guid_.empty()) {
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) return;
      needs_.emplace_back(project_guid_, ToLowerAscii(Trimmed(line.substr(equals + 1))));
    }
  }

  // "{GUID}.0 = {GUID}": the project, the n-th project it depends on.
  void TakeOldDependency(std::string_view line) {
    if (!old_dependencies_) return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::size_t brace = key.find('}');
    if (!key.starts_with('{') || brace == std::string_view::npos) return;
    needs_.emplace_back(ToLowerAscii(key.substr(0, brace + 1)),
                        ToLowerAscii(Trimmed(line.substr(equals + 1))));
  }

  // Every project named by its guid, found or not, skipped or not; a guid
  // that names no project of the solution names no file.
  void ResolveDependencies() {
    for (const auto& [project, needed] : needs_) {
      const auto from = paths_.find(project);
      const auto to = paths_.find(needed);
      if (from == paths_.end() || to == paths_.end()) continue;
      AddListedDependency(listing_.dependencies, {from->second, to->second});
    }
  }

  // Only the chosen configuration's lines are kept (a name alone: its
  // lines on every platform), by the solution configuration they map; the
  // 2002 and 2003 files key them by its name alone.
  void TakeMapping(std::string_view line) {
    std::optional<MappingLine> mapping = ParseMapping(line);
    if (!mapping) return;
    const std::string& chosen = section_ == Section::kMapping ? chosen_ : chosen_name_;
    if (!ConfigurationMatches(chosen, mapping->configuration)) return;
    Mapped& mapped = mappings_[mapping->guid][ToLowerAscii(mapping->configuration)];
    if (mapping->what == "ActiveCfg") {
      mapped.active = mapping->value;
    } else {
      mapped.built = true;
    }
  }

  bool Declared() const {
    for (const std::string& declared : listing_.configurations) {
      if (ConfigurationMatches(chosen_, declared)) return true;
    }
    return false;
  }

  // Each project is counted in every project configuration that the
  // solution configurations chosen build it in, the first of the
  // solution's order first; one none of them builds is not built.
  void MapProject(SolutionProject& project, const std::map<std::string, Mapped>& mapped) {
    std::vector<std::string> built;
    std::string first_active;
    for (const std::string& declared : listing_.configurations) {
      const std::string key = ToLowerAscii(section_key_name_ ? Name(declared) : declared);
      const auto found = mapped.find(key);
      if (found == mapped.end() || !ConfigurationMatches(chosen_, declared)) continue;
      if (first_active.empty()) first_active = found->second.active;
      const bool again = std::any_of(built.begin(), built.end(), [&](const std::string& each) {
        return EqualsNoCase(each, found->second.active);
      });
      if (found->second.built && !again) built.push_back(found->second.active);
    }
    project.built = !built.empty();
    project.configuration = built.empty() ? first_active : built.front();
    if (built.size() > 1) project.more_configurations.assign(built.begin() + 1, built.end());
  }

  static std::string Name(const std::string& configuration) {
    return configuration.substr(0, configuration.find('|'));
  }

  void MapConfigurations() {
    if (chosen_.empty()) return;
    if (!Declared()) {
      for (SolutionProject& project : listing_.projects) project.configuration = chosen_;
      return;
    }
    static const std::map<std::string, Mapped> kNone;
    for (SolutionProject& project : listing_.projects) project.built = false;
    for (const auto& [guid, indexes] : guids_) {
      const auto found = mappings_.find(guid);
      for (std::size_t at : indexes) {
        MapProject(listing_.projects[at], found == mappings_.end() ? kNone : found->second);
      }
    }
  }

  Reading& reading_;
  const std::string folder_;
  const std::string chosen_;
  const std::string chosen_name_;
  std::string& entry_;
  SolutionLines lines_;
  SolutionListing listing_;
  Section section_ = Section::kNone;
  std::map<std::string, std::vector<std::size_t>> guids_;  // lower-case guid -> projects
  // lower-case guid -> lower-case solution configuration -> its mapping
  std::map<std::string, std::map<std::string, Mapped>> mappings_;
  // The mapping lines name the solution configuration by its name alone
  // (the 2002 and 2003 files).
  bool section_key_name_ = false;
  bool old_dependencies_ = false;  // a 7.00 or 8.00 file
  bool in_dependencies_ = false;   // in a project's ProjectSection(ProjectDependencies)
  std::string project_guid_;       // lower case, of the project whose block the lines are in
  std::map<std::string, std::string> paths_;                // lower-case guid -> project file
  std::vector<std::pair<std::string, std::string>> needs_;  // lower-case guids: project, needed
};

}  // namespace

SolutionListing ReadSolution(Reading& reading, const std::string& solution_file,
                             const std::string& configuration) {
  return SolutionReader(reading, solution_file, configuration, reading.entry()).Read();
}

}  // namespace quorvik
