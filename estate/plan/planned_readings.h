// The readings of the list and project files a plan made, which the run
// then takes instead of reading each file again: each file in each context
// is read once, and what it met is told when the run reaches it.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "estate/plan/plan_workers.h"
#include "run/readings.h"

namespace quorvik {

class PlannedReadings final : public ReadingsAhead {
 public:
  const ProjectReading* Project(const std::string& file, FileKind kind,
                                const ProjectContext& context) override {
    const auto found =
        projects_.find({file, kind, context.solution_dir, ConfigurationsKey(context)});
    return found == projects_.end() ? nullptr : &found->second;
  }
  const ListReading* List(const std::string& file, FileKind kind,
                          const std::string& configuration) override {
    const auto found = lists_.find({file, kind, {}, configuration});
    return found == lists_.end() ? nullptr : &found->second;
  }

  // The reading of the file in the context, read through input the first
  // time it is asked for.
  const ProjectReading& ReadProject(ReaderInput& input, const std::string& file, FileKind kind,
                                    const ProjectContext& context);
  const ListReading& ReadList(ReaderInput& input, const std::string& file, FileKind kind,
                              const std::string& configuration);

  // What the workers read at once: each file in its context, its reading
  // made and kept.
  struct ProjectRequest {
    std::string file;
    FileKind kind = FileKind::kNone;
    ProjectContext context;
  };
  struct ListRequest {
    std::string file;
    FileKind kind = FileKind::kNone;
    std::string configuration;
  };
  // Reads each request not read yet, on the workers at once, each worker
  // through its own files with the aids given.
  void ReadAll(PlanWorkers& workers, const std::vector<ProjectRequest>& requests,
               const InputAids& aids = {});
  void ReadAll(PlanWorkers& workers, const std::vector<ListRequest>& requests,
               const InputAids& aids = {});

  std::size_t size() const { return projects_.size() + lists_.size(); }

 private:
  // The file as the run names it, its kind, and the context it is read in:
  // its solution's folder and the configurations it counts.
  using Key = std::tuple<std::string, FileKind, std::string, std::string>;
  static std::string ConfigurationsKey(const ProjectContext& context);

  std::map<Key, ProjectReading> projects_;
  std::map<Key, ListReading> lists_;
};

}  // namespace quorvik
