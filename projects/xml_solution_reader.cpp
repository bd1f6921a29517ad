// The XML solution (.slnx). Its configurations are every build type of
// its Configurations element with every platform (Debug and Release, and
// Any CPU, when it names none). A project builds the chosen solution
// configuration "B|P" as the project configuration "B|P", except that:
//   <BuildType Solution="..." Project="X"/> makes its build type X,
//   <Platform Solution="..." Project="Y"/> makes its platform Y,
//   <Build Solution="..." Project="false"/> does not build it,
// where Solution matches "B|P", "B|*", "*|P", "*|*" or "B" alone (case-blind;
// no Solution matches every configuration), and the last rule of a kind
// that matches decides. A Visual C++ project built for the solution
// platform x86 is built for its Win32, as Visual Studio maps them. A build
// type chosen alone is each of the solution's platforms with it.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "projects/format_error.h"
#include "projects/solution_projects.h"
#include "projects/solution_reader.h"
#include "projects/vs_project.h"
#include "projects/xml_reader.h"
#include "support/path_helpers.h"
#include "support/text.h"

namespace quorvik {
namespace {

// One rule of a project: BuildType, Platform or Build, with its
// attributes.
struct Rule {
  std::string kind;
  std::optional<std::string> solution;
  std::string project;
};

struct ProjectRules {
  std::size_t index = 0;  // into the listing's projects
  bool visual_cpp = false;
  std::vector<Rule> rules;
};

// What the rules make of one solution configuration for a project.
struct Built {
  std::string configuration;
  bool built = true;
};

// True when a rule's Solution attribute covers the chosen configuration.
bool Covers(const std::optional<std::string>& solution, std::string_view build_type,
            std::string_view platform) {
  if (!solution) return true;
  const std::string_view rule(*solution);
  const std::size_t bar = rule.find('|');
  const std::string_view rule_type = TrimSpaces(rule.substr(0, bar));
  const std::string_view rule_platform =
      bar == std::string_view::npos ? std::string_view("*") : TrimSpaces(rule.substr(bar + 1));
  return (rule_type == "*" || EqualsNoCase(rule_type, build_type)) &&
         (rule_platform == "*" || EqualsNoCase(rule_platform, platform));
}

class XmlSolutionHandler final : public XmlHandler {
 public:
  XmlSolutionHandler(Reading& reading, const std::string& solution_file,
                     const std::string& configuration, std::string& entry)
      : reading_(reading),
        folder_(SplitAtLast(solution_file, '\\', true)),
        chosen_(configuration),
        chosen_type_(configuration.substr(0, configuration.find('|'))),
        chosen_platform_(configuration.find('|') == std::string::npos
                             ? std::string()
                             : configuration.substr(configuration.find('|') + 1)),
        entry_(entry) {}

  void StartElement(std::string_view name, const XmlAttributes& attributes) override {
    // A copy: the open elements may move as one more is added.
    const std::string parent = path_.empty() ? std::string() : path_.back();
    if (path_.empty() && name != "Solution") {
      throw FormatError("the root element is " + std::string(name) +
                        ", not Solution: the file is no XML solution");
    }
    path_.emplace_back(name);
    const char* value = parent == "Configurations" ? attributes.Find("Name") : nullptr;
    if (value != nullptr && path_.size() == 3 && (name == "BuildType" || name == "Platform")) {
      (name == "BuildType" ? build_types_ : platforms_).emplace_back(value);
    } else if (name == "Project" && (parent == "Solution" || parent == "Folder")) {
      StartProject(attributes);
    } else if (parent == "Project" && name == "BuildDependency") {
      TakeDependency(attributes);
    } else if (parent == "Project" && rules_) {
      TakeRule(name, attributes);
    }
  }

  void EndElement(std::string_view name) override {
    path_.pop_back();
    if (name == "Project") project_.clear();
    if (name == "Project" && rules_) {
      projects_rules_.push_back(std::move(*rules_));
      rules_.reset();
    }
  }

  SolutionListing Listing() {
    if (build_types_.empty()) build_types_ = {"Debug", "Release"};
    if (platforms_.empty()) platforms_ = {"Any CPU"};
    for (const std::string& type : build_types_) {
      for (const std::string& platform : platforms_) {
        listing_.configurations.push_back(type + "|" + platform);
      }
    }
    if (!chosen_.empty() && !Declared()) {
      for (SolutionProject& project : listing_.projects) {
        project.configuration = chosen_;
        project.built = true;
      }
    } else if (!chosen_.empty()) {
      for (const ProjectRules& rules : projects_rules_) Finish(rules);
    }
    return std::move(listing_);
  }

 private:
  void StartProject(const XmlAttributes& attributes) {
    const char* path = attributes.Find("Path");
    if (path == nullptr) return;
    entry_ = path;
    project_ = FullPath(folder_, entry_);
    const std::size_t at = listing_.projects.size();
    const char* type = attributes.Find("Type");
    if (!AddSolutionProject(reading_, folder_, entry_, type ? type : "", listing_)) return;
    const std::string_view extension = LastExtension(entry_);
    const bool visual_cpp = EqualsNoCase(extension, "vcxproj") || EqualsNoCase(extension, "vcproj");
    rules_ = ProjectRules{at, visual_cpp, {}};
  }

  // <BuildDependency Project="lib\lib.vcxproj"/>: a project the one it
  // stands in depends on, by its path from the solution's folder.
  void TakeDependency(const XmlAttributes& attributes) {
    const char* project = attributes.Find("Project");
    if (project == nullptr || project_.empty() || *project == '\0') return;
    AddListedDependency(listing_.dependencies, {project_, FullPath(folder_, project)});
  }

  void TakeRule(std::string_view name, const XmlAttributes& attributes) {
    const char* project = attributes.Find("Project");
    if (project == nullptr) return;
    if (name != "BuildType" && name != "Platform" && name != "Build") return;
    const char* solution = attributes.Find("Solution");
    rules_->rules.push_back({std::string(name),
                             solution ? std::optional<std::string>(solution) : std::nullopt,
                             project});
  }

  // The project configuration the rules give for the solution's build type
  // and platform, and whether they build it.
  static Built Apply(const ProjectRules& rules, std::string_view build_type,
                     std::string_view platform) {
    std::string type(build_type);
    std::string project_platform(platform);
    if (rules.visual_cpp && EqualsNoCase(project_platform, "x86")) project_platform = "Win32";
    bool built = true;
    for (const Rule& rule : rules.rules) {
      if (!Covers(rule.solution, build_type, platform)) continue;
      if (rule.kind == "BuildType") {
        type = rule.project;
      } else if (rule.kind == "Platform") {
        project_platform = rule.project;
      } else {
        built = !EqualsNoCase(TrimSpaces(rule.project), "false");
      }
    }
    return {project_platform.empty() ? type : type + "|" + project_platform, built};
  }

  // The solution platforms chosen: the one named, or every one the
  // solution has for a build type chosen alone.
  std::vector<std::string> ChosenPlatforms() const {
    if (chosen_.find('|') != std::string::npos) return {chosen_platform_};
    return platforms_;
  }

  void Finish(const ProjectRules& rules) {
    SolutionProject& project = listing_.projects[rules.index];
    std::vector<std::string> built;
    std::string first;
    for (const std::string& platform : ChosenPlatforms()) {
      const Built each = Apply(rules, chosen_type_, platform);
      if (first.empty()) first = each.configuration;
      const bool again = std::any_of(built.begin(), built.end(), [&](const std::string& name) {
        return EqualsNoCase(name, each.configuration);
      });
      if (each.built && !again) built.push_back(each.configuration);
    }
    project.built = !built.empty();
    project.configuration = built.empty() ? first : built.front();
    if (built.size() > 1) project.more_configurations.assign(built.begin() + 1, built.end());
  }

  bool Declared() const {
    bool type = false, platform = chosen_.find('|') == std::string::npos;
    for (const std::string& each : build_types_) type = type || EqualsNoCase(each, chosen_type_);
    for (const std::string& each : platforms_) {
      platform = platform || EqualsNoCase(each, chosen_platform_);
    }
    return type && platform;
  }

  Reading& reading_;
  const std::string folder_;
  const std::string chosen_;
  const std::string chosen_type_;
  const std::string chosen_platform_;
  std::string& entry_;
  std::vector<std::string> path_;
  std::vector<std::string> build_types_, platforms_;
  std::optional<ProjectRules> rules_;
  std::vector<ProjectRules> projects_rules_;
  std::string project_;  // the full path of the Project element open, found or not
  SolutionListing listing_;
};

}  // namespace

SolutionListing ReadXmlSolution(Reading& reading, const std::string& solution_file,
                                const std::string& configuration) {
  XmlSolutionHandler handler(reading, solution_file, configuration, reading.entry());
  ReadXml(reading, solution_file, handler);
  return handler.Listing();
}

}  // namespace quorvik
