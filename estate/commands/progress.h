// Told how far a run over an estate has come.
#pragma once

#include <cstdint>

namespace quorvik {

struct ProgressCounts {
  std::int64_t projects_done = 0;
  std::int64_t projects = 0;
  std::int64_t modules_done = 0;
  std::int64_t modules = 0;
};

class ProgressListener {
 public:
  virtual void Update(const ProgressCounts& counts) = 0;
  // The run has ended: whatever was shown goes.
  virtual void Finish() = 0;

 protected:
  ~ProgressListener() = default;
};

}  // namespace quorvik
