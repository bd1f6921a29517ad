#include "estate/html/root_folder.h"

#include <optional>

namespace quorvik {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The deepest folder in common so far, narrowed by each folder it meets.
class CommonFolder {
 public:
  // A folder, with the separator that ends it.
  void Meet(std::string_view folder) {
    if (!common_) {
      common_ = std::string(folder);
      return;
    }
    std::size_t same = 0;
    const std::size_t most = std::min(common_->size(), folder.size());
    while (same < most && ((*common_)[same] == folder[same] ||
                           (IsSeparator((*common_)[same]) && IsSeparator(folder[same])))) {
      ++same;
    }
    // Back to the end of the last folder both hold whole.
    while (same > 0 && !IsSeparator((*common_)[same - 1])) --same;
    common_->resize(same);
  }
  // A file: the folder it stands in.
  void MeetFile(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1])) --end;
    Meet(path.substr(0, end));
  }
  // The root of an input, a folder written without its last separator.
  void MeetRoot(std::string_view root) {
    if (root.empty()) return;
    if (IsSeparator(root.back())) return Meet(root);
    const char separator = root.find('\\') != std::string_view::npos ? '\\' : '/';
    Meet(std::string(root) + separator);
  }
  std::string Take() { return common_ ? std::move(*common_) : std::string(); }

 private:
  std::optional<std::string> common_;
};

}  // namespace

std::string RootFolder(const Inventory& inventory) {
  CommonFolder common;
  for (const InventoryGroup& group : inventory.groups) common.MeetFile(group.file);
  for (const InventoryProject& project : inventory.projects) {
    if (!project.HasKind()) continue;
    common.MeetRoot(project.root);
    if (!project.file.empty()) common.MeetFile(project.file);
    for (const InventoryModule& module : project.modules) common.MeetFile(module.file);
  }
  for (const InventoryOrphan& orphan : inventory.orphans) {
    common.MeetRoot(orphan.root);
    common.MeetFile(orphan.module.file);
  }
  return common.Take();
}

std::string_view BelowRoot(std::string_view path, std::string_view root) {
  if (root.empty() || path.size() <= root.size()) return path;
  for (std::size_t i = 0; i < root.size(); ++i) {
    if (path[i] != root[i] && !(IsSeparator(path[i]) && IsSeparator(root[i]))) return path;
  }
  return path.substr(root.size());
}

}  // namespace quorvik
