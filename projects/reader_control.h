// What a project reader asks of the run it reads for: the stop check
// between lines, the existence checks that tell the user of a missing file,
// and the files themselves.
#pragma once

#include <memory>
#include <string>

#include "support/byte_source.h"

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

 protected:
  ~ReaderControl() = default;
};

}  // namespace quorvik
