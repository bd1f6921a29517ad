// The readings of the list and project files a plan made, which the run
// then takes instead of reading each file again: each file in each context
// is read once, and what it met is told when the run reaches it.
#pragma once

#include <map>
#include <string>
#include <tuple>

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
