#pragma once
// Runs a shell command (the game binary, mostly) and keeps what it printed, stdout and stderr
// together when the command sends 2>&1, with its exit code; the one copy the end-to-end tests share.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace crash::test {

struct CommandRun {
  int ExitCode = -1;  // -1 when the command could not start or did not exit normally
  std::string Output;
};

inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.Output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace crash::test
