#include "estate/plan/planned_readings.h"

namespace quorvik {

std::string PlannedReadings::ConfigurationsKey(const ProjectContext& context) {
  std::string key = context.configuration;
  for (const std::string& more : context.more_configurations) key += "\n" + more;
  return key;
}

const ProjectReading& PlannedReadings::ReadProject(ReaderInput& input, const std::string& file,
                                                   FileKind kind, const ProjectContext& context) {
  const Key key{file, kind, context.solution_dir, ConfigurationsKey(context)};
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
