#include "projects/vb_project_reader.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "projects/listing_lines.h"
#include "support/clean_line.h"
#include "support/path_helpers.h"
#include "support/sort.h"
#include "support/text.h"
#include "support/vb_object_line.h"

namespace quorvik {
namespace {

// What one line of a project or make file says about the module list.
enum class LineVerdict { kPassOver, kEntry, kEndOfList };

using EntryRule = LineVerdict (*)(std::string_view line, std::string& entry);

// Where a line's entry starts: after the last separator, trimmed. Without
// the separator the entry is the whole line, or nothing at all.
struct EntryTaking {
  std::string_view word;  // a project key or a make-file extension
  char separator;
  bool whole_line_without_separator;
};

std::string TakeEntry(std::string_view line, const EntryTaking& taking) {
  if (line.find(taking.separator) == std::string_view::npos) {
    return taking.whole_line_without_separator ? std::string(line) : std::string();
  }
  return std::string(TrimSpaces(SplitAtLast(line, taking.separator, false)));
}

LineVerdict TakeByTable(std::string_view word, std::string_view line,
                        std::span<const EntryTaking> table, std::string& entry) {
  for (const EntryTaking& taking : table) {
    if (taking.word == word) {
      entry = TakeEntry(line, taking);
      return LineVerdict::kEntry;
    }
  }
  return LineVerdict::kPassOver;
}

// The keys of a project file's module lines. The key is the text before the
// first "=", lower-cased but not trimmed: "Form =x" has the key "form ".
constexpr std::array<EntryTaking, 5> kProjectKeys{{
    {"form", '=', false},
    {"designer", '=', false},
    {"usercontrol", '=', false},
    {"class", ';', false},
    {"module", ';', false},
}};

// The module kinds a make file lists; .ctl and .dsr are never taken from it.
constexpr std::array<EntryTaking, 3> kMakeExtensions{{
    {"frm", '=', true},
    {"cls", ';', true},
    {"bas", ';', true},
}};

// A project file's module list ends at the first line without "=".
LineVerdict ProjectLineEntry(std::string_view line, std::string& entry) {
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return LineVerdict::kEndOfList;
  return TakeByTable(ToLowerAscii(line.substr(0, equals)), line, kProjectKeys, entry);
}

// A make file's lines are sorted by the extension after their last ".".
LineVerdict MakeLineEntry(std::string_view line, std::string& entry) {
  std::size_t dot = line.rfind('.');
  if (dot == std::string_view::npos) return LineVerdict::kPassOver;
  return TakeByTable(ToLowerAscii(line.substr(dot + 1)), line, kMakeExtensions, entry);
}

// The project folder with exactly one trailing backslash ("C:\" for a
// project in a drive's root folder); empty for a bare file name.
std::string ProjectFolder(const std::string& project_file) {
  if (project_file.find('\\') == std::string::npos) return {};
  return AppendBackslash(SplitAtLast(project_file, '\\', true));
}

// An entry is taken inside the project folder unless it is rooted.
std::string CompleteEntry(const std::string& folder, const std::string& entry) {
  return IsRootedPath(entry) ? entry : folder + entry;
}

// Reference=*\G{GUID}#VERSION#LCID#PATH#DESCRIPTION: the first four "#"
// part the fields, the description may hold more.
void TakeReference(std::string_view value, const std::string& folder, ProjectFacts& facts) {
  if (const std::optional<std::string_view> project = ProjectReferencePath(value)) {
    if (!project->empty()) AddDependency(facts, CompleteEntry(folder, std::string(*project)));
    return;
  }
  if (!StartsWithNoCase(value, "*\\G")) return;
  TypeLibraryReference reference;
  std::string* fields[] = {&reference.guid, &reference.version, nullptr, &reference.file};
  std::string_view rest = value.substr(3);
  for (std::string* field : fields) {
    const std::size_t hash = rest.find('#');
    if (field) *field = std::string(rest.substr(0, hash));
    rest = hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
  }
  reference.description = std::string(rest);
  facts.references.push_back(std::move(reference));
}

// A line of the project's own section that says what the project is or
// what it uses: Type=, Reference= and Object=, the line as written.
void TakeProjectFact(std::string_view raw, const std::string& folder, ProjectFacts& facts) {
  const std::string_view line = CleanedLine::Of(raw).middle();
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string key = ToLowerAscii(TrimSpaces(line.substr(0, equals)));
  const std::string_view value = TrimSpaces(line.substr(equals + 1));
  if (key == "type") {
    if (facts.type.empty()) facts.type = std::string(value);
  } else if (key == "reference") {
    TakeReference(value, folder, facts);
  } else if (key == "object") {
    std::optional<ObjectReference> object = ParseObjectValue(value);
    if (!object) return;
    if (object->guid.empty()) {
      AddDependency(facts, CompleteEntry(folder, object->file));
    } else {
      facts.components.push_back(std::move(*object));
    }
  }
}

// Reads the file's module lines into the list of modules that exist. The
// list ends at an empty line, at the end of the file, or where the rule
// says; the reading's entry keeps the last entry taken for the message of
// a failure. With facts, the lines before the list's end that say what
// the project is and uses are taken there.
std::vector<std::string> ReadModuleList(Reading& reading, const std::string& path, EntryRule rule,
                                        ProjectFacts* facts = nullptr) {
  std::string& module = reading.entry();
  const std::string folder = ProjectFolder(path);
  std::vector<std::string> modules;
  ListingLines lines(reading, path);
  std::string scratch;
  std::string_view raw;
  while (!reading.StopCheck() && lines.Next(raw)) {
    std::string_view line = CleanLine(raw, scratch);
    if (line.empty() || reading.StopCheck()) break;
    if (facts && line.find('=') != std::string_view::npos) TakeProjectFact(raw, folder, *facts);
    std::string entry;
    LineVerdict verdict = rule(line, entry);
    if (verdict == LineVerdict::kEndOfList) break;
    if (verdict == LineVerdict::kPassOver) continue;
    module = CompleteEntry(folder, entry);
    if (reading.FileFound(module)) modules.push_back(module);
  }
  return modules;
}

}  // namespace

std::vector<std::string> ReadVBProjectModules(Reading& reading, const std::string& project_file) {
  return ReadModuleList(reading, project_file, ProjectLineEntry);
}

ProjectListing ReadVBProject(Reading& reading, const std::string& project_file) {
  ProjectListing listing;
  listing.sources = ReadModuleList(reading, project_file, ProjectLineEntry, &listing.facts);
  return listing;
}

std::vector<std::string> ReadMakeFileModules(Reading& reading, const std::string& make_file) {
  return ReadModuleList(reading, make_file, MakeLineEntry);
}

}  // namespace quorvik
