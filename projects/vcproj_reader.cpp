#include "projects/vcproj_reader.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "projects/format_error.h"
#include "projects/made_files.h"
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
  std::string made_in;                     // the macro of the folder the build makes it in
  int idl = -1;                            // an .idl: its index among those listed
};

// An .idl the project lists, and its MIDL settings of each configuration.
struct ListedIdl {
  std::string path;
  std::map<std::string, MidlSettings> settings;  // by lower-case configuration
};

// Takes the MIDL settings of a Tool element.
void TakeMidlTool(const XmlAttributes& attributes, MidlSettings& settings) {
  for (const char* const* pair = attributes.pairs(); *pair != nullptr; pair += 2) {
    settings.Set(pair[0], pair[1]);
  }
}

// What MIDL makes of each .idl, in each configuration of the project: its
// own settings over the project's.
void AddOutputs(const std::vector<ListedIdl>& idls,
                const std::map<std::string, MidlSettings>& project, MidlOutputs& outputs) {
  for (const ListedIdl& idl : idls) {
    const std::string name = ExtractFileName(idl.path);
    const std::string stem = name.substr(0, name.rfind('.'));
    std::map<std::string, MidlSettings> each = project;
    for (const auto& [configuration, own] : idl.settings) {
      MidlSettings& settings = each[configuration];
      for (auto field :
           {&MidlSettings::interface_identifier, &MidlSettings::proxy, &MidlSettings::header,
            &MidlSettings::dll_data, &MidlSettings::type_library}) {
        if (own.*field) settings.*field = own.*field;
      }
    }
    if (each.empty()) each[""] = {};
    for (const auto& [configuration, settings] : each) {
      outputs.Add(idl.path, MidlOutputNames(stem, settings));
    }
  }
}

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
  // With what MIDL makes known from the start, or learnt as the .idl files
  // come.
  VcprojHandler(Reading& reading, const std::string& project_file, const ProjectContext& context,
                std::string& module, const MidlOutputs* midl)
      : reading_(reading),
        folder_(SplitAtLast(project_file, '\\', true)),
        solution_dir_(context.solution_dir.empty() ? AppendBackslash(folder_)
                                                   : context.solution_dir),
        chosen_(ChosenConfigurations(context)),
        module_(module),
        known_midl_(midl) {}

  void StartElement(std::string_view name, const XmlAttributes& attributes) override {
    if (path_.empty() && name != "VisualStudioProject") {
      throw FormatError("the root element is " + std::string(name) +
                        ", not VisualStudioProject: the file is no Visual C++ project");
    }
    const std::string_view parent = path_.empty() ? std::string_view() : path_.back();
    if (name == "Configuration" && parent == "Configurations" && path_.size() == 2) {
      const char* value = attributes.Find("Name");
      if (value) listing.configurations.push_back(value);
      configuration_ = value ? ToLowerAscii(value) : std::string();
      StartConfiguration(value, attributes);
    } else if (name == "Tool" && parent == "Configuration" && path_.size() == 3) {
      if (in_counted_) TakeTool(attributes);
      if (IsMidlTool(attributes)) TakeMidl(parent, attributes);
    } else if (name == "ProjectReference" && parent == "References" && path_.size() == 2) {
      TakeProjectReference(attributes);
    } else if (name == "File" && InFiles(parent)) {
      StartFile(attributes);
    } else if (name == "FileConfiguration" && parent == "File" && !open_files_.empty()) {
      TakeFileConfiguration(attributes);
    } else if (name == "Tool" && IsMidlTool(attributes)) {
      TakeMidl(parent, attributes);
    }
    path_.emplace_back(name);
  }

  // What MIDL makes of the .idl files listed, each with its own settings
  // and the project's.
  MidlOutputs Outputs() const {
    MidlOutputs outputs;
    AddOutputs(idls_, midl_settings_, outputs);
    return outputs;
  }
  // True when what MIDL makes was learnt too late for a file decided
  // before its .idl was listed, or its own settings named it otherwise.
  bool DecidedWithout(const MidlOutputs& outputs) const {
    for (const auto& [path, made] : decided_) {
      if ((outputs.IdlOf(path) != nullptr) != made) return true;
    }
    return false;
  }

  void EndElement(std::string_view name) override {
    path_.pop_back();
    if (name == "Configuration" && path_.size() == 2) in_counted_ = false;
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
  // The type of the first configuration, or of the one chosen; the
  // libraries of every configuration, or of the one chosen.
  void StartConfiguration(const char* name, const XmlAttributes& attributes) {
    in_counted_ = chosen_.empty() ||
                  (name && std::any_of(chosen_.begin(), chosen_.end(), [&](const std::string& one) {
                     return ConfigurationMatches(one, name);
                   }));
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

  // $(SolutionDir) is the folder of the solution the project is read for,
  // as the build takes it; no other macro is expanded.
  std::string Expanded(std::string entry) const {
    constexpr std::string_view kSolutionDir = "$(SolutionDir)";
    for (std::size_t at = ToLowerAscii(entry).find(ToLowerAscii(kSolutionDir));
         at != std::string::npos; at = ToLowerAscii(entry).find(ToLowerAscii(kSolutionDir))) {
      entry.replace(at, kSolutionDir.size(), solution_dir_);
    }
    return entry;
  }

  void StartFile(const XmlAttributes& attributes) {
    open_files_.push_back(files_.size());
    files_.emplace_back();
    const char* written = attributes.Find("RelativePath");
    if (written == nullptr) return;
    const std::string entry = Expanded(written);
    module_ = entry;
    const std::string made_in = MadeFolderMacro(entry);
    if (EqualsNoCase(LastExtension(entry), "idl")) {
      files_.back().idl = static_cast<int>(idls_.size());
      idls_.push_back({FullPath(folder_, entry), {}});
      if (!known_midl_) AddOutputs({idls_.back()}, midl_settings_, learnt_midl_);
    }
    // The build makes it in a folder of its own: no macro can be expanded
    // here, and it is not looked for.
    if (!made_in.empty() && ClassifyEntry(entry) != EntryKind::kOther) {
      files_.back().path = FullPath(folder_, entry);
      files_.back().source = true;
      files_.back().made_in = made_in;
      return;
    }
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

  static bool IsMidlTool(const XmlAttributes& attributes) {
    const char* name = attributes.Find("Name");
    return name != nullptr && std::string_view(name) == "VCMIDLTool";
  }

  // A configuration's MIDL settings: the project's, or an .idl's own.
  void TakeMidl(std::string_view parent, const XmlAttributes& attributes) {
    if (parent == "Configuration" && path_.size() == 3) {
      TakeMidlTool(attributes, midl_settings_[configuration_]);
    } else if (parent == "FileConfiguration" && !open_files_.empty()) {
      const int idl = files_[open_files_.back()].idl;
      if (idl >= 0) TakeMidlTool(attributes, idls_[idl].settings[file_configuration_]);
    }
  }

  // Only the chosen configurations' exclusions matter.
  void TakeFileConfiguration(const XmlAttributes& attributes) {
    const char* name = attributes.Find("Name");
    file_configuration_ = name ? ToLowerAscii(name) : std::string();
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
    const std::string* idl = (known_midl_ ? *known_midl_ : learnt_midl_).IdlOf(file.path);
    if (file.made_in.empty()) decided_.emplace_back(file.path, idl != nullptr);
    if (idl == nullptr && file.made_in.empty()) {
      at->second = reading_.FileFound(file.path);
      return;
    }
    // A file the build makes: counted when it is there, made and not
    // missing when it is not.
    if (reading_.Excluded(file.path)) return;
    MadeFile made{file.path, idl ? *idl : file.made_in, idl != nullptr, false};
    made.exists = file.made_in.empty() && reading_.Exists(file.path);
    at->second = made.exists;
    listing.made.push_back(std::move(made));
  }

  Reading& reading_;
  const std::string folder_;
  const std::string solution_dir_;  // with its closing backslash
  const std::vector<std::string> chosen_;
  std::string& module_;
  const MidlOutputs* known_midl_;
  MidlOutputs learnt_midl_;
  std::vector<std::pair<std::string, bool>> decided_;  // each source, and whether it is made
  std::vector<ListedIdl> idls_;
  std::map<std::string, MidlSettings> midl_settings_;  // the project's, by configuration
  std::string configuration_;       // the lower-case name of the Configuration open
  std::string file_configuration_;  // of the FileConfiguration open
  std::vector<std::string> path_;   // the open elements, the root first
  bool in_counted_ = false;  // in a Configuration whose tools count
  bool typed_ = false;       // the type is taken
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
  const std::size_t events = reading.log().events.size();
  VcprojHandler handler(reading, project_file, context, reading.entry(), nullptr);
  // A stopped run keeps what was found: its files are shown as not counted.
  const bool whole = ReadXml(reading, project_file, handler);
  const MidlOutputs midl = handler.Outputs();
  if (!whole || !handler.DecidedWithout(midl)) {
    handler.Finish();
    return std::move(handler.listing);
  }
  // A project that lists what MIDL makes before the .idl it comes from is
  // read again knowing it: what the first reading met is met again.
  reading.log().events.resize(events);
  VcprojHandler again(reading, project_file, context, reading.entry(), &midl);
  ReadXml(reading, project_file, again);
  again.Finish();
  return std::move(again.listing);
}

}  // namespace quorvik
