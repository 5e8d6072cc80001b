// The accounts of a run: nobody, nobody's Wine prefix, and other accounts' files.
#include "e2e/accounts.h"

#include <grp.h>
#include <unistd.h>

#include "e2e/build.h"
#include "e2e/sandbox.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

namespace {

// nobody's home when the tests are root, with the Wine prefix of nobody's own at .wine
// in it (made by e2e/wine_prefix_nobody.sh); empty outside CTest.
fs::path nobody_wine_home() {
  return environment_variable("QUORVANE_WINE_NOBODY_HOME");
}

}  // namespace

bool can_run_unprivileged() {
  if (geteuid() != 0 || !on_win32()) return true;
  std::error_code error;
  return !nobody_wine_home().empty() &&
         fs::is_directory(nobody_wine_home() / ".wine", error);
}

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

// The same settings as e2e/wine_prefix_nobody.sh gives the prefix's wineserver.
std::vector<std::string> nobody_wine_environment() {
  const std::string home = nobody_wine_home().string();
  return {"HOME=" + home, "WINEPREFIX=" + home + "/.wine", "USER=nobody",
          "LOGNAME=nobody"};
}

// Without them, Wine keeps its files in nobody's home.
const std::vector<std::string>& roots_folder_variables() {
  static const std::vector<std::string> names = {"XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                 "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                                 "XDG_RUNTIME_DIR"};
  return names;
}

bool become_nobody(const std::vector<gid_t>& groups) {
  return setgroups(groups.size(), groups.data()) == 0 && setgid(kNobody) == 0 &&
         setuid(kNobody) == 0;
}

void among_other_accounts(Sandbox& box, unsigned owner, unsigned group,
                          unsigned folder_mode, unsigned screen_mode) {
  for (const char* name : {"", "board", "board/data"})
    fs::permissions(box.dir() / name, static_cast<fs::perms>(0755));
  ASSERT_EQ(chown((box.dir() / "board/data/users.dat").c_str(), kNobody, kNobody), 0);
  const fs::path text = box.dir() / "board/text";
  for (const char* name : {"topstat1.ans", "topstat2.ans", ""}) {
    if (!fs::exists(fs::symlink_status(text / name))) continue;
    ASSERT_EQ(lchown((text / name).c_str(), owner, group), 0);
    if (!fs::is_symlink(text / name))
      fs::permissions(text / name,
                      static_cast<fs::perms>(*name ? screen_mode : folder_mode));
  }
}

}  // namespace quorvane::e2e
