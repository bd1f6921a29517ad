/*
 * Keeps the readings of project and list files in two maps, so that a later request with the same
 * key gets the stored one. ReadProject and ReadList read a single file when its key is new.
 * ReadAll first picks out the unread requests, has the workers read them into separate slots, and
 * then stores the results on the calling thread. The maps have no lock, so the tasks must not
 * touch them.
 */
#include "estate/plan/planned_readings.h"

#include <set>

namespace quorvik {

// Configuration Debug with Release as one more gives "Debug", a line break, "Release"; the same
// two in the other order give another key.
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
  // The file is read before the entry is made. A map does not move its entries, so the reference
  // returned stays good as more are added.
  return projects_.emplace(key, ReadProjectFile(*RowOfKind(kind), input, file, context))
      .first->second;
}

const ListReading& PlannedReadings::ReadList(ReaderInput& input, const std::string& file,
                                             FileKind kind, const std::string& configuration) {
  // A list has no solution folder, so that part of the key stays empty.
  const Key key{file, kind, {}, configuration};
  const auto found = lists_.find(key);
  if (found != lists_.end()) return found->second;
  return lists_.emplace(key, ReadListFile(*RowOfKind(kind), input, file, configuration))
      .first->second;
}

void PlannedReadings::ReadAll(PlanWorkers& workers, const std::vector<ProjectRequest>& requests,
                              const InputAids& aids) {
  // Pointers into requests, which stays unchanged for the whole call.
  std::vector<const ProjectRequest*> unread;
  std::set<Key> asked;
  for (const ProjectRequest& request : requests) {
    Key key{request.file, request.kind, request.context.solution_dir,
            request.context.configuration};
    // The count comes first because the insert moves the key away. A request repeated in the same
    // call fails the insert and is not read twice.
    if (projects_.count(key) == 0 && asked.insert(std::move(key)).second) {
      unread.push_back(&request);
    }
  }
  // One slot for each task, made beforehand: every worker writes to its own element and needs no
  // lock.
  std::vector<ProjectReading> read(unread.size());
  workers.ForEach(unread.size(), [&](std::size_t at, PlanWorkers::Tools tools) {
    FileSystemInput input(tools.files, aids);
    read[at] =
        ReadProjectFile(*RowOfKind(unread[at]->kind), input, unread[at]->file, unread[at]->context);
  });
  for (std::size_t at = 0; at < unread.size(); ++at) {
    const ProjectRequest& request = *unread[at];
    projects_.emplace(Key{request.file, request.kind, request.context.solution_dir,
                          request.context.configuration},
                      std::move(read[at]));
  }
}

void PlannedReadings::ReadAll(PlanWorkers& workers, const std::vector<ListRequest>& requests,
                              const InputAids& aids) {
  std::vector<const ListRequest*> unread;
  std::set<Key> asked;
  for (const ListRequest& request : requests) {
    // If A is already kept, the requests A, B, B leave one B to read.
    Key key{request.file, request.kind, {}, request.configuration};
    if (lists_.count(key) == 0 && asked.insert(std::move(key)).second) unread.push_back(&request);
  }
  std::vector<ListReading> read(unread.size());
  workers.ForEach(unread.size(), [&](std::size_t at, PlanWorkers::Tools tools) {
    FileSystemInput input(tools.files, aids);
    read[at] = ReadListFile(*RowOfKind(unread[at]->kind), input, unread[at]->file,
                            unread[at]->configuration);
  });
  for (std::size_t at = 0; at < unread.size(); ++at) {
    const ListRequest& request = *unread[at];
    // The key is built anew, since the first was moved into asked.
    lists_.emplace(Key{request.file, request.kind, {}, request.configuration}, std::move(read[at]));
  }
}

}  // namespace quorvik
