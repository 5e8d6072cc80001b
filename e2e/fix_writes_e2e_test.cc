// quorvane-check --fix puts its config.cfg in place only whole, as a new file moved over
// the old one, or changes nothing and says why: never in place, never through a link,
// and never "changes nothing" once a byte has changed. A kill at any of its writes
// leaves the old config.cfg or the new one, whole.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// A config.cfg whose PATH lacks its final separator, in the program folder `folder`,
// which --fix mends; `after` is what it writes.
struct FixBoard {
  std::string folder;  // of the sandbox: "" for its own
  std::string before, after;
};

FixBoard fix_board(Sandbox& box, const std::string& folder = "") {
  box.make_board({{.name = "Ann", .calls = 7, .uploads = 3}});
  const std::string path = box.program_name("board");
  const std::string sizes = "\r\nSet TOPUD \"0\"\r\nSet TOPPC \"0\"\r\n";
  FixBoard board{folder, "Set PATH \"" + path + "\"" + sizes,
                 "Set PATH \"" + path + (on_win32() ? "\\" : "/") + "\"" + sizes};
  const std::string in = folder.empty() ? "" : folder + "/";
  box.write(in + "config.cfg", board.before);
  box.write(in + "topud.ans", "$UN1\r\n");
  box.write(in + "toppc.ans", "$CN1\r\n");
  return board;
}

// The names in a folder of the sandbox that begin with "config.cfg".
std::vector<std::string> configs_in(const Sandbox& box, const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : files_in(box.dir() / folder))
    if (name.rfind("config.cfg", 0) == 0) names.push_back(name);
  return names;
}

// What --fix prints before the check when it changes nothing.
std::string changes_nothing(const std::string& why) {
  return console("config.cfg: " + why + "; --fix changes nothing.\n\n");
}

// A link at config.cfg: see FixConfigLink.
TEST(FixWritesWhole, OrChangesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    std::string folder;  // the program folder
    std::function<void(Sandbox&, const FixBoard&)> arrange;
    RunOptions options;
    std::string said;  // empty: config.cfg is mended
  };
  const std::vector<Case> cases = {
      {"a folder that takes new files", "", nullptr, {}, ""},
      {"a folder that takes no new files",
       "",
       [](Sandbox& box, const FixBoard&) {
         fs::permissions(box.dir(), static_cast<fs::perms>(0755));
         fs::permissions(box.dir() / "config.cfg", fs::perms::all);
       },
       {.unprivileged = true, .keep_owners = true},
       changes_nothing("its folder takes no new files, and --fix writes config.cfg only "
                       "as a new file moved into its place")},
      {"a full disk",
       "prog",
       nullptr,
       {.text_folder_bytes = 64 << 10, .small_folder = "prog", .small_folder_full = true},
       changes_nothing("there is no room on the disk for the new config.cfg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.options.unprivileged && (geteuid() != 0 || !can_run_unprivileged())) {
      std::cout << "skipped: as root, a folder of root's and a run as nobody\n";
      continue;
    }
    if (c.options.text_folder_bytes > 0 && (geteuid() != 0 || !can_use_small_disk())) {
      std::cout << "skipped: as root, a small tmpfs\n";
      continue;
    }
    Sandbox box;
    if (!c.folder.empty()) box.make_folder(c.folder);
    const FixBoard board = fix_board(box, c.folder);
    if (c.arrange) c.arrange(box, board);
    RunOptions options = c.options;
    options.config_may_change = true;
    options.folder = c.folder;
    const RunResult fixed = box.run_check({"--fix"}, options);
    const std::string config = (c.folder.empty() ? "" : c.folder + "/") + "config.cfg";
    if (c.said.empty()) {
      EXPECT_EQ(fixed.out.rfind(console("config.cfg line 1: "), 0), 0u) << fixed.out;
      EXPECT_EQ(box.read(config), board.after);
    } else {
      EXPECT_EQ(fixed.out.substr(0, c.said.size()), c.said) << fixed.out;
      EXPECT_EQ(box.read(config), board.before) << "config.cfg, byte for byte";
    }
    EXPECT_EQ(configs_in(box, c.folder), std::vector<std::string>{"config.cfg"});
  }
}

// A planted kill (strace's fault injection) at each step of --fix that touches
// config.cfg or its new file: its making, its mode, its write, its sync, its move. Each
// leaves config.cfg as it was or as --fix writes it, whole; a kill before the move may
// leave the new file beside it, which the next --fix that writes removes.
TEST(FixWritesWhole, WhatAKillAtEachWriteLeaves) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_FAIL() << "install strace";
  for (const char* call :
       {"openat", "flock", "fchmod", "write", "fsync", "rename", "renameat2"}) {
    for (int when = 1;; ++when) {
      SCOPED_TRACE(std::string(call) + " number " + std::to_string(when));
      ASSERT_LT(when, 20) << "--fix never got past its kills";
      Sandbox box;
      const FixBoard board = fix_board(box);
      const std::string config = (box.dir() / "config.cfg").string();
      const RunResult killed = box.run_check(
          {"--fix"}, {.config_may_change = true,
                      .strace = {"-P", config, "-P", config + ".quorvane-new", "-e",
                                 std::string("inject=") + call +
                                     ":signal=KILL:when=" + std::to_string(when)}});
      const std::string now = box.read("config.cfg");
      EXPECT_TRUE(now == board.before || now == board.after) << now;
      const std::vector<std::string> names = configs_in(box, "");
      const bool beside = names.size() > 1;
      EXPECT_TRUE(names == std::vector<std::string>{"config.cfg"} ||
                  names ==
                      (std::vector<std::string>{"config.cfg", "config.cfg.quorvane-new"}))
          << testing::PrintToString(names);
      if (killed.exit_status != 128 + SIGKILL) {
        EXPECT_EQ(now, board.after);
        EXPECT_FALSE(beside);
        break;
      }
      // Killed: once more from last night's config.cfg, to the end.
      box.write("config.cfg", board.before);
      box.run_check({"--fix"}, {.config_may_change = true});
      EXPECT_EQ(box.read("config.cfg"), board.after);
      EXPECT_EQ(configs_in(box, ""), std::vector<std::string>{"config.cfg"});
    }
  }
}

}  // namespace
}  // namespace quorvane::e2e
