// The run sequence and config.cfg, seen from outside: console, exit status, files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "e2e/held_open.h"
#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// A program folder with both templates and a board with one user.
Board alice_board(bool with_config = true) {
  return {.users = {{.name = "Alice", .calls = 3, .uploads = 2, .posts = 1}},
          .config = with_config,
          .topud_template = "Uploads: $UN1 $UF1\r\n",
          .toppc_template = "Calls: $CN1 $CA1\r\n"};
}

// The names in a folder, each marked when it is a link.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string() + (entry.is_symlink() ? "@" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(RunSequence, CompletesWithAGivenConfig) {
  Sandbox box;
  box.standard_board(alice_board());
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Calls: Alice 3\r\n");
}

TEST(RunSequence, ArgumentsChangeNothing) {
  Sandbox box;
  box.standard_board(alice_board());
  // Only a first argument that asks for the usage is looked at.
  RunResult result = box.run({"config.cfg", "--help", "/?"});
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
}

TEST(RunSequence, WritesTheDefaultConfigWhenThereIsNone) {
  Sandbox box;
  box.standard_board(alice_board(/*with_config=*/false));
  RunResult result = box.run();
  // The defaults point at C:\mystic\, which holds no board here.
  EXPECT_EQ(result.out, banner() + config_missing_notice() +
                            stopped_with(users_unreadable(default_users_name())));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(box.read("config.cfg"),
            read_file(QUORVANE_SOURCE_DIR "/e2e/fixtures/default_config.cfg"));
  EXPECT_EQ(box.read("config.cfg").size(), 654u);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

// On a file system without hard links (a shim refuses link()), config.cfg cannot be
// given its name in one step: it is made at its name and written there.
TEST(RunSequence, WritesTheDefaultConfigWithoutHardLinks) {
  if (on_win32()) GTEST_SKIP() << "a shim in the native process";
  Sandbox box;
  box.standard_board(alice_board(/*with_config=*/false));
  RunResult result = box.run({}, {.preload = QUORVANE_FILE_SYSTEM_SHIM,
                                  .environment = {"QUORVANE_FILE_SYSTEM_SHIM=no-links"}});
  EXPECT_EQ(result.out, banner() + config_missing_notice() +
                            stopped_with(users_unreadable(default_users_name())));
  EXPECT_EQ(box.read("config.cfg"),
            read_file(QUORVANE_SOURCE_DIR "/e2e/fixtures/default_config.cfg"));
  EXPECT_EQ(names_in(box.dir()),
            (std::vector<std::string>{"board", "config.cfg", "toppc.ans", "topud.ans"}));
}

// Each refusal of link() that a file system without hard links gives (strace's fault
// injection) is taken as that: config.cfg is made at its name.
TEST(RunSequence, WritesTheDefaultConfigWhateverTheRefusalOfALink) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  for (const char* refusal : {"EPERM", "EOPNOTSUPP", "ENOSYS"}) {
    SCOPED_TRACE(refusal);
    Sandbox box;
    box.standard_board(alice_board(/*with_config=*/false));
    const RunResult result = box.run(
        {}, {.strace = {"-e", std::string("inject=link,linkat:error=") + refusal}});
    EXPECT_EQ(result.out, banner() + config_missing_notice() +
                              stopped_with(users_unreadable(default_users_name())));
    EXPECT_EQ(box.read("config.cfg"),
              read_file(QUORVANE_SOURCE_DIR "/e2e/fixtures/default_config.cfg"));
    EXPECT_EQ(names_in(box.dir()), (std::vector<std::string>{"board", "config.cfg",
                                                             "toppc.ans", "topud.ans"}));
  }
}

TEST(RunSequence, GoesOnWithTheDefaultSettings) {
  if (on_win32()) GTEST_SKIP() << "C:\\mystic\\ is the Wine prefix's own folder";
  // On Linux the default path is a relative name: a folder called C:\mystic\data.
  Sandbox box;
  box.write("C:\\mystic\\data/users.dat",
            users_file_bytes({{.name = "Alice", .calls = 3, .uploads = 2}}));
  box.make_folder("C:\\mystic\\text");
  box.write("topud.ans", "Uploads: $UN1 $UF1\r\n");
  box.write("toppc.ans", "Calls: $CN1 $CA1\r\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, banner() + config_missing_notice() + completed_notice());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("config.cfg"),
            read_file(QUORVANE_SOURCE_DIR "/e2e/fixtures/default_config.cfg"));
  EXPECT_EQ(box.read("C:\\mystic\\text/topstat1.ans"), "Uploads: Alice 2\r\n");
}

// A missing config.cfg that the program cannot make: it stops, names the file, and
// leaves the folder as it was (no cut file, nothing made through a link).
struct UncreatableConfig {
  const char* name;
  std::function<void(Sandbox&)> prepare = [](Sandbox&) {};
  RunOptions options = {};
  bool bare_name = false;        // the message names config.cfg without its folder
  const char* native_only = "";  // why Wine cannot have this case
};

class ConfigCannotBeCreated : public testing::TestWithParam<UncreatableConfig> {};

TEST_P(ConfigCannotBeCreated, StopsTheRunAndLeavesTheFolderAsItWas) {
  const UncreatableConfig& c = GetParam();
  if (on_win32() && *c.native_only != '\0') GTEST_SKIP() << c.native_only;
  Sandbox box;
  box.standard_board(alice_board(/*with_config=*/false));
  c.prepare(box);
  const std::vector<std::string> before = names_in(box.dir());
  RunResult result = box.run({}, c.options);
  const std::string config = c.bare_name ? "config.cfg" : box.program_name("config.cfg");
  EXPECT_EQ(result.out, banner() + config_missing_notice() +
                            stopped_with(config_not_created(config)));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(names_in(box.dir()), before);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

void link_config_to(Sandbox& box, const std::string& target) {
  fs::create_symlink(box.dir() / target, box.dir() / "config.cfg");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ConfigCannotBeCreated,
    testing::Values(
        // Nothing can be created through a link into a folder that does not exist.
        UncreatableConfig{
            .name = "LinkIntoAMissingFolder",
            .prepare =
                [](Sandbox& box) { link_config_to(box, "no-such-folder/config.cfg"); }},
        // A dangling link is not followed.
        UncreatableConfig{
            .name = "DanglingLink",
            .prepare = [](Sandbox& box) { link_config_to(box, "elsewhere.cfg"); }},
        // Without hard links config.cfg is written at its name, and a write there that
        // fails (a full disk) is a failure: the cut file is removed.
        UncreatableConfig{
            .name = "WithoutHardLinksOnAFullDisk",
            .options = {.preload = QUORVANE_FILE_SYSTEM_SHIM,
                        .environment = {"QUORVANE_FILE_SYSTEM_SHIM=no-links-full"}},
            .native_only = "a shim in the native process"},
        // Nothing can be created in a folder that is gone; its name is unknown.
        UncreatableConfig{.name = "FolderThatIsGone",
                          .options = {.vanished_folder = true},
                          .bare_name = true,
                          .native_only = "Wine cannot start in a folder that is gone"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder named config.cfg, and a file without read access: neither is missing, and
// neither is overwritten.
class ConfigCannotBeRead : public testing::TestWithParam<bool> {};

TEST_P(ConfigCannotBeRead, StopsTheRun) {
  const bool folder = GetParam();
  Sandbox box;
  box.standard_board(alice_board(/*with_config=*/false));
  box.write_unreadable_config(folder);
  RunResult result = box.run({}, {.unprivileged = !folder});
  EXPECT_EQ(result.out,
            banner() + stopped_with(config_unreadable(box.program_name("config.cfg"))));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(fs::is_directory(box.dir() / "config.cfg"), folder);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConfigCannotBeRead, testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "AFolder" : "NoReadAccess");
                         });

TEST(RunSequence, ReadsConfigAsATextFile) {
  Sandbox box;
  box.standard_board(alice_board(/*with_config=*/false));
  const std::string path = box.path_setting("board");
  const std::string configs[] = {
      // LF line ends, and a last line without one.
      "Set TOPUD \"50\"\nSet PATH \"" + path + "\"\nSet TOPPC \"7\"",
      // A 0x1A byte ends the file: the wrong path behind it is never read.
      "Set PATH \"" + path + "\"\r\n\x1aSet PATH \"nowhere\"\r\n",
      // Comments and unknown lines are passed over; the later line decides.
      "# Set PATH \"nowhere\"\r\nSet PATH \"nowhere\"\r\nSet PATH \"" + path +
          "\"\r\nSet PATH \"" + path + "\" # a remark makes this a comment\r\n",
  };
  for (const std::string& config : configs) {
    box.write("config.cfg", config);
    RunResult result = box.run();
    // A chunk size of 7 cuts "$CA1" of "Calls: $CN1 $CA1".
    const std::string warning = config.find("TOPPC \"7\"") != std::string::npos
                                    ? tokens_left_line("toppc.ans", 1, "topstat2.ans", 7)
                                    : "";
    EXPECT_EQ(result.out, banner() + warning + completed_notice()) << config;
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
  }
}

// A program folder below the sandbox whose full path is at least `length` characters
// long, made one name at a time; its files are written the same way, since a path that
// long cannot be opened whole.
class DeepFolder {
 public:
  DeepFolder(const Sandbox& box, std::size_t length) {
    fd_ = open(box.dir().c_str(), O_RDONLY | O_DIRECTORY);
    std::size_t full = box.dir().string().size();
    for (int i = 0; fd_ >= 0 && full < length; ++i) {
      const std::string name = std::to_string(i) + std::string(200, 'd');
      if (mkdirat(fd_, name.c_str(), 0755) != 0) {
        close_folder();
        return;
      }
      int inner = openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY);
      close(fd_);
      fd_ = inner;
      relative_ += (relative_.empty() ? "" : "/") + name;
      up_ += "../";
      full += 1 + name.size();
    }
  }
  ~DeepFolder() { close_folder(); }
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  bool made() const { return fd_ >= 0; }
  // The folder relative to the sandbox's, and the way back up from it.
  const std::string& relative() const { return relative_; }
  const std::string& up() const { return up_; }
  void write(const char* name, const std::string& bytes) {
    int file = openat(fd_, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0) << name;
    ASSERT_EQ(::write(file, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
    close(file);
  }
  void remove(const char* name) { unlinkat(fd_, name, 0); }
  void make_folder(const char* name) { mkdirat(fd_, name, 0755); }

 private:
  void close_folder() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
  std::string relative_, up_;
};

// The program asks for its folder's name with a buffer that it grows until the name
// fits; the board is reached from there by a relative path. Past PATH_MAX (4096) the
// name still comes whole, but the system opens no file by a name that long: the run
// stops at config.cfg, naming it in full.
struct LongFolder {
  std::size_t length;
  bool within_path_max;
};

class LongCurrentFolder : public testing::TestWithParam<LongFolder> {};

TEST_P(LongCurrentFolder, NamesConfigInFull) {
  if (on_win32()) GTEST_SKIP() << "the native build's current folder";
  Sandbox box;
  box.make_board({{.name = "Alice", .calls = 3, .uploads = 2}});
  DeepFolder folder(box, GetParam().length);
  if (!folder.made()) GTEST_SKIP() << "this file system takes no path that long";
  folder.write("config.cfg", "Set PATH \"" + folder.up() +
                                 "board/\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
  folder.write("topud.ans", "Uploads: $UN1 $UF1\r\n");
  folder.write("toppc.ans", "Calls: $CN1 $CA1\r\n");
  const std::string unreadable =
      banner() + stopped_with(config_unreadable(
                     box.program_name(folder.relative() + "/config.cfg")));
  RunResult result = box.run({}, {.folder = folder.relative()});
  if (!GetParam().within_path_max) {
    EXPECT_EQ(result.out, unreadable);
    EXPECT_EQ(result.exit_status, 1);
    return;
  }
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Calls: Alice 3\r\n");
  folder.remove("config.cfg");
  folder.make_folder("config.cfg");
  result = box.run({}, {.folder = folder.relative()});
  EXPECT_EQ(result.out, unreadable);
  EXPECT_EQ(result.exit_status, 1);
}

// Another program holds config.cfg or a template open without leave to share it, as
// another run does for a moment while it moves its new config.cfg into place: the run
// asks again for about a second, and stops only when the file stays held.
TEST(HeldWithoutSharing, ReadOnceLetGoWithinASecond) {
  if (!on_win32()) GTEST_SKIP() << "Windows's sharing of open files";
  struct {
    const char* file;
    int held_milliseconds;  // 0: until the run has ended
    bool completes;
  } cases[] = {
      {"config.cfg", 500, true},
      {"topud.ans", 500, true},
      {"config.cfg", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " held for " +
                 std::to_string(c.held_milliseconds));
    Sandbox box;
    box.standard_board(alice_board());
    HeldOpen held(box, c.file, Sharing::nothing);
    ASSERT_TRUE(held.holding()) << "the helper did not open " << c.file;
    std::thread letting_go([&] {
      if (c.held_milliseconds == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(c.held_milliseconds));
      held.release();
    });
    const RunResult result = box.run();
    letting_go.join();
    held.release();
    if (c.completes) {
      EXPECT_EQ(result.out, completed_output());
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(box.read("board/text/topstat1.ans"), "Uploads: Alice 2\r\n");
    } else {
      EXPECT_EQ(
          result.out,
          banner() + stopped_with(config_unreadable(box.program_name("config.cfg"))));
      EXPECT_EQ(result.exit_status, 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongCurrentFolder,
                         testing::Values(LongFolder{300, true}, LongFolder{4200, false}),
                         [](const auto& info) {
                           return "Of" + std::to_string(info.param.length) + "Characters";
                         });

}  // namespace
}  // namespace quorvane::e2e
