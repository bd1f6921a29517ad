// The file system of a run over an estate, which remembers what it was
// asked exists: the plan and then the run ask of every listed module, and
// every Visual Studio project asks up its folders for the same
// Directory.Build.props. A run writes nothing it then looks for but through
// WriteText, which forgets what it knew of that path.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "run/platform.h"

namespace quorvik {

class KnownFiles final : public FileSystem {
 public:
  explicit KnownFiles(FileSystem& inner) : inner_(inner) {}

  bool FileExists(const std::string& path) override {
    return Known(files_, path, [this](const std::string& p) { return inner_.FileExists(p); });
  }
  bool FolderExists(const std::string& path) override {
    return Known(folders_, path, [this](const std::string& p) { return inner_.FolderExists(p); });
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return inner_.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return inner_.ListFolder(folder);
  }
  void WriteText(const std::string& path, std::string_view text, WriteMode mode) override {
    files_.erase(path);
    folders_.erase(path);
    inner_.WriteText(path, text, mode);
  }

 private:
  template <typename Ask>
  static bool Known(std::unordered_map<std::string, bool>& known, const std::string& path,
                    Ask ask) {
    const auto found = known.find(path);
    if (found != known.end()) return found->second;
    const bool exists = ask(path);
    known.emplace(path, exists);
    return exists;
  }

  FileSystem& inner_;
  std::unordered_map<std::string, bool> files_;    // by the path as asked
  std::unordered_map<std::string, bool> folders_;  // by the path as asked
};

}  // namespace quorvik
