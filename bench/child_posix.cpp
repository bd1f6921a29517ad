/*
 * Starts child processes with posix_spawn, waits for them and turns the wait status into an exit
 * code, with -1 for a child that did not start or was ended by a signal. RunProgram is
 * RunProgramMeasured with all but the status dropped, while RunSelf lets its child share this
 * process's output. PeakResidentKib reads the calling process's own figure from Linux's /proc.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>

#include <cerrno>
#include <fstream>
#include <string>

#include "bench/child.h"

extern char** environ;

namespace quorvik::bench {

int RunSelf(const std::vector<std::string>& arguments) {
  std::string self = "/proc/self/exe";
  std::vector<char*> argv;
  argv.push_back(self.data());
  std::vector<std::string> copies(arguments);
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// The pointers borrow from texts, which must outlive them unchanged; the closing null ends the
// list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ProgramRun RunProgramMeasured(const std::vector<std::string>& arguments,
                              const ProgramContext& context) {
  std::vector<std::string> copies(arguments);
  std::vector<char*> argv = Pointers(copies);
  std::vector<std::string> variables(context.environment);
  std::vector<char*> envp = Pointers(variables);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const int flags = O_WRONLY | O_CREAT | O_TRUNC;
  posix_spawn_file_actions_addopen(&actions, 1, context.output.c_str(), flags, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, context.errors.c_str(), flags, 0644);
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  // With no variables envp holds just the closing null, which would give the child an empty
  // environment, so environ is passed instead.
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(),
                                   variables.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return run;
  int status = 0;
  struct rusage usage {};
  // wait4 reports the usage of this one child, where getrusage would cover every child waited for
  // so far. A wait broken by a signal is taken up again.
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) return run;
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peak_kib = usage.ru_maxrss;
  return run;
}

int RunProgram(const std::vector<std::string>& arguments) {
  return RunProgramMeasured(arguments).status;
}

std::int64_t PeakResidentKib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      std::int64_t kib = 0;
      status >> kib;
      return kib;
    }
    // Drops the rest of the line, so that the next word read is again a key.
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

}  // namespace quorvik::bench
