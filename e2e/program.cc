// Starts the program under test in its sandbox folder and collects what it printed.
#include "e2e/program.h"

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

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<std::string> snapshot(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  return read_file(file);
}

}  // namespace

bool on_win32() {
  return environment("QUORVANE_PLATFORM") == "win32";
}

bool can_run_unprivileged() {
  return geteuid() != 0 || !on_win32();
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

// In the child, before exec: gives up root for `nobody`.
void become_nobody() {
  if (geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
    _exit(126);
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
    "folder=$1 stash=$2 after=$3 size=$4; shift 4\n"
    "mount -t tmpfs -o size=$size tmpfs \"$folder\" || exit 125\n"
    "cp -a \"$stash/.\" \"$folder/\" || exit 125\n"
    "status=0; \"$@\" || status=$?\n"
    "cp -a \"$folder/.\" \"$after/\" || exit 125\n"
    "exit $status\n";
}  // namespace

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
  return console(std::string("Quorvane v1.02 <") + (on_win32() ? "Win32" : "Linux") +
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

Sandbox::Sandbox() {
  std::string pattern = (fs::temp_directory_path() / "quorvane-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Sandbox::~Sandbox() {
  std::error_code error;
  // Undo what fault tests may have made read-only before removing the folder.
  for (auto it = fs::recursive_directory_iterator(dir_, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::remove_all(dir_, error);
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
  const fs::path users = dir_ / "board/data/users.dat";
  const fs::path config = dir_ / "config.cfg";
  const std::optional<std::string> users_before = snapshot(users);
  const std::optional<std::string> config_before = snapshot(config);

  std::vector<std::string> command = Sandbox::command(program_variable, arguments);
  if (options.unprivileged) {
    if (!can_run_unprivileged())
      throw std::logic_error("a test ran unprivileged where it cannot");
    hand_to_nobody(dir_);
  }

  // A small file system as the text folder: its files wait in a stash meanwhile.
  const fs::path text = dir_ / "board/text";
  const fs::path stash = dir_ / "stash-text", after = dir_ / "after-text";
  const bool small_disk = options.small_text_folder > 0;
  const bool namespaced = small_disk && geteuid() != 0;
  if (small_disk) {
    if (!can_use_small_disk()) throw std::logic_error("no small disk can be had here");
    fs::create_directories(stash);
    fs::create_directories(after);
    move_files(text, stash);
    if (namespaced) {
      command.insert(
          command.begin(),
          {"unshare", "-rm", "sh", "-c", kSmallDiskScript, "sh", text.string(),
           stash.string(), after.string(), std::to_string(options.small_text_folder)});
    } else {
      const std::string size = "size=" + std::to_string(options.small_text_folder);
      if (mount("tmpfs", text.c_str(), "tmpfs", 0, size.c_str()) != 0)
        throw std::runtime_error("cannot mount a tmpfs");
      copy_files(stash, text);
    }
  }

  char out_name[] = "/tmp/quorvane-out-XXXXXX";
  char err_name[] = "/tmp/quorvane-err-XXXXXX";
  int out_fd = mkstemp(out_name);
  int err_fd = mkstemp(err_name);

  pid_t child = fork();
  if (child == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(126);
    if (options.vanished_folder) {
      if (mkdir("vanished", 0755) != 0 || chdir("vanished") != 0 ||
          rmdir("../vanished") != 0)
        _exit(126);
    }
    if (options.file_size_limit >= 0) {
      // Writing past the limit then fails with an error instead of ending the process.
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                   static_cast<rlim_t>(options.file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.memory_limit >= 0) {
      rlimit limit{static_cast<rlim_t>(options.memory_limit),
                   static_cast<rlim_t>(options.memory_limit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    if (options.closed_stdout) {
      int ends[2];
      if (pipe(ends) != 0) _exit(126);
      close(ends[0]);
      dup2(ends[1], 1);
    } else {
      dup2(out_fd, 1);
    }
    dup2(err_fd, 2);
    if (options.preload != nullptr) {
      setenv("LD_PRELOAD", options.preload, 1);
      setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    }
    if (options.path_variable != nullptr) setenv("PATH", options.path_variable, 1);
    if (options.unprivileged) become_nobody();
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  RunResult result;
  int status = 0;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.time_limit_seconds);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "the program did not end within the time limit";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.exit_status = 128 + WTERMSIG(status);
  if (small_disk) {
    // The folder's files as the run left them, back in the plain folder.
    if (!namespaced) {
      copy_files(text, after);
      if (umount(text.c_str()) != 0) ADD_FAILURE() << "cannot unmount the tmpfs";
    }
    copy_files(after, text);
    fs::remove_all(stash);
    fs::remove_all(after);
  }
  close(out_fd);
  close(err_fd);
  result.out = read_file(out_name);
  result.err = read_file(err_name);
  unlink(out_name);
  unlink(err_name);
  if (on_win32() && result.err.find("wine client error") != std::string::npos)
    ADD_FAILURE() << "Wine could not start the program: " << result.err;

  // A shim may remove users.dat on purpose; nothing else may change it.
  if (users_before && (options.preload == nullptr || snapshot(users))) {
    EXPECT_EQ(snapshot(users), users_before) << "users.dat changed";
  }
  if (config_before) {
    EXPECT_EQ(snapshot(config), config_before) << "config.cfg changed";
  }
  return result;
}

Terminal::Terminal(const Sandbox& box, const std::vector<std::string>& command,
                   const std::vector<std::string>& environment, bool raw_output) {
  termios settings{};
  cfmakeraw(&settings);
  if (!raw_output) {
    // A terminal as a login gives it: lines, echo, LF shown as CR LF.
    settings.c_iflag = ICRNL | IXON;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    settings.c_cflag = CS8 | CREAD;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VINTR] = 3;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VERASE] = 127;
  }
  winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
  std::vector<std::string> words = command;
  child_ = forkpty(&master_, nullptr, &settings, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  if (child_ == 0) {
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
}

void Terminal::read_available(int milliseconds) {
  pollfd wait{master_, POLLIN, 0};
  if (poll(&wait, 1, milliseconds) <= 0) return;
  char buffer[4096];
  // Once the program has ended and its output is read, the terminal reports an error.
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got > 0) screen_.append(buffer, static_cast<std::size_t>(got));
}

std::string Terminal::read_until(const std::string& text, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (screen_.find(text) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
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
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (running() && std::chrono::steady_clock::now() < deadline) read_available(50);
  if (running()) return -1;
  // What the program wrote just before it ended.
  for (int i = 0; i < 20; ++i) read_available(10);
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

}  // namespace quorvane::e2e
