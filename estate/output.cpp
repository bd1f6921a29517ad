/*
 * Carries report text to a file or a stream, with RoutedFiles diverting only writes whose path
 * equals report_name_.
 */
#include "estate/output.h"

namespace quorvik {

void FileOutput::Write(std::string_view text) {
  files_.WriteText(path_, text, started_ ? WriteMode::kAppend : WriteMode::kOutput);
  // Set only once WriteText returns, so after a first write that throws, the next still uses
  // kOutput.
  started_ = true;
}

void StreamOutput::Write(std::string_view text) {
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out_) throw FileError(0, "The standard output cannot be written");
}

void RoutedFiles::WriteText(const std::string& path, std::string_view text, WriteMode mode) {
  if (path != report_name_) {
    inner_.WriteText(path, text, mode);
    return;
  }
  sink_.Write(text);
}

}  // namespace quorvik
