// The preview's temporary folder and program start on POSIX.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "check/process.h"

namespace quorvane {

std::optional<std::string> make_private_folder() {
  const char* base = std::getenv("TMPDIR");
  // mkdtemp overwrites the X's in this buffer, so afterwards `pattern` holds the real name of the
  // folder, made with mode 0700.
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quorvane-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return pattern;
}

void remove_private_folder(const std::string& folder,
                           const std::vector<std::string>& names) {
  for (const std::string& name : names) unlink((folder + '/' + name).c_str());
  // rmdir takes only an empty folder: a file left out of `names` keeps the folder standing.
  rmdir(folder.c_str());
}

int run_program(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers borrow the text of `arguments`, which must stay unchanged until the spawn
  // returns.
  for (const std::string& word : arguments)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    return kProgramNotFound;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return kProgramNotFound;
  // The shell's way of telling that the program was not found.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return kProgramNotFound;
  // A program ended by a signal has no exit status: signal 9 gives 128 + 9 = 137, as in a shell.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace quorvane
