// The reading of a project or list file as a run uses it: what the file
// lists and the log of what reading it met. A run reads a file when it
// reaches it, or takes the reading made ahead of it; either way it tells
// the log's events, in order, when it reaches the file.
#pragma once

#include <string>

#include "projects/reading.h"
#include "projects/vs_project.h"
#include "run/file_kinds.h"

namespace quorvik {

struct ProjectReading {
  ProjectListing listing;
  ReadLog log;
};

struct ListReading {
  ProjectList list;
  ReadLog log;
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
