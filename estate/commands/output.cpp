/*
 * Carries a run's text to its destination: writes of the report's path go to a sink, other paths
 * to the inner file system, and a failed stream becomes a FileError.
 */
#include "estate/commands/output.h"

#include <cerrno>
#include <cstring>

namespace quorvik {

void FileOutput::Write(std::string_view text) {
  files_.WriteText(path_, text, started_ ? WriteMode::kAppend : WriteMode::kOutput);
  // Set only after WriteText returns, so a first write that throws leaves the next one to start
  // the file again.
  started_ = true;
}

namespace {

// The error of the last failed write, in the words of the system.
FileError StandardOutputError() {
  const int error = errno;
  if (error == 0) return FileError(0, "The standard output cannot be written");
  return FileError(error, std::strerror(error));
}

}  // namespace

void StreamOutput::Write(std::string_view text) {
  if (!out_) throw StandardOutputError();
  if (before_write_) before_write_();
  // Cleared after before_write_, which may change errno, so the error reported belongs to this
  // write.
  errno = 0;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out_) throw StandardOutputError();
}

void StreamOutput::Flush() {
  errno = 0;
  out_.flush();
  if (!out_) throw StandardOutputError();
}

void RoutedFiles::WriteText(const std::string& path, std::string_view text, WriteMode mode) {
  if (path != report_name_) {
    inner_.WriteText(path, text, mode);
    return;
  }
  sink_.Write(text);
}

}  // namespace quorvik
