// The folder the corpora are generated into: a new temporary folder that is
// removed again at the end, or a folder the user named, which is kept.
#pragma once

#include <filesystem>

namespace quorvik::bench {

class WorkFolder {
 public:
  // A new folder below the system's temporary folder.
  WorkFolder();
  // The named folder, made when it is missing; it is kept.
  explicit WorkFolder(const std::filesystem::path& given);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool kept() const { return !remove_; }

 private:
  std::filesystem::path path_;
  bool remove_ = false;
};

}  // namespace quorvik::bench
