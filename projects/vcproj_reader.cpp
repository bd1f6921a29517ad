#include "projects/vcproj_reader.h"

#include <utility>
#include <vector>

#include "projects/format_error.h"
#include "projects/xml_reader.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// A File element on its way: it is decided at its end, once its
// FileConfiguration children have been seen, and listed where it began.
struct PendingFile {
  std::string path;
  bool excluded = false;
  bool source = false;
};

// A .vcproj writes its configuration's type as a number.
std::string ConfigurationTypeName(std::string_view number) {
  constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"1", "Application"}, {"2", "DynamicLibrary"}, {"4", "StaticLibrary"},
      {"10", "Utility"},    {"0", "Makefile"},
  };
  for (const auto& [code, name] : kTypes) {
    if (number == code) return std::string(name);
  }
  return std::string(number);
}

class VcprojHandler final : public XmlHandler {
 public:
  VcprojHandler(Reading& reading, const std::string& project_file, const ProjectContext& context,
                std::string& module)
      : reading_(reading),
        folder_(SplitAtLast(project_file, '\\', true)),
        configuration_(context.configuration),
        solution_dir_(context.solution_dir),
        module_(module) {}

  void StartElement(std::string_view name, const XmlAttributes& attributes) override {
    if (path_.empty() && name != "VisualStudioProject") {
      throw FormatError("the root element is " + std::string(name) +
                        ", not VisualStudioProject: the file is no Visual C++ project");
    }
    const std::string_view parent = path_.empty() ? std::string_view() : path_.back();
    if (name == "Configuration" && parent == "Configurations" && path_.size() == 2) {
      if (const char* value = attributes.Find("Name")) listing.configurations.push_back(value);
      StartConfiguration(attributes);
    } else if (name == "Tool" && parent == "Configuration" && path_.size() == 3 && in_counted_) {
      TakeTool(attributes);
    } else if (name == "ProjectReference" && parent == "References" && path_.size() == 2) {
      TakeProjectReference(attributes);
    } else if (name == "File" && InFiles(parent)) {
      StartFile(attributes);
    } else if (name == "FileConfiguration" && parent == "File" && !open_files_.empty()) {
      TakeFileConfiguration(attributes);
    }
    path_.emplace_back(name);
  }

  void EndElement(std::string_view name) override {
    path_.pop_back();
    if (name == "Configuration" && path_.size() == 2) in_counted_ = false;
    if (name == "File" && InFiles(path_.empty() ? "" : path_.back()) && !open_files_.empty()) {
      EndFile();
    }
  }

  // The files found, in the order their elements began.
  // A file still open when the reading stopped was never looked for.
  void Finish() {
    for (std::size_t open : open_files_) files_[open].source = false;
    for (const PendingFile& file : files_) {
      if (file.source && !file.excluded) listing.sources.push_back(file.path);
    }
  }

  ProjectListing listing;

 private:
  // The type of the first configuration, or of the one chosen; the
  // libraries of every configuration, or of the one chosen.
  void StartConfiguration(const XmlAttributes& attributes) {
    const char* name = attributes.Find("Name");
    in_counted_ = configuration_.empty() || (name && EqualsNoCase(name, configuration_));
    const char* type = attributes.Find("ConfigurationType");
    if (!in_counted_ || type == nullptr || typed_) return;
    listing.facts.type = ConfigurationTypeName(TrimSpaces(type));
    typed_ = true;
  }

  void TakeTool(const XmlAttributes& attributes) {
    const char* tool = attributes.Find("Name");
    const char* libraries = attributes.Find("AdditionalDependencies");
    if (tool == nullptr || libraries == nullptr || std::string_view(tool) != "VCLinkerTool") return;
    for (std::string_view word : SplitCommandWords(libraries)) {
      if (!EqualsNoCase(word, "$(NoInherit)")) AddLibrary(listing.facts, word);
    }
  }

  // The project's path from its folder, else from its solution's.
  void TakeProjectReference(const XmlAttributes& attributes) {
    const char* path = attributes.Find("RelativePathToProject");
    if (path == nullptr || *path == '\0') return;
    std::string project = FullPath(folder_, path);
    if (!solution_dir_.empty() && !reading_.Exists(project)) {
      const std::string from_solution = FullPath(solution_dir_, path);
      if (reading_.Exists(from_solution)) project = from_solution;
    }
    AddDependency(listing.facts, project);
  }

  // Inside VisualStudioProject/Files, at any depth of Filter and File.
  bool InFiles(std::string_view parent) const {
    if (path_.size() < 2 || path_[1] != "Files") return false;
    return parent == "Files" || parent == "Filter" || parent == "File";
  }

  void StartFile(const XmlAttributes& attributes) {
    open_files_.push_back(files_.size());
    files_.emplace_back();
    const char* entry = attributes.Find("RelativePath");
    if (entry == nullptr) return;
    module_ = entry;
    switch (ClassifyEntry(entry)) {
      case EntryKind::kUnresolved:
        // Named where the project would have found it, macro and all.
        reading_.Unresolved(FullPath(folder_, entry));
        break;
      case EntryKind::kSource:
        files_.back().path = FullPath(folder_, entry);
        files_.back().source = true;
        break;
      case EntryKind::kOther:
        break;
    }
  }

  // Only the chosen configuration's exclusion matters.
  void TakeFileConfiguration(const XmlAttributes& attributes) {
    const char* name = attributes.Find("Name");
    const char* excluded = attributes.Find("ExcludedFromBuild");
    if (configuration_.empty() || name == nullptr || excluded == nullptr) return;
    if (EqualsNoCase(name, configuration_) && EqualsNoCase(TrimSpaces(excluded), "true")) {
      files_[open_files_.back()].excluded = true;
    }
  }

  // A source that counts is looked for once its element is complete.
  void EndFile() {
    PendingFile& file = files_[open_files_.back()];
    open_files_.pop_back();
    if (!file.source || file.excluded) return;
    module_ = file.path;
    file.source = reading_.FileFound(file.path);
  }

  Reading& reading_;
  const std::string folder_;
  const std::string& configuration_;
  const std::string& solution_dir_;
  std::string& module_;
  bool in_counted_ = false;  // in a Configuration whose tools count
  bool typed_ = false;       // the type is taken
  std::vector<std::string> path_;  // the open elements, the root first
  std::vector<PendingFile> files_;
  std::vector<std::size_t> open_files_;  // indexes into files_
};

}  // namespace

ProjectListing ReadVcprojSources(Reading& reading, const std::string& project_file,
                                 const ProjectContext& context) {
  VcprojHandler handler(reading, project_file, context, reading.entry());
  // A stopped run keeps what was found: its files are shown as not counted.
  ReadXml(reading, project_file, handler);
  handler.Finish();
  return std::move(handler.listing);
}

}  // namespace quorvik
