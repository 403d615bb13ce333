/*
 * Runs the external oggenc program as a child process, waits until it ends and turns its exit
 * status into 1, or 0 with a message.
 */
#include "tools/samplegen/lib/oggenc.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

int EncodeOgg(const std::string& wavPath, const std::string& oggPath, std::string* lpError) {
  const std::string serial = std::to_string(OGG_SERIAL);
  std::vector<std::string> args = {"oggenc", "-Q", "-q", "2", "--serial", serial, "-o", oggPath, wavPath};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    *lpError = "cannot start oggenc";
    return 0;
  }
  if (pid == 0) {
    execvp(argv[0], argv.data());
    // Reached when execvp fails; _exit leaves without running the exit handlers copied from the
    // parent, and the parent tests for this 127.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) {
    *lpError = "oggenc did not finish";
    return 0;
  }
  int code = WEXITSTATUS(status);
  if (code == 127) {
    *lpError = "oggenc was not found (scripts/setup installs vorbis-tools)";
    return 0;
  }
  if (code != 0) {
    *lpError = "oggenc failed with code " + std::to_string(code);
    return 0;
  }
  return 1;
}
