// The accounts of a run: tests run as root start the cases about file modes as `nobody`
// (under Wine in a prefix of nobody's own), among files of other accounts.
#ifndef QUORVANE_E2E_ACCOUNTS_H_
#define QUORVANE_E2E_ACCOUNTS_H_

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::e2e {

class Sandbox;

// nobody's user and group id.
inline constexpr unsigned kNobody = 65534;
// Another account, the board's own, and its group, which `nobody` is not in unless a
// run says so.
inline constexpr unsigned kOtherAccount = 1500, kOtherGroup = 1600;

// True when a test can run the program as a user whom file modes stop: the tests are
// not root, or they are root and the program runs as `nobody`: natively, or under Wine
// once nobody's own prefix is there (CTest's test wine_prefix_nobody makes it).
bool can_run_unprivileged();

// As root: hands the folder and all in it to `nobody`, keeping every mode.
void hand_to_nobody(const std::filesystem::path& dir);

// What Wine, started as nobody by root, needs to run in nobody's prefix: NAME=VALUE
// entries to set, and the names of root's own folder variables to unset, which Wine
// would otherwise use.
std::vector<std::string> nobody_wine_environment();
const std::vector<std::string>& roots_folder_variables();

// In a child about to become the program, as root: gives up root for `nobody`, in
// `groups` beside its own. False when that fails.
bool become_nobody(const std::vector<gid_t>& groups);

// As root, for a run as `nobody` among files of other accounts: the sandbox may be
// entered, users.dat is the run's own, and the text folder and the screens in it are
// `owner`'s and `group`'s, with these modes.
void among_other_accounts(Sandbox& box, unsigned owner, unsigned group,
                          unsigned folder_mode, unsigned screen_mode);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_ACCOUNTS_H_
