#include "projects/vcproj_reader.h"

#include <algorithm>
#include <map>
#include <set>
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
  std::vector<std::string> excluded_from;  // the configurations that leave it out
};

class VcprojHandler final : public XmlHandler {
 public:
  VcprojHandler(Reading& reading, const std::string& project_file, const ProjectContext& context,
                std::string& module)
      : reading_(reading),
        folder_(SplitAtLast(project_file, '\\', true)),
        chosen_(ChosenConfigurations(context)),
        module_(module) {}

  void StartElement(std::string_view name, const XmlAttributes& attributes) override {
    if (path_.empty() && name != "VisualStudioProject") {
      throw FormatError("the root element is " + std::string(name) +
                        ", not VisualStudioProject: the file is no Visual C++ project");
    }
    const std::string_view parent = path_.empty() ? std::string_view() : path_.back();
    if (name == "Configuration" && parent == "Configurations" && path_.size() == 2) {
      if (const char* value = attributes.Find("Name")) listing.configurations.push_back(value);
    } else if (name == "File" && InFiles(parent)) {
      StartFile(attributes);
    } else if (name == "FileConfiguration" && parent == "File" && !open_files_.empty()) {
      TakeFileConfiguration(attributes);
    }
    path_.emplace_back(name);
  }

  void EndElement(std::string_view name) override {
    path_.pop_back();
    if (name == "File" && InFiles(path_.empty() ? "" : path_.back()) && !open_files_.empty()) {
      EndFile();
    }
  }

  // The files found, in the order their elements began, each once where
  // it is first listed. A file still open when the reading stopped was
  // never looked for.
  void Finish() {
    for (std::size_t open : open_files_) files_[open].source = false;
    std::set<std::string> listed;
    for (const PendingFile& file : files_) {
      if (!file.source || file.excluded) continue;
      const std::string key = ToLowerAscii(file.path);
      if (found_[key] && listed.insert(key).second) listing.sources.push_back(file.path);
    }
  }

  ProjectListing listing;

 private:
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
      case EntryKind::kUnresolved: {
        // Named where the project would have found it, macro and all; once.
        const std::string path = FullPath(folder_, entry);
        if (unresolved_.insert(path).second) reading_.Unresolved(path);
        break;
      }
      case EntryKind::kSource:
        files_.back().path = FullPath(folder_, entry);
        files_.back().source = true;
        break;
      case EntryKind::kOther:
        break;
    }
  }

  // Only the chosen configurations' exclusions matter.
  void TakeFileConfiguration(const XmlAttributes& attributes) {
    const char* name = attributes.Find("Name");
    const char* excluded = attributes.Find("ExcludedFromBuild");
    if (chosen_.empty() || name == nullptr || excluded == nullptr) return;
    if (EqualsNoCase(TrimSpaces(excluded), "true")) {
      files_[open_files_.back()].excluded_from.emplace_back(name);
    }
  }

  // A file counts when one of the configurations counted builds it: those
  // of the project's that the chosen ones name (a name alone, each of its
  // platforms), or the chosen ones themselves when the project has none of
  // them. The project declares its configurations before its files.
  bool ExcludedFromEvery(const PendingFile& file) const {
    if (chosen_.empty()) return false;
    std::vector<std::string> counted = MatchingConfigurations(chosen_, listing.configurations);
    if (counted.empty()) counted = chosen_;
    for (const std::string& configuration : counted) {
      const bool left_out =
          std::any_of(file.excluded_from.begin(), file.excluded_from.end(),
                      [&](const std::string& name) { return EqualsNoCase(name, configuration); });
      if (!left_out) return false;
    }
    return true;
  }

  // A source that counts is looked for once its element is complete, and
  // once however often the project lists it.
  void EndFile() {
    PendingFile& file = files_[open_files_.back()];
    open_files_.pop_back();
    file.excluded = ExcludedFromEvery(file);
    if (!file.source || file.excluded) return;
    const auto [at, first] = found_.try_emplace(ToLowerAscii(file.path), false);
    if (!first) return;
    module_ = file.path;
    at->second = reading_.FileFound(file.path);
  }

  Reading& reading_;
  const std::string folder_;
  const std::vector<std::string> chosen_;
  std::string& module_;
  std::vector<std::string> path_;  // the open elements, the root first
  std::vector<PendingFile> files_;
  std::vector<std::size_t> open_files_;  // indexes into files_
  // Whether each source looked for was found, by its lower-case path.
  std::map<std::string, bool> found_;
  // The entries told unresolved, by their paths.
  std::set<std::string> unresolved_;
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
