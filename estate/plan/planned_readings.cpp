#include "estate/plan/planned_readings.h"

namespace quorvik {

const ProjectReading& PlannedReadings::ReadProject(ReaderInput& input, const std::string& file,
                                                   FileKind kind, const ProjectContext& context) {
  const Key key{file, kind, context.solution_dir, context.configuration};
  const auto found = projects_.find(key);
  if (found != projects_.end()) return found->second;
  return projects_.emplace(key, ReadProjectFile(*RowOfKind(kind), input, file, context))
      .first->second;
}

const ListReading& PlannedReadings::ReadList(ReaderInput& input, const std::string& file,
                                             FileKind kind, const std::string& configuration) {
  const Key key{file, kind, {}, configuration};
  const auto found = lists_.find(key);
  if (found != lists_.end()) return found->second;
  return lists_.emplace(key, ReadListFile(*RowOfKind(kind), input, file, configuration))
      .first->second;
}

}  // namespace quorvik
