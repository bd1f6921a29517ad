// What a project reader asks of the run it reads for: the stop check
// between lines, the existence checks that tell the user of a missing file,
// and the files themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/byte_source.h"
#include "support/folder_entry.h"

namespace quorvik {

class ReaderControl {
 public:
  // Lets the window handle what is waiting, then answers whether the run
  // must stop.
  virtual bool StopCheck() = 0;
  // True when the file (or folder) exists; otherwise the user has been told
  // "Cannot locate:" with its path.
  virtual bool FileFound(const std::string& path) = 0;
  virtual bool FolderFound(const std::string& path) = 0;
  // Throws FileError when the file cannot be opened.
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& path) = 0;
  // True when a file or folder of that path exists; nobody is told either
  // way. For the conditions and imports of a project, which ask and go on.
  virtual bool Exists(const std::string& path) = 0;
  // The entries of a folder, for the wildcards of a project's items.
  // Throws FileError when the folder cannot be read.
  virtual std::vector<FolderEntry> ListFolder(const std::string& folder) = 0;
  // Tells the user that an entry of the project cannot be resolved to a
  // file: its path still holds a macro after every known one is expanded.
  virtual void Unresolved(const std::string& entry) = 0;
  // Tells the user that a line of the file is longer than any path can be:
  // it is passed over, and what it named is lost.
  virtual void TooLong(const std::string& file, std::int64_t line) = 0;

 protected:
  ~ReaderControl() = default;
};

}  // namespace quorvik
