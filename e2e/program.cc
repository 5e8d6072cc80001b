// Starts the program under test in its sandbox folder and collects what it printed.
#include "e2e/program.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "gtest/gtest.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// When this test process started: CTest gives each test a time of its own from then.
const Clock::time_point kStarted = Clock::now();

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::optional<std::string> snapshot(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  return read_file(file);
}

}  // namespace

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string ansilove_example(const std::string& name) {
  return read_file(std::string(kAnsiloveExamples) + name);
}

std::string version() {
  return QUORVANE_E2E_VERSION;
}

bool on_win32() {
  return environment("QUORVANE_PLATFORM") == "win32";
}

namespace {

// nobody's home when the tests are root, with the Wine prefix of nobody's own at .wine
// in it (made by e2e/wine_prefix_nobody.sh); empty outside CTest.
fs::path nobody_wine_home() {
  return environment("QUORVANE_WINE_NOBODY_HOME");
}

// What Wine, started as nobody by root, needs to run in nobody's prefix: the same
// settings as e2e/wine_prefix_nobody.sh gives the prefix's wineserver.
std::vector<std::string> nobody_wine_environment() {
  const std::string home = nobody_wine_home().string();
  return {"HOME=" + home, "WINEPREFIX=" + home + "/.wine", "USER=nobody",
          "LOGNAME=nobody"};
}
// Root's own folders, which Wine would otherwise use; without them it keeps its files
// in nobody's home.
const std::vector<std::string> kRootsFolderVariables = {
    "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
    "XDG_RUNTIME_DIR"};

}  // namespace

bool can_run_unprivileged() {
  if (geteuid() != 0 || !on_win32()) return true;
  std::error_code error;
  return !nobody_wine_home().empty() &&
         fs::is_directory(nobody_wine_home() / ".wine", error);
}

bool can_use_small_disk() {
  if (geteuid() == 0) return true;
  if (on_win32()) return false;
  static const bool works = std::system("unshare -rm true >/dev/null 2>&1") == 0;
  return works;
}

namespace {

constexpr uid_t kNobody = 65534;

// As root: hands the sandbox to `nobody`, keeping every mode.
void hand_to_nobody(const fs::path& dir) {
  if (geteuid() != 0) return;
  std::error_code error;
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  [[maybe_unused]] int ignored = lchown(dir.c_str(), kNobody, kNobody);
  for (auto it = fs::recursive_directory_iterator(dir, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    ignored = lchown(it->path().c_str(), kNobody, kNobody);
  }
}

// Removes everything in the folder open as `folder`, however deep: by names relative
// to each folder, opened on the way down, so that no path grows past what a system call
// takes. Folders that fault tests made read-only are opened up first.
void empty_folder(int folder) {
  std::vector<std::string> names;
  if (DIR* listing = fdopendir(dup(folder))) {
    while (dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
  }
  for (const std::string& name : names) {
    struct stat info {};
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      fchmodat(folder, name.c_str(), 0700, 0);
      int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
      if (inner >= 0) {
        empty_folder(inner);
        close(inner);
      }
      unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
      unlinkat(folder, name.c_str(), 0);
    }
  }
}

// Moves every file of `from` into `to`, which must exist.
void move_files(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from))
    fs::rename(entry.path(), to / entry.path().filename());
}

// Copies every file of `from` into `to`, as it is.
void copy_files(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

// For a run without root: makes the text folder a tmpfs inside a mount namespace of the
// run's own, fills it from the stash, runs the program, and copies what the folder then
// holds to `after`.
constexpr const char kSmallDiskScript[] =
    "folder=$1 stash=$2 after=$3 size=$4 read_only=$5; shift 5\n"
    "mount -t tmpfs -o size=$size tmpfs \"$folder\" || exit 125\n"
    "cp -a \"$stash/.\" \"$folder/\" || exit 125\n"
    "[ \"$read_only\" != 1 ] || mount -o remount,ro \"$folder\" || exit 125\n"
    "status=0; \"$@\" || status=$?\n"
    "cp -a \"$folder/.\" \"$after/\" || exit 125\n"
    "exit $status\n";

// For one run, the board's text folder is a small file system (a tmpfs) holding what
// the folder held; afterwards the folder holds what the run left in it. As root the
// tmpfs is mounted here, for every process; otherwise `command` is wrapped to mount it
// in a mount namespace of the run's own.
class SmallTextFolder {
 public:
  SmallTextFolder(const fs::path& box, long bytes, bool read_only,
                  std::vector<std::string>& command)
      : text_(box / "board/text"),
        stash_(box / "stash-text"),
        after_(box / "after-text"),
        mounted_here_(geteuid() == 0) {
    if (!can_use_small_disk()) throw std::logic_error("no small disk can be had here");
    fs::create_directories(stash_);
    fs::create_directories(after_);
    move_files(text_, stash_);
    if (!mounted_here_) {
      command.insert(command.begin(),
                     {"unshare", "-rm", "sh", "-c", kSmallDiskScript, "sh",
                      text_.string(), stash_.string(), after_.string(),
                      std::to_string(bytes), read_only ? "1" : "0"});
      return;
    }
    const std::string size = "size=" + std::to_string(bytes);
    if (mount("tmpfs", text_.c_str(), "tmpfs", 0, size.c_str()) != 0)
      throw std::runtime_error("cannot mount a tmpfs");
    copy_files(stash_, text_);
    if (read_only &&
        mount(nullptr, text_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
      throw std::runtime_error("cannot mount the tmpfs read-only");
  }
  ~SmallTextFolder() {
    if (mounted_here_) {
      copy_files(text_, after_);
      if (umount(text_.c_str()) != 0) ADD_FAILURE() << "cannot unmount the tmpfs";
    }
    copy_files(after_, text_);
    fs::remove_all(stash_);
    fs::remove_all(after_);
  }
  SmallTextFolder(const SmallTextFolder&) = delete;
  SmallTextFolder& operator=(const SmallTextFolder&) = delete;

 private:
  fs::path text_, stash_, after_;
  bool mounted_here_;
};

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
  if (setup.unprivileged && geteuid() == 0) {
    if (setgroups(setup.groups.size(), setup.groups.data()) != 0 ||
        setgid(kNobody) != 0 || setuid(kNobody) != 0)
      _exit(126);
  }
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
  const std::string test_seconds = environment("QUORVANE_E2E_TEST_SECONDS");
  *by_test_time = false;
  if (test_seconds.empty()) return own;
  // Room for the cleaning up, and for the test's other runs to fail quickly.
  const Clock::time_point test =
      kStarted + std::chrono::seconds(std::stoi(test_seconds)) - std::chrono::seconds(20);
  *by_test_time = test < own;
  return std::min(own, test);
}

// Waits for the child until `deadline`, then kills it; gives its exit status.
int wait_for(pid_t child, Clock::time_point deadline, bool by_test_time) {
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(-child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << (by_test_time
                            ? "the program was still running when the test's time ran out"
                            : "the program did not end within the time limit");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// A file of the e2e folder for what the program prints.
int output_file(std::string& name, const char* kind) {
  name = (fs::path(environment("QUORVANE_E2E_TMP").empty()
                       ? fs::temp_directory_path()
                       : fs::path(environment("QUORVANE_E2E_TMP"))) /
          (std::string("quorvane-") + kind + "-XXXXXX"))
             .string();
  int fd = mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  return fd;
}

// The files the run must leave as they were, as they were before it.
struct Snapshots {
  Snapshots(const fs::path& box)
      : users(box / "board/data/users.dat"),
        config(box / "config.cfg"),
        users_before(snapshot(users)),
        config_before(snapshot(config)) {}
  fs::path users, config;
  std::optional<std::string> users_before, config_before;
};

// What every run is checked for afterwards: Wine started, and users.dat and config.cfg
// are as they were.
void check_after_run(const Snapshots& files, const RunResult& result,
                     const RunOptions& options) {
  if (on_win32() && result.err.find("wine client error") != std::string::npos)
    ADD_FAILURE() << "Wine could not start the program: " << result.err;
  const std::optional<std::string> users_after = snapshot(files.users);
  if (files.users_before && !(options.users_may_vanish && !users_after)) {
    EXPECT_EQ(users_after, files.users_before) << "users.dat changed";
  }
  if (files.config_before && !options.config_may_change) {
    EXPECT_EQ(snapshot(files.config), files.config_before) << "config.cfg changed";
  }
}

}  // namespace

std::string test_name(const std::string& words) {
  std::string name;
  bool upper = true;
  for (char c : words) {
    const bool alnum = std::isalnum(static_cast<unsigned char>(c));
    if (alnum) name += upper ? static_cast<char>(std::toupper(c)) : c;
    upper = !alnum;
  }
  return name;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * times);
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::string console(const std::string& text) {
  if (!on_win32()) return text;
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string banner() {
  return console("Quorvane v" + version() + " <" + (on_win32() ? "Win32" : "Linux") +
                 "> Top users for your board, by the Quorvane team\n"
                 "- For Mystic BBS 1.07.03 - \n\n");
}

std::string pause_text() {
  return on_win32() ? "Press any key to continue... "
                    : "Press any key to continue . . . ";
}

std::string stopped_with(const std::string& message) {
  return console(message + "\n") + pause_text();
}

std::string users_unreadable(const std::string& users_name) {
  return "Unable to read/open Users.dat!\n " + users_name;
}

std::string completed_output() {
  return banner() + console("Program Completed!\n");
}

std::string tokens_left_line(const std::string& template_name, int count,
                             const std::string& screen_name, int chunk_size) {
  return console("Warning: " + template_name + " leaves " + std::to_string(count) +
                 (count == 1 ? " token" : " tokens") + " on text" +
                 (on_win32() ? "\\" : "/") + screen_name +
                 (chunk_size < 1 ? std::string(" with the whole template as one chunk")
                                 : " at chunk size " + std::to_string(chunk_size)) +
                 " (quorvane-check " + template_name + " shows which)\n");
}

// Under QUORVANE_E2E_TMP when CTest runs the suite: one folder for all its sandboxes,
// which a cleanup test removes whatever became of the tests.
Sandbox::Sandbox() {
  const std::string root = environment("QUORVANE_E2E_TMP");
  const fs::path parent = root.empty() ? fs::temp_directory_path() : fs::path(root);
  fs::create_directories(parent);
  std::string pattern = (parent / "quorvane-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Sandbox::~Sandbox() {
  int folder = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (folder >= 0) {
    empty_folder(folder);
    close(folder);
  }
  rmdir(dir_.c_str());
}

void Sandbox::write(const std::string& name, const std::string& bytes) {
  fs::path file = dir_ / name;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Sandbox::read(const std::string& name) const {
  return read_file(dir_ / name);
}

bool Sandbox::exists(const std::string& name) const {
  std::error_code error;
  return fs::exists(fs::symlink_status(dir_ / name, error));
}

void Sandbox::make_folder(const std::string& name) {
  fs::create_directories(dir_ / name);
}

void Sandbox::make_board(const std::vector<UserFields>& users, bool text_folder) {
  write("board/data/users.dat", users_file_bytes(users));
  if (text_folder) make_folder("board/text");
}

void Sandbox::standard_board(const Board& board) {
  if (board.users_file) write("board/data/users.dat", users_file_bytes(board.users));
  if (board.text_folder) make_folder("board/text");
  if (board.config) write_config(board.topud, board.toppc);
  write("topud.ans", board.topud_template);
  write("toppc.ans", board.toppc_template);
}

std::string Sandbox::path_setting(const std::string& folder) const {
  return folder + (on_win32() ? "\\" : "/");
}

void Sandbox::write_config(int topud, int toppc) {
  write("config.cfg", "# test board\r\nSet PATH \"" + path_setting("board") +
                          "\"\r\nSet TOPUD \"" + std::to_string(topud) +
                          "\"\r\nSet TOPPC \"" + std::to_string(toppc) + "\"\r\n");
}

void Sandbox::write_unreadable_config(bool as_folder) {
  if (as_folder) {
    make_folder("config.cfg");
  } else {
    write_config(66, 70);
    fs::permissions(dir_ / "config.cfg", fs::perms::none);
  }
}

namespace {

// A name as the Windows build writes it: backslashes between its parts.
std::string with_backslashes(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

}  // namespace

std::string wine_name(const std::string& host_name) {
  return with_backslashes("Z:" + host_name);
}

std::string Sandbox::program_name(const std::string& name) const {
  if (!on_win32()) return (dir_ / name).string();
  return wine_name((dir_ / name).string());
}

std::string Sandbox::board_name(const std::string& relative) const {
  const std::string name = path_setting("board") + relative;
  return on_win32() ? with_backslashes(name) : name;
}

RunResult Sandbox::run(const std::vector<std::string>& arguments,
                       const RunOptions& options) {
  RunResult result = run_program("QUORVANE_PROGRAM", arguments, options);
  if (!on_win32()) {
    EXPECT_EQ(result.err, "") << "nothing goes to standard error";
  }
  return result;
}

RunResult Sandbox::run_check(const std::vector<std::string>& arguments,
                             const RunOptions& options) {
  return run_program("QUORVANE_CHECK_PROGRAM", arguments, options);
}

std::vector<std::string> Sandbox::command(const char* program_variable,
                                          const std::vector<std::string>& arguments) {
  const std::string program = environment(program_variable);
  if (program.empty())
    throw std::runtime_error(std::string(program_variable) + " is not set");
  std::vector<std::string> command;
  if (on_win32()) command.push_back("wine");
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

RunResult Sandbox::run_program(const char* program_variable,
                               const std::vector<std::string>& arguments,
                               const RunOptions& options) {
  const Snapshots files(dir_);
  ChildSetup setup{
      .dir = dir_.string(),
      .folder = folder_names(options.folder),
      .vanished_folder = options.vanished_folder,
      .file_size_limit = options.file_size_limit >= 0
                             ? options.file_size_limit
                             : default_file_size_limit(dir_ / options.folder),
      .memory_limit = options.memory_limit,
      .closed_stdout = options.closed_stdout,
      .closed_stdin = options.closed_stdin,
      .environment = options.environment,
      .unset_environment = {},
      .unprivileged = options.unprivileged,
      .groups = std::vector<gid_t>(options.groups.begin(), options.groups.end()),
      .command = Sandbox::command(program_variable, arguments),
  };
  if (!options.program_folder.empty()) {
    std::string& program = setup.command[on_win32() ? 1 : 0];
    const fs::path copy = dir_ / options.program_folder / fs::path(program).filename();
    fs::create_directories(copy.parent_path());
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    program = copy.string();
  }
  if (options.preload != nullptr) {
    setup.environment.push_back(std::string("LD_PRELOAD=") + options.preload);
    setup.environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  }
  if (options.path_variable != nullptr)
    setup.environment.push_back(std::string("PATH=") + options.path_variable);
  if (options.unprivileged) {
    if (!can_run_unprivileged())
      throw std::logic_error(
          "a run as nobody under Wine, as root, needs nobody's Wine prefix: run the test "
          "through CTest, whose test wine_prefix_nobody makes it");
    if (!options.keep_owners) hand_to_nobody(dir_);
    if (geteuid() == 0 && on_win32()) {
      const std::vector<std::string> nobodys = nobody_wine_environment();
      setup.environment.insert(setup.environment.begin(), nobodys.begin(), nobodys.end());
      setup.unset_environment = kRootsFolderVariables;
    }
  }
  std::string out_name, err_name;
  setup.out_fd = output_file(out_name, "out");
  setup.err_fd = output_file(err_name, "err");

  RunResult result;
  {
    std::optional<SmallTextFolder> small_text;
    if (options.text_folder_bytes > 0)
      small_text.emplace(dir_, options.text_folder_bytes, options.text_folder_read_only,
                         setup.command);
    bool by_test_time = false;
    const Clock::time_point deadline =
        run_deadline(options.time_limit_seconds, &by_test_time);
    pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) start_program(setup);
    setpgid(child, child);
    result.exit_status = wait_for(child, deadline, by_test_time);
  }
  close(setup.out_fd);
  close(setup.err_fd);
  result.out = read_file(out_name);
  result.err = read_file(err_name);
  unlink(out_name.c_str());
  unlink(err_name.c_str());
  check_after_run(files, result, options);
  return result;
}

Terminal::Terminal(const Sandbox& box, const std::vector<std::string>& command,
                   const std::vector<std::string>& environment, bool raw_output,
                   int least_read) {
  termios settings{};
  cfmakeraw(&settings);
  if (!raw_output) {
    // A terminal as a login gives it: lines, echo, LF shown as CR LF.
    settings.c_iflag = ICRNL | IXON;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    settings.c_cflag = CS8 | CREAD;
    settings.c_cc[VMIN] = static_cast<cc_t>(least_read);
    settings.c_cc[VINTR] = 3;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VERASE] = 127;
  }
  winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
  std::vector<std::string> words = command;
  if (openpty(&master_, &slave_, nullptr, &settings, &size) != 0)
    throw std::runtime_error("openpty failed");
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    close(master_);
    if (login_tty(slave_) != 0) _exit(126);
    if (chdir(box.dir().c_str()) != 0) _exit(126);
    for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
}

Terminal::~Terminal() {
  if (!ended_) {
    kill(child_, SIGKILL);
    waitpid(child_, &status_, 0);
  }
  close(master_);
  close(slave_);
}

termios Terminal::mode() const {
  termios settings{};
  if (tcgetattr(slave_, &settings) != 0) ADD_FAILURE() << "the terminal's mode is gone";
  return settings;
}

void Terminal::read_available(int milliseconds) {
  pollfd wait{master_, POLLIN, 0};
  if (poll(&wait, 1, milliseconds) <= 0) return;
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got > 0) screen_.append(buffer, static_cast<std::size_t>(got));
}

std::string Terminal::read_until(const std::string& text, double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (screen_.find(text) == std::string::npos && Clock::now() < deadline) {
    read_available(50);
  }
  return screen_;
}

void Terminal::type(const std::string& keys) {
  [[maybe_unused]] ssize_t put = write(master_, keys.data(), keys.size());
}

bool Terminal::running() {
  if (ended_) return false;
  if (waitpid(child_, &status_, WNOHANG) == child_) ended_ = true;
  return !ended_;
}

int Terminal::finish(double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (running() && Clock::now() < deadline) read_available(50);
  if (running()) return -1;
  // What the program wrote just before it ended.
  for (int i = 0; i < 20; ++i) read_available(10);
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

}  // namespace quorvane::e2e
