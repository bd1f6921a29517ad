/*
 * Evaluates a project in two passes for one set of build settings. The first walks the nearest
 * Directory.Build.props and then the project, following imports and setting properties in document
 * order, while item definitions and items are only queued. The second takes the queued definitions
 * and then the items, so both see the final properties. MsBuildFiles holds the parsed files,
 * wildcard results and existence answers that evaluations share, and the queues point into it, so
 * it must outlive the run. A stop at any load or between items ends the evaluation with its result
 * marked as stopped.
 */
#include "projects/msbuild_evaluation.h"

#include <array>
#include <set>

#include "projects/made_files.h"
#include "projects/msbuild_condition.h"
#include "projects/msbuild_text.h"
#include "projects/vs_project.h"
#include "projects/wildcards.h"
#include "support/path_helpers.h"
#include "support/text.h"
#include "support/wildcard.h"

namespace quorvik {
namespace {

// What the build gives and a project cannot set.
bool IsReserved(std::string_view name) {
  // The two prefixes cover whole families, such as MSBuildProjectName and
  // MSBuildThisFileDirectory. Names like ProjectDir and ProjectName are not held back, so a
  // project may redefine those.
  return EqualsNoCase(name, "Configuration") || EqualsNoCase(name, "Platform") ||
         EqualsNoCase(name, "SolutionDir") || StartsWithNoCase(name, "MSBuildProject") ||
         StartsWithNoCase(name, "MSBuildThisFile");
}

// Imports from the build tools' own folders and SDKs, which are not on
// the disk the project is read from.
bool IsToolImport(std::string_view project) {
  // The macros are left without their closing parenthesis so that longer names match too:
  // "$(MSBuildExtensionsPath" also finds "$(MSBuildExtensionsPath32)". The test needs the import
  // as written, before expansion could replace the macro.
  constexpr std::array<std::string_view, 9> kToolFolders{
      "$(VCTargetsPath",  "$(UserRootDir",     "$(MSBuildExtensionsPath",     "$(MSBuildToolsPath",
      "$(MSBuildBinPath", "$(MSBuildSDKsPath", "$(MSBuildFrameworkToolsPath", "$(NuGetPackageRoot",
      "$(VCInstallDir"};
  const std::string lower = ToLowerAscii(project);
  for (std::string_view folder : kToolFolders) {
    if (lower.find(ToLowerAscii(folder)) != std::string::npos) return true;
  }
  return false;
}

// The name parts of a path: "C:\Work\App\App.vcxproj" gives the folder
// "C:\Work\App\", the name "App" and the extension ".vcxproj".
struct PathParts {
  explicit PathParts(const std::string& path)
      : full(path), folder(AppendBackslash(SplitAtLast(path, '\\', true))) {
    file_name = ExtractFileName(path);
    // Only the last dot parts the name from the extension: "App.Core.vcxproj" gives "App.Core" and
    // ".vcxproj". Without a dot the whole file name is the name and the extension stays empty.
    const std::size_t dot = file_name.rfind('.');
    name = dot == std::string::npos ? file_name : file_name.substr(0, dot);
    extension = dot == std::string::npos ? std::string() : file_name.substr(dot);
  }
  std::string full, folder, file_name, name, extension;
};

// The folder without its drive or share: "Work\App\".
std::string NoRoot(const std::string& folder) {
  // Three characters are the drive, colon and backslash. The limit matters for a project in a
  // drive's root, whose directory comes in as "C:": cutting at 3 would throw there, while cutting
  // at 2 gives the empty text.
  if (HasDriveColon(folder)) return folder.substr(std::min<std::size_t>(3, folder.size()));
  return folder;
}

// One run over one project. The result is moved out at the end, so an object serves for a single
// Run.
class Evaluation {
 public:
  Evaluation(MsBuildFiles& files, const EvaluationSettings& settings)
      : files_(files),
        reading_(files.reading()),
        settings_(settings),
        project_(settings.project_file) {}

  EvaluationResult Run() {
    GiveProperties();
    const MsBuildFile* project = files_.Load(project_.full);
    if (project == nullptr) return Stopped();
    // Entered before anything is walked, so that an import leading back to the project is passed
    // over.
    imported_.insert(ToLowerAscii(project_.full));
    if (!ImportDirectoryBuildProps() || !Walk(*project)) return Stopped();
    // Read after the walk, when the last assignment that held has decided the value.
    if (const std::string* type = properties_.Find("ConfigurationType")) {
      result_.configuration_type = *type;
    }
    // The item definitions come before every item, wherever they stand.
    for (const auto& [definition, file] : definitions_) {
      // The walk left the MSBuildThisFile properties at another file, perhaps, so they are set
      // again to the file that wrote the definition before its conditions and values are expanded.
      SetThisFile(file->path);
      TakeDefinition(*definition, *file);
    }
    for (const auto& [item, file] : items_) {
      if (reading_.StopCheck()) return Stopped();
      SetThisFile(file->path);
      TakeItem(*item, *file);
    }
    return std::move(result_);
  }

 private:
  EvaluationResult Stopped() {
    // What was gathered so far is returned along with the flag, so a caller has to look at stopped
    // before taking the lists as complete.
    result_.stopped = true;
    return std::move(result_);
  }

  void GiveProperties() {
    // These go straight into the properties, past the IsReserved test that Walk applies. A
    // configuration or platform not given stays undefined, and the project's own assignment to it
    // is still ignored.
    if (settings_.configuration) properties_.Set("Configuration", *settings_.configuration);
    if (settings_.platform) properties_.Set("Platform", *settings_.platform);
    properties_.Set("SolutionDir",
                    settings_.solution_dir.empty() ? project_.folder : settings_.solution_dir);
    properties_.Set("ProjectDir", project_.folder);
    properties_.Set("ProjectName", project_.name);
    properties_.Set("ProjectFileName", project_.file_name);
    properties_.Set("ProjectExt", project_.extension);
    properties_.Set("ProjectPath", project_.full);
    // Drops the closing backslash, as MSBuildProjectDirectory carries none: "C:\Work\App\" becomes
    // "C:\Work\App". This relies on the folder not being empty.
    const std::string directory = project_.folder.substr(0, project_.folder.size() - 1);
    properties_.Set("MSBuildProjectDirectory", directory);
    properties_.Set("MSBuildProjectDirectoryNoRoot", NoRoot(directory));
    properties_.Set("MSBuildProjectFile", project_.file_name);
    properties_.Set("MSBuildProjectExtension", project_.extension);
    properties_.Set("MSBuildProjectFullPath", project_.full);
    properties_.Set("MSBuildProjectName", project_.name);
  }

  void SetThisFile(const std::string& path) {
    const PathParts file(path);
    properties_.Set("MSBuildThisFile", file.file_name);
    properties_.Set("MSBuildThisFileDirectory", file.folder);
    properties_.Set("MSBuildThisFileDirectoryNoRoot", NoRoot(file.folder));
    properties_.Set("MSBuildThisFileExtension", file.extension);
    properties_.Set("MSBuildThisFileFullPath", file.full);
    properties_.Set("MSBuildThisFileName", file.name);
  }

  // exists() takes a relative path from the folder of the file that holds
  // the condition.
  bool Holds(const MsBuildConditions& conditions, const std::string& file) {
    const std::string folder = SplitAtLast(file, '\\', true);
    const auto exists = [&](const std::string& path) {
      return files_.Exists(FullPath(folder, Unescape(path)));
    };
    // The conditions are joined by "and", and an empty list holds. The properties are those of the
    // moment: half built during the walk, final in the second pass.
    for (const std::string& condition : conditions) {
      if (!ConditionHolds(condition, properties_, exists)) return false;
    }
    return true;
  }

  // The nearest Directory.Build.props up the folders from the project's
  // comes before the project itself.
  bool ImportDirectoryBuildProps() {
    std::string folder = SplitAtLast(project_.full, '\\', true);
    // For "C:\Work\App\App.vcxproj" this tries "C:\Work\App", then "C:\Work", then "C:". The first
    // file found ends the search, so one further up is not read unless something imports it.
    // Finding none is no failure.
    while (!folder.empty()) {
      const std::string props = folder + "\\Directory.Build.props";
      if (files_.Exists(props)) return Import(props);
      folder = SplitAtLast(folder, '\\', true);
    }
    return true;
  }

  // The first pass: properties and imports in document order; the items
  // wait for the second.
  bool Walk(const MsBuildFile& file) {
    SetThisFile(file.path);
    // Returns false only when a file could not be loaded, which ends the whole evaluation.
    for (const auto& node : file.nodes) {
      if (const auto* property = std::get_if<MsBuildProperty>(&node)) {
        if (IsReserved(property->name) || !Holds(property->conditions, file.path)) continue;
        // The value is expanded when it is assigned, so later changes do not reach back: with A=x,
        // B=$(A)1, A=y, B stays "x1". A macro nothing defines yet is kept as text, so that
        // HoldsMacro can still find it.
        properties_.Set(property->name,
                        ExpandProperties(property->value, properties_, Undefined::kKept).text);
      } else if (const auto* import = std::get_if<MsBuildImport>(&node)) {
        if (!FollowImport(*import, file)) return false;
      } else if (const auto* definition = std::get_if<MsBuildItemDefinition>(&node)) {
        // Queued without testing the conditions, since they may depend on properties set further
        // down.
        definitions_.emplace_back(definition, &file);
      } else {
        items_.emplace_back(&std::get<MsBuildItem>(node), &file);
      }
    }
    return true;
  }

  bool FollowImport(const MsBuildImport& import, const MsBuildFile& file) {
    // Passing over an import returns true, as the walk goes on without it; false is left for a
    // stop.
    if (import.sdk || IsToolImport(import.project) || !Holds(import.conditions, file.path)) {
      return true;
    }
    const std::string project =
        ExpandProperties(import.project, properties_, Undefined::kKept).text;
    // A path that still holds a macro or a wildcard names no single file to load.
    if (project.empty() || HoldsMacro(project) || HasWildcard(project)) return true;
    const std::string path = FullPath(SplitAtLast(file.path, '\\', true), Unescape(project));
    // A file is walked once in an evaluation, at its first import that holds; later imports of it
    // change nothing.
    if (imported_.count(ToLowerAscii(path)) || !files_.Exists(path)) return true;
    const bool going_on = Import(path);
    // Walking the import moved the MSBuildThisFile properties to that file. The rest of the
    // importing file needs its own back.
    SetThisFile(file.path);
    return going_on;
  }

  bool Import(const std::string& path) {
    // Marked before the walk, so files that import each other come to an end. Callers check that
    // the path exists first.
    imported_.insert(ToLowerAscii(path));
    const MsBuildFile* imported = files_.Load(path);
    return imported != nullptr && Walk(*imported);
  }

  // What a definition whose conditions hold gives: the libraries a Link
  // adds, and the MIDL settings, the last of each setting deciding.
  void TakeDefinition(const MsBuildItemDefinition& definition, const MsBuildFile& file) {
    if (!Holds(definition.conditions, file.path)) return;
    if (EqualsNoCase(definition.type, "Midl")) {
      TakeMidlSettings(definition.metadata, file, midl_defaults_);
      return;
    }
    if (definition.type != "Link") return;
    for (const MsBuildMetadata& metadata : definition.metadata) {
      if (!EqualsNoCase(metadata.name, "AdditionalDependencies")) continue;
      if (!metadata.condition.empty() && !Holds({metadata.condition}, file.path)) continue;
      // Libraries add up over the definitions that hold. The reference to the inherited list is
      // therefore dropped, as the earlier entries are in the result already:
      // "a.lib;%(AdditionalDependencies)" adds only "a.lib".
      for (const std::string& entry : Entries(metadata.value)) {
        const std::string library = Unescape(entry);
        if (EqualsNoCase(library, "%(AdditionalDependencies)") ||
            EqualsNoCase(library, "$(NoInherit)")) {
          continue;
        }
        result_.libraries.push_back(library);
      }
    }
  }

  void TakeMidlSettings(const std::vector<MsBuildMetadata>& metadata_list,
                        const MsBuildFile& file, MidlSettings& settings) {
    for (const MsBuildMetadata& metadata : metadata_list) {
      if (!metadata.condition.empty() && !Holds({metadata.condition}, file.path)) continue;
      // Set ignores metadata that names no MIDL output. A "%(Filename)" left in the value is
      // filled in later by MidlOutputNames, once the .idl is known.
      settings.Set(metadata.name,
                   ExpandProperties(metadata.value, properties_, Undefined::kKept).text);
    }
  }

  // An .idl the project lists, as a Midl item or any other: MIDL makes its
  // files under the names its own settings, or the definitions, give them.
  void TakeIdl(const MsBuildItem& item, const MsBuildFile& file, const std::string& path) {
    // A copy, so that one item's own settings do not carry over to the next .idl.
    MidlSettings settings = midl_defaults_;
    if (EqualsNoCase(item.type, "Midl")) TakeMidlSettings(item.metadata, file, settings);
    const std::string name = ExtractFileName(path);
    const std::string stem = name.substr(0, name.rfind('.'));
    result_.idls.push_back({path, MidlOutputNames(stem, settings)});
  }

  // The second pass, one item at a time, with the final properties.
  void TakeItem(const MsBuildItem& item, const MsBuildFile& file) {
    if (!Holds(item.conditions, file.path)) return;
    if (item.type == "ProjectReference") {
      // Relative references start from the project's folder, even when an imported file holds the
      // item.
      for (const std::string& entry : Entries(item.include)) {
        result_.project_references.push_back(FullPath(project_.folder, Unescape(entry)));
      }
      return;
    }
    const bool source_item = item.type == "ClCompile" || item.type == "ClInclude";
    if (item.type == "ProjectConfiguration") {
      for (const std::string& entry : Entries(item.include)) {
        result_.configurations.push_back(Unescape(entry));
      }
    }
    // Other item types are searched only for .idl files. ProjectConfiguration items pass through
    // here as well, after their names are taken.
    if (!source_item) {
      TakeIdls(item, file);
      return;
    }
    // Keeps the module text on the item being handled, replacing the file path that Load left
    // there.
    files_.module() = item.include.empty() ? item.remove : item.include;
    // A Remove reaches only the entries gathered so far, so the order of items counts: including
    // a.cpp and then removing it leaves nothing, while the reverse keeps it.
    if (!item.remove.empty()) {
      Remove(item);
      return;
    }
    const std::vector<std::string> excludes = Patterns(item.exclude);
    // Judged once for the item, as the metadata applies to all the files it includes.
    const bool excluded = settings_.apply_exclusion && ExcludedFromBuild(item, file);
    // Each entry as written tells whether the build makes it in a folder
    // of its own; expanded, it may be several.
    for (const std::string& written : SplitItemList(item.include)) {
      // Taken before expansion, because a project that defines IntDir would have the macro
      // replaced by its value and the mark of a made file would be lost.
      const std::string made_in = MadeFolderMacro(written);
      for (const std::string& entry : Entries(written)) {
        // Such an entry has no path to compare with the Exclude patterns, so it is recorded as
        // unresolved, with its text after expansion, unless its kind is of no interest.
        if (HoldsMacro(entry)) {
          if (ClassifyEntry(entry) != EntryKind::kOther) {
            result_.entries.push_back({true, entry, item.type, made_in});
          }
          continue;
        }
        for (const std::string& path : Paths(entry)) {
          if (ClassifyEntry(path) != EntryKind::kSource || excluded || Matches(excludes, path)) {
            continue;
          }
          result_.entries.push_back({false, path, item.type, made_in});
        }
      }
    }
  }

  void TakeIdls(const MsBuildItem& item, const MsBuildFile& file) {
    if (item.include.empty()) return;
    for (const std::string& entry : Entries(item.include)) {
      // The extension is tested before wildcards are expanded, so "idl\*.idl" passes and each file
      // it matches is taken by itself.
      if (HoldsMacro(entry) || !EqualsNoCase(LastExtension(entry), "idl")) continue;
      for (const std::string& path : Paths(entry)) TakeIdl(item, file, path);
    }
  }

  std::vector<std::string> Entries(const std::string& list) {
    // Expansion comes before splitting, so a property holding "a.cpp;b.cpp" gives two entries.
    return SplitItemList(ExpandProperties(list, properties_, Undefined::kKept).text);
  }

  // Full paths of the entries of a list, escapes and wildcards still in
  // them; an entry holding a macro matches nothing.
  std::vector<std::string> Patterns(const std::string& list) {
    std::vector<std::string> patterns;
    for (const std::string& entry : Entries(list)) {
      // Patterns are made full because they are compared with the full paths that Paths gives.
      if (!HoldsMacro(entry)) patterns.push_back(FullPath(project_.folder, entry));
    }
    return patterns;
  }

  static bool Matches(const std::vector<std::string>& patterns, const std::string& path) {
    for (const std::string& pattern : patterns) {
      if (MatchesPattern(pattern, path)) return true;
    }
    return false;
  }

  // The files an entry names: itself, or what its wildcard matches. Items
  // take relative paths from the project's folder, wherever they are
  // written.
  std::vector<std::string> Paths(const std::string& entry) {
    // Only a plain entry is unescaped here. Doing so to a wildcard would turn an escaped "%2A"
    // into a star that matches files.
    if (!HasWildcard(entry)) return {FullPath(project_.folder, Unescape(entry))};
    return files_.Wildcard(FullPath(project_.folder, entry));
  }

  void Remove(const MsBuildItem& item) {
    const std::vector<std::string> patterns = Patterns(item.remove);
    std::erase_if(result_.entries, [&](const MsBuildEntry& entry) {
      // Unresolved entries stay, having no full path to match. The type must agree too: a
      // ClInclude Remove leaves a ClCompile entry of the same file alone.
      return !entry.unresolved && EqualsNoCase(entry.type, item.type) &&
             Matches(patterns, entry.text);
    });
  }

  // The last ExcludedFromBuild whose condition holds decides.
  bool ExcludedFromBuild(const MsBuildItem& item, const MsBuildFile& file) {
    bool excluded = false;
    for (const MsBuildMetadata& metadata : item.metadata) {
      if (!EqualsNoCase(metadata.name, "ExcludedFromBuild")) continue;
      // Metadata without a condition passes, since the empty condition holds.
      if (!Holds({metadata.condition}, file.path)) continue;
      // Undefined properties become empty here, unlike in the other expansions: "$(Skip)" with no
      // Skip defined gives no word, and the item stays in the build.
      const std::string value =
          ExpandProperties(metadata.value, properties_, Undefined::kEmpty).text;
      const std::vector<std::string> words = SplitItemList(value);
      excluded = words.size() == 1 && EqualsNoCase(words[0], "true");
    }
    return excluded;
  }

  MsBuildFiles& files_;
  Reading& reading_;
  // A reference, so the settings must live as long as the evaluation.
  const EvaluationSettings& settings_;
  const PathParts project_;
  MsBuildProperties properties_;
  std::set<std::string> imported_;  // lower-case paths
  // The pointers lead into files owned by MsBuildFiles, whose addresses do not change when more
  // files are loaded.
  std::vector<std::pair<const MsBuildItem*, const MsBuildFile*>> items_;
  MidlSettings midl_defaults_;  // of the Midl item definitions
  std::vector<std::pair<const MsBuildItemDefinition*, const MsBuildFile*>> definitions_;
  EvaluationResult result_;
};

}  // namespace

const MsBuildFile* MsBuildFiles::Load(const std::string& path) {
  const std::string key = ToLowerAscii(path);
  auto found = files_.find(key);
  if (found != files_.end()) return found->second.get();
  module_ = path;
  std::optional<MsBuildFile> file = ReadMsBuildFile(reading_, path);
  // A stopped read is not remembered, so a later Load of the path would read again.
  if (!file) return nullptr;
  return files_.emplace(key, std::make_unique<MsBuildFile>(std::move(*file))).first->second.get();
}

bool MsBuildFiles::Exists(const std::string& path) {
  // One lookup serves both cases: a new key gets a placeholder that the disk's answer replaces at
  // once. A file created afterwards is not noticed by this object.
  auto [at, added] = exists_.try_emplace(ToLowerAscii(path), false);
  if (added) at->second = reading_.Exists(path);
  return at->second;
}

const std::vector<std::string>& MsBuildFiles::Wildcard(const std::string& pattern) {
  const std::string key = ToLowerAscii(pattern);
  auto found = wildcards_.find(key);
  if (found != wildcards_.end()) return found->second;
  // The reference handed out stays valid as more patterns are added, since a std::map does not
  // move its elements.
  return wildcards_.emplace(key, ExpandWildcard(reading_, pattern)).first->second;
}

EvaluationResult EvaluateProject(MsBuildFiles& files, const EvaluationSettings& settings) {
  // Properties and queues start afresh for each call; only the caches in files carry over between
  // configurations.
  return Evaluation(files, settings).Run();
}

}  // namespace quorvik
