// Starts a built program in a sandbox's folder and collects what it printed.
#include "e2e/launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

#include "e2e/accounts.h"
#include "e2e/build.h"
#include "e2e/cases.h"
#include "e2e/small_disk.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// When this test process started: CTest gives each test a time of its own from then.
const Clock::time_point kStarted = Clock::now();

// What the child does between fork and exec, all worked out before the fork.
struct ChildSetup {
  std::string dir;
  std::vector<std::string> folder;  // entered one name at a time
  bool vanished_folder = false;
  long file_size_limit = -1;
  long memory_limit = -1;
  int out_fd = -1, err_fd = -1;
  bool closed_stdout = false;
  bool closed_stdin = false;
  std::vector<std::string> environment;        // NAME=VALUE
  std::vector<std::string> unset_environment;  // names
  bool unprivileged = false;
  std::vector<gid_t> groups;
  std::vector<std::string> command;
};

void set_limit(int resource, long bytes) {
  rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(resource, &limit);
}

// In the child: enters the folder, takes the limits, the console and the environment,
// gives up root where asked, and becomes the program.
[[noreturn]] void start_program(ChildSetup& setup) {
  // A group of its own, so that a run that hangs is stopped with all it started.
  setpgid(0, 0);
  if (chdir(setup.dir.c_str()) != 0) _exit(126);
  for (const std::string& name : setup.folder) {
    if (chdir(name.c_str()) != 0) _exit(126);
  }
  if (setup.vanished_folder) {
    if (mkdir("vanished", 0755) != 0 || chdir("vanished") != 0 ||
        rmdir("../vanished") != 0)
      _exit(126);
  }
  // SIGXFSZ stays as a shell leaves it: the program itself must keep a write past the
  // limit from ending it.
  signal(SIGXFSZ, SIG_DFL);
  set_limit(RLIMIT_FSIZE, setup.file_size_limit);
  if (setup.memory_limit >= 0) set_limit(RLIMIT_AS, setup.memory_limit);
  if (setup.closed_stdin) {
    close(0);
  } else {
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
  }
  if (setup.closed_stdout) {
    int ends[2];
    if (pipe(ends) != 0) _exit(126);
    close(ends[0]);
    dup2(ends[1], 1);
  } else {
    dup2(setup.out_fd, 1);
  }
  dup2(setup.err_fd, 2);
  for (const std::string& name : setup.unset_environment) unsetenv(name.c_str());
  for (std::string& entry : setup.environment) putenv(entry.data());
  if (setup.unprivileged && geteuid() == 0 && !become_nobody(setup.groups)) _exit(126);
  std::vector<char*> argv;
  for (std::string& word : setup.command) argv.push_back(word.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// The names of a relative folder, one by one.
std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& name : fs::path(folder)) {
    if (!name.empty()) names.push_back(name.string());
  }
  return names;
}

// Eight times the largest template in the folder (a four-character token may become a
// name of 30), and 8 MB more: room for every screen and printout a test makes, while a
// runaway write stops there.
long default_file_size_limit(const fs::path& folder) {
  std::uintmax_t largest = 0;
  std::error_code error;
  for (auto it = fs::directory_iterator(folder, error);
       !error && it != fs::directory_iterator(); it.increment(error)) {
    if (it->path().extension() == ".ans" && it->is_regular_file(error))
      largest = std::max(largest, it->file_size(error));
  }
  return static_cast<long>(8 * largest) + (8L << 20);
}

// The latest a run may end: its own time limit, and before the time CTest gives the
// whole test (QUORVANE_E2E_TEST_SECONDS), so that a hang is stopped here, where the
// sandbox is still cleaned up, rather than by CTest.
Clock::time_point run_deadline(int time_limit_seconds, bool* by_test_time) {
  const Clock::time_point own = Clock::now() + std::chrono::seconds(time_limit_seconds);
  const std::string test_seconds = environment_variable("QUORVANE_E2E_TEST_SECONDS");
  *by_test_time = false;
  if (test_seconds.empty()) return own;
  // Room for the cleaning up, and for the test's other runs to fail quickly.
  const Clock::time_point test =
      kStarted + std::chrono::seconds(std::stoi(test_seconds)) - std::chrono::seconds(20);
  *by_test_time = test < own;
  return std::min(own, test);
}

// Waits for the child until `deadline`, then kills it; gives its exit status. A child
// still running at `kill_at` is killed there, as the test asked.
int wait_for(pid_t child, Clock::time_point deadline, bool by_test_time,
             std::optional<Clock::time_point> kill_at) {
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (kill_at && Clock::now() >= *kill_at) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    if (Clock::now() > deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << (by_test_time
                            ? "the program was still running when the test's time ran out"
                            : "the program did not end within the time limit");
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(kill_at ? 200 : 5000));
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// A file of the e2e folder for what the program prints.
int output_file(std::string& name, const char* kind) {
  name = (scratch_folder() / (std::string("quorvane-") + kind + "-XXXXXX")).string();
  int fd = mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  return fd;
}

}  // namespace

std::vector<std::string> program_command(const char* program_variable,
                                         const std::vector<std::string>& arguments) {
  const std::string program = environment_variable(program_variable);
  if (program.empty())
    throw std::runtime_error(std::string(program_variable) + " is not set");
  std::vector<std::string> command;
  if (on_win32()) command.push_back("wine");
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

RunResult launch(const fs::path& box, const char* program_variable,
                 const std::vector<std::string>& arguments, const RunOptions& options) {
  ChildSetup setup{
      .dir = box.string(),
      .folder = folder_names(options.folder),
      .vanished_folder = options.vanished_folder,
      .file_size_limit = options.file_size_limit >= 0
                             ? options.file_size_limit
                             : default_file_size_limit(box / options.folder),
      .memory_limit = options.memory_limit,
      .closed_stdout = options.closed_stdout,
      .closed_stdin = options.closed_stdin,
      .environment = options.environment,
      .unset_environment = {},
      .unprivileged = options.unprivileged,
      .groups = std::vector<gid_t>(options.groups.begin(), options.groups.end()),
      .command = program_command(program_variable, arguments),
  };
  if (!options.program_folder.empty()) {
    std::string& program = setup.command[on_win32() ? 1 : 0];
    const fs::path copy = box / options.program_folder / fs::path(program).filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    program = copy.string();
  }
  std::string preload = options.preload != nullptr ? options.preload : "";
  if (!options.date.empty()) {
    // The loader puts the folder of each process's architecture for $LIB: Wine's
    // 32-bit loader gets the i386 shim, the shell and the native program theirs.
    preload = std::string(QUORVANE_CLOCK_SHIM_DIR) + "/$LIB/libquorvane_clock.so" +
              (preload.empty() ? "" : " " + preload);
    setup.environment.push_back("QUORVANE_E2E_CLOCK=" + options.date);
    setup.environment.push_back("TZ=" + options.time_zone);
  }
  if (!preload.empty()) {
    setup.environment.push_back("LD_PRELOAD=" + preload);
    setup.environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
  if (!options.strace.empty()) {
    std::vector<std::string> traced = {"strace", "-f", "-qq", "-o", "/dev/null"};
    traced.insert(traced.end(), options.strace.begin(), options.strace.end());
    traced.push_back("--");
    setup.command.insert(setup.command.begin(), traced.begin(), traced.end());
    // LeakSanitizer cannot work under ptrace.
    setup.environment.push_back("ASAN_OPTIONS=detect_leaks=0");
  }
  if (options.path_variable != nullptr)
    setup.environment.push_back(std::string("PATH=") + options.path_variable);
  if (options.unprivileged) {
    if (!can_run_unprivileged())
      throw std::logic_error(
          "a run as nobody under Wine, as root, needs nobody's Wine prefix: run the test "
          "through CTest, whose test wine_prefix_nobody makes it");
    if (!options.keep_owners) hand_to_nobody(box);
    if (geteuid() == 0 && on_win32()) {
      const std::vector<std::string> nobodys = nobody_wine_environment();
      setup.environment.insert(setup.environment.begin(), nobodys.begin(), nobodys.end());
      setup.unset_environment = roots_folder_variables();
    }
  }
  std::string out_name, err_name;
  setup.out_fd = output_file(out_name, "out");
  setup.err_fd = output_file(err_name, "err");

  RunResult result;
  {
    std::optional<SmallTextFolder> small_text;
    if (options.text_folder_bytes > 0)
      small_text.emplace(box, options.small_folder, options.text_folder_bytes,
                         options.text_folder_read_only, options.small_folder_full,
                         setup.command);
    bool by_test_time = false;
    const Clock::time_point deadline =
        run_deadline(options.time_limit_seconds, &by_test_time);
    std::optional<Clock::time_point> kill_at;
    if (options.kill_after_milliseconds >= 0)
      kill_at = Clock::now() + std::chrono::milliseconds(options.kill_after_milliseconds);
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) start_program(setup);
    setpgid(child, child);
    result.exit_status = wait_for(child, deadline, by_test_time, kill_at);
  }
  close(setup.out_fd);
  close(setup.err_fd);
  result.out = read_file(out_name);
  result.err = read_file(err_name);
  unlink(out_name.c_str());
  unlink(err_name.c_str());
  return result;
}

}  // namespace quorvane::e2e
