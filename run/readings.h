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
#include "run/excluded_files.h"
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

// What the plan's readers read with beside the files: the files a walk
// found (they exist, spelt as it found them: no look needed), what the
// plan has looked up, the conversion of code pages, and what --exclude
// passes over.
struct InputAids {
  const std::unordered_set<std::string>* known = nullptr;
  LookedUp* looked_up = nullptr;
  const CodePages* code_pages = nullptr;
  const ExcludedFiles* excluded = nullptr;
};

// A reader's input straight over a file system: nothing stops it. The plan
// reads every list and project through one.
class FileSystemInput final : public ReaderInput {
 public:
  explicit FileSystemInput(FileSystem& files, const InputAids& aids = {})
      : files_(files), aids_(aids) {}
  bool StopCheck() override { return false; }
  bool FileExists(const std::string& path) override {
    if (aids_.known && aids_.known->count(path) > 0) return true;
    return aids_.looked_up ? aids_.looked_up->FileExists(files_, path) : files_.FileExists(path);
  }
  bool FolderExists(const std::string& path) override {
    return aids_.looked_up ? aids_.looked_up->FolderExists(files_, path)
                           : files_.FolderExists(path);
  }
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path) override {
    return files_.OpenForReading(path);
  }
  std::vector<FolderEntry> ListFolder(const std::string& folder) override {
    return files_.ListFolder(folder);
  }
  const CodePages* code_pages() override { return aids_.code_pages; }
  std::optional<std::string> ExcludedBy(const std::string& path) override {
    return aids_.excluded ? aids_.excluded->PatternForListed(path) : std::nullopt;
  }

 private:
  FileSystem& files_;
  InputAids aids_;
};

// Reads the file by the row's reader, through input. Whatever the reader
// throws is the log's failure: what it found before stands.
ProjectReading ReadProjectFile(const FileKindRow& row, ReaderInput& input, const std::string& file,
                               const ProjectContext& context);
ListReading ReadListFile(const FileKindRow& row, ReaderInput& input, const std::string& file,
                         const std::string& configuration);

// Whether the project has a configuration the context chooses (a name alone
// on any platform); a project of a kind that has none is built in every
// one.
bool DeclaresConfiguration(const ProjectListing& listing, const ProjectContext& context);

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
