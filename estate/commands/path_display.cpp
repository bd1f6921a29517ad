/*
 * Turns the paths of a run into UTF-8 text for display, as Windows paths or as native ones, which
 * are shortened below the working folder when asked.
 */
#include "estate/commands/path_display.h"

#include "support/utf8.h"

namespace quorvik {
namespace {

bool IsAddress(const std::string& path) { return path.find("://") != std::string::npos; }

}  // namespace

PathDisplay::PathDisplay(const EstateOptions& options, Folders& folders)
    : windows_(options.paths == PathStyle::kWindows), folders_(folders) {
  if (!windows_) working_ = folders.NativeWorkingFolder();
}

const std::string& PathDisplay::operator()(const std::string& path, bool relative,
                                           const std::string& native) {
  // The key is path and relative alone: native counts only on the first call for a path, and later
  // calls get the stored text.
  auto [at, added] = cache_[relative ? 1 : 0].try_emplace(path);
  if (added) {
    at->second = IsAddress(path) ? AsUtf8(path) : PathAsUtf8(Show(path, relative, native));
  }
  return at->second;
}

std::string PathDisplay::Problem(const WalkProblem& problem, bool relative) {
  const std::string& folder = (*this)(problem.folder, relative);
  if (problem.name.empty()) return folder;
  const char separator = windows_ ? '\\' : '/';
  return (folder.ends_with(separator) ? folder : folder + separator) + PathAsUtf8(problem.name);
}

std::string PathDisplay::Show(const std::string& path, bool relative, const std::string& opened) {
  if (windows_) return folders_.Canonical(path);
  std::string native = opened.empty() ? folders_.NativeForm(path) : opened;
  if (!relative || working_.empty()) return native;
  if (native == working_) return ".";
  // The closing slash keeps a sibling from matching: with /srv/app as the working folder,
  // /srv/app/a.bas becomes a.bas, while /srv/apple/a.bas stays whole.
  const std::string base = working_.ends_with('/') ? working_ : working_ + '/';
  if (native.starts_with(base) && native.size() > base.size()) return native.substr(base.size());
  return native;
}

}  // namespace quorvik
