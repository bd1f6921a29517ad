// Told of what a run counts, for callers that want the counts as data and
// not only as the report's text. The runs call it when the platform names
// one; the window names none.
#pragma once

#include <cstdint>
#include <string>

#include "count/module_tally.h"

namespace quorvik {

class RunObserver {
 public:
  // A project or make file is about to be read, named as the run names it.
  virtual void ProjectStarted(const std::string& project_file) = 0;
  // A module or source file is about to be counted.
  virtual void ModuleStarted(const std::string& module_file) = 0;
  // Its count has ended (or failed, which the run error path has told):
  // the tally holds what was counted.
  virtual void ModuleFinished(const ModuleTally& tally) = 0;
  // The project's modules are done; project_total is their sum.
  virtual void ProjectFinished(const std::string& project_file, std::int64_t project_total) = 0;

 protected:
  ~RunObserver() = default;
};

}  // namespace quorvik
