// The reading of a project or list file as a run uses it: what the file
// lists and the log of what reading it met. A run reads a file when it
// reaches it, or takes the reading made ahead of it; either way it tells
// the log's events, in order, when it reaches the file.
#pragma once

#include <string>
#include <unordered_set>

#include "projects/reading.h"
#include "projects/vs_project.h"
#include "run/file_kinds.h"
#include "run/looked_up.h"
#include "run/platform.h"

namespace quorvik {

struct ProjectReading {
  ProjectListing listing;
  ReadLog log;
};

struct ListReading {
  ProjectList list;
  ReadLog log;
};

// A reader's input straight over a file system: nothing stops it. The plan
// reads every list and project through one. Files known to exist (the
// files a walk found, spelt as it found them) need no look, and what was
// looked up once is not looked up again.
class FileSystemInput final : public ReaderInput {
 public:
  explicit FileSystemInput(FileSystem& files,
                           const std::unordered_set<std::string>* known = nullptr,
                           LookedUp* looked_up = nullptr)
      : files_(files), known_(known), looked_up_(looked_up) {}
  bool StopCheck() override { return false; }
  bool FileExists(const std::string& path) override {
    if (known_ && known_->count(path) > 0) return true;
    return looked_up_ ? looked_up_->FileExists(files_, path) : files_.FileExists(path);
  }
  bool FolderExists(const std::string& path) override {
    return looked_up_ ? looked_up_->FolderExists(files_, path) : files_.FolderExists(path);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return files_.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return files_.ListFolder(folder);
  }

 private:
  FileSystem& files_;
  const std::unordered_set<std::string>* known_;
  LookedUp* looked_up_;
};

// Reads the file by the row's reader, through input. Whatever the reader
// throws is the log's failure: what it found before stands.
ProjectReading ReadProjectFile(const FileKindRow& row, ReaderInput& input, const std::string& file,
                               const ProjectContext& context);
ListReading ReadListFile(const FileKindRow& row, ReaderInput& input, const std::string& file,
                         const std::string& configuration);

// Whether the project has the configuration chosen; a project of a kind
// that has none is built in every one.
bool DeclaresConfiguration(const ProjectListing& listing, const std::string& configuration);

// The readings made before the run reached them: a run over an estate
// reads every list and project in its plan.
class ReadingsAhead {
 public:
  virtual ~ReadingsAhead() = default;
  // The reading of the file as that kind, in that context, when one was
  // made; nothing when none was: the run then reads the file itself.
  virtual const ProjectReading* Project(const std::string& file, FileKind kind,
                                        const ProjectContext& context) = 0;
  virtual const ListReading* List(const std::string& file, FileKind kind,
                                  const std::string& configuration) = 0;
};

}  // namespace quorvik
