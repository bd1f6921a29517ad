/*
 * Answers a reader's questions from its ReaderInput and appends what the user is to hear of to the
 * log, in call order and with repeats kept.
 */
#include "projects/reading.h"

namespace quorvik {

bool Reading::Excluded(const std::string& path) {
  std::optional<std::string> pattern = input_.ExcludedBy(path);
  if (!pattern) return false;
  log_.events.push_back({ReadEvent::Kind::kExcluded, path, 0, std::move(*pattern)});
  return true;
}

bool Reading::FileFound(const std::string& path) {
  // Exclusion is asked first, so an excluded file logs that one event and is not also reported
  // missing.
  if (Excluded(path)) return false;
  if (input_.FileExists(path)) return true;
  log_.events.push_back({ReadEvent::Kind::kFileMissing, path});
  return false;
}

bool Reading::FolderFound(const std::string& path) {
  if (input_.FolderExists(path)) return true;
  log_.events.push_back({ReadEvent::Kind::kFolderMissing, path});
  return false;
}

void Reading::Unresolved(const std::string& entry) {
  log_.events.push_back({ReadEvent::Kind::kUnresolved, entry});
}

void Reading::TooLong(const std::string& file, std::int64_t line) {
  log_.events.push_back({ReadEvent::Kind::kTooLong, file, line});
}

}  // namespace quorvik
