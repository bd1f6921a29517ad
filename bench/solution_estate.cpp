#include "bench/solution_estate.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "bench/c_source.h"
#include "bench/rng.h"
#include "bench/studio_files.h"
#include "bench/text_sink.h"
#include "bench/vb_source.h"
#include "bench/words.h"

namespace quorvik::bench {

namespace {

namespace fs = std::filesystem;

// A solution's folder is the eighth below the root; the seven above it are
// few near the top and many further down: the chance in percent, at each
// level, that a solution makes a folder of its own there rather than
// joining one made already.
constexpr unsigned kNewFolder[] = {5, 10, 20, 30, 45, 60, 75};
constexpr unsigned kMissing = 10;  // percent of the listed files not on the disk

std::string Backslashed(const fs::path& path) {
  std::string text = path.generic_string();
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// The entry a project in `from` lists `to` by.
std::string Relative(const fs::path& to, const fs::path& from) {
  return Backslashed(to.lexically_relative(from));
}

class Builder {
 public:
  Builder(const fs::path& root, const SolutionEstateSizes& sizes, std::uint64_t seed)
      : rng_(seed), root_(root), sizes_(sizes) {
    estate_.folder = root.string();
  }

  SolutionEstate Build() {
    for (int i = 0; i < sizes_.shared; ++i) {
      common_c_.push_back(Source(root_ / "Shared" / "Common", 900 + i, true));
    }
    for (int i = 0; i < std::max(2, sizes_.shared / 10); ++i) {
      VbKind kind = VbKind::kModule;
      const fs::path file = VbFile(root_ / "Shared" / "VB", 900 + i, kind);
      common_vb_.emplace_back(file, kind);
    }
    for (int s = 0; s < sizes_.solutions; ++s) Solution();
    for (int g = 0; g < sizes_.vb_groups; ++g) VbGroup();
    for (int p = 0; p < sizes_.vb_projects; ++p) {
      const fs::path folder = NewFolder(DeepFolder());
      VbProject(folder, Identifier(rng_, false));
    }
    estate_.listed = static_cast<int>(listed_.size());
    for (const std::string& path : listed_) estate_.missing += missing_.count(path) ? 1 : 0;
    return std::move(estate_);
  }

 private:
  // A folder seven levels below the root.
  fs::path DeepFolder() {
    fs::path folder = root_;
    for (unsigned chance : kNewFolder) {
      std::vector<std::string>& names = children_[folder];
      if (names.empty() || rng_.Percent(chance)) {
        folder = NewFolder(folder);
      } else {
        folder /= names[rng_.Below(names.size())];
      }
    }
    return folder;
  }

  // A new folder in the parent, named unlike its others.
  fs::path NewFolder(const fs::path& parent) {
    std::vector<std::string>& names = children_[parent];
    std::string name = Identifier(rng_, false);
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      name += std::to_string(names.size());
    }
    names.push_back(name);
    return parent / name;
  }

  // A C or C++ source or a header; headers of the common ones go into an
  // Include folder. One in ten is listed but not written.
  fs::path Source(const fs::path& folder, int index, bool common) {
    CSourceSpec spec;
    spec.kind = PickCKind(rng_);
    spec.name = Identifier(rng_, true) + std::to_string(index);
    spec.target_lines = Lines();
    const fs::path place =
        common ? folder / (spec.kind == CKind::kHeader ? "Include" : "Source") : folder;
    const fs::path path = place / (spec.name + "." + CExtension(spec.kind));
    if (rng_.Percent(kMissing)) {
      missing_.insert(path.string());
      return path;
    }
    fs::create_directories(place);
    TextSink sink(path.string());
    WriteCSource(rng_, spec, sink);
    sink.Close();
    estate_.files.Add(path.string(), sink);
    return path;
  }

  fs::path VbFile(const fs::path& folder, int index, VbKind& kind) {
    VbModuleSpec spec;
    spec.kind = kind = PickVbKind(rng_);
    spec.name = VbModuleName(rng_, spec.kind, index);
    spec.target_lines = Lines();
    const fs::path path = folder / (spec.name + "." + VbExtension(spec.kind));
    if (rng_.Percent(kMissing)) {
      missing_.insert(path.string());
      return path;
    }
    fs::create_directories(folder);
    TextSink sink(path.string());
    WriteVbModule(rng_, spec, sink);
    sink.Close();
    estate_.files.Add(path.string(), sink);
    return path;
  }

  std::int64_t Lines() {
    return rng_.Between(sizes_.module_lines / 2, sizes_.module_lines + sizes_.module_lines / 2);
  }

  // What a project lists, once each however often it is picked.
  void List(std::vector<std::string>& entries, const fs::path& file, const fs::path& from) {
    const std::string entry = Relative(file, from);
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return;
    entries.push_back(entry);
    listed_.insert(file.string());
  }

  void Solution();
  StudioProject Project(const fs::path& solution_folder, const std::string& name,
                        const std::vector<fs::path>& library, std::vector<fs::path>& own);
  void VbGroup();
  std::string VbProject(const fs::path& folder, const std::string& name);

  Rng rng_;
  fs::path root_;
  SolutionEstateSizes sizes_;
  SolutionEstate estate_;
  std::map<fs::path, std::vector<std::string>> children_;  // folder -> the folders made in it
  std::vector<fs::path> common_c_;
  std::vector<std::pair<fs::path, VbKind>> common_vb_;
  std::set<std::string> listed_;   // native paths
  std::set<std::string> missing_;  // native paths listed but not written
};

// Two to five projects; the first is a library whose files some of the
// others list too; each may list a few of the common sources.
void Builder::Solution() {
  const fs::path folder = NewFolder(DeepFolder());
  const int count = static_cast<int>(rng_.Between(2, 5));
  std::vector<StudioProject> projects;
  std::vector<fs::path> library;
  std::set<std::string> names;
  for (int p = 0; p < count; ++p) {
    std::string name = Identifier(rng_, false);
    if (!names.insert(name).second) name += std::to_string(p);
    std::vector<fs::path> own;
    projects.push_back(Project(folder, name, library, own));
    if (p == 0) library = own;
  }
  WriteSolution((folder / (folder.filename().string() + ".sln")).string(), projects,
                rng_.Percent(25), rng_);
  ++estate_.solutions;
}

StudioProject Builder::Project(const fs::path& solution_folder, const std::string& name,
                               const std::vector<fs::path>& library, std::vector<fs::path>& own) {
  StudioProject project;
  project.name = name;
  project.guid = NewGuid(rng_);
  project.xml_2010 = !rng_.Percent(20);
  const fs::path folder = solution_folder / name;
  // Sources beside the project file or in a folder of their own.
  const fs::path sources = rng_.Percent(50) ? folder / "src" : folder;
  const int count = static_cast<int>(rng_.Between(1, 2 * sizes_.modules - 1));
  for (int i = 0; i < count; ++i) {
    own.push_back(Source(sources, i, false));
    List(project.files, own.back(), folder);
  }
  if (!library.empty() && rng_.Percent(40)) {
    for (int i = 0; i < 1 + static_cast<int>(rng_.Below(2)); ++i) {
      List(project.files, library[rng_.Below(library.size())], folder);
    }
  }
  for (int i = static_cast<int>(rng_.Below(4)); i > 0 && !common_c_.empty(); --i) {
    List(project.files, common_c_[rng_.Below(common_c_.size())], folder);
  }
  const std::string file = name + (project.xml_2010 ? ".vcxproj" : ".vcproj");
  project.entry = name + "\\" + file;
  fs::create_directories(folder);
  WriteStudioProject((folder / file).string(), project);
  ++(project.xml_2010 ? estate_.vcxproj : estate_.vcproj);
  return project;
}

// Three or four projects, each in a folder below the group's.
void Builder::VbGroup() {
  const fs::path folder = NewFolder(DeepFolder());
  const int count = static_cast<int>(rng_.Between(3, 4));
  std::vector<std::string> lines{"VBGROUP 5.0"};
  for (int p = 0; p < count; ++p) {
    const std::string name = Identifier(rng_, false) + std::to_string(p);
    const std::string vbp = VbProject(folder / name, name);
    lines.push_back((p == 0 ? "StartupProject=" : "Project=") + name + "\\" + vbp);
  }
  TextSink vbg((folder / (folder.filename().string() + ".vbg")).string());
  for (const std::string& line : lines) vbg.Line(line);
  vbg.Close();
  ++estate_.vb_groups;
}

// Forms, modules and classes of its own, and one or two common modules.
std::string Builder::VbProject(const fs::path& folder, const std::string& name) {
  std::vector<std::string> lines{"Type=Exe",
                                 "Reference=*\\G{00020430-0000-0000-C000-000000000046}"
                                 "#2.0#0#..\\..\\Windows\\System32\\stdole2.tlb#OLE "
                                 "Automation"};
  std::vector<std::string> entries;
  auto list = [&](const fs::path& file, VbKind kind) {
    const std::size_t before = entries.size();
    List(entries, file, folder);
    if (entries.size() == before) return;
    const std::string stem = file.stem().string();
    lines.push_back(kind == VbKind::kForm    ? "Form=" + entries.back()
                    : kind == VbKind::kClass ? "Class=" + stem + "; " + entries.back()
                                             : "Module=" + stem + "; " + entries.back());
  };
  const int own = static_cast<int>(rng_.Between(2, 2 * sizes_.modules));
  for (int i = 0; i < own; ++i) {
    VbKind kind = VbKind::kModule;
    const fs::path file = VbFile(folder, i, kind);
    list(file, kind);
  }
  for (int i = 0; i < 1 + static_cast<int>(rng_.Below(2)); ++i) {
    const auto& [file, kind] = common_vb_[rng_.Below(common_vb_.size())];
    list(file, kind);
  }
  lines.push_back("Name=\"" + name + "\"");
  lines.push_back("ExeName32=\"" + name + ".exe\"");
  fs::create_directories(folder);
  const std::string file = name + ".vbp";
  TextSink vbp((folder / file).string());
  for (const std::string& line : lines) vbp.Line(line);
  vbp.Close();
  ++estate_.vb_projects;
  return file;
}

}  // namespace

SolutionEstate GenerateSolutionEstate(const fs::path& folder, const SolutionEstateSizes& sizes,
                                      std::uint64_t seed) {
  return Builder(folder, sizes, seed).Build();
}

}  // namespace quorvik::bench
