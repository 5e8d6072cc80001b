// The exit statuses of quorvane-check, as --help and the sysop's manual give them.
#ifndef QUORVANE_CHECK_EXIT_STATUS_H_
#define QUORVANE_CHECK_EXIT_STATUS_H_

namespace quorvane {

constexpr int kAllReplaced = 0;  // every token of the templates is replaced
// Some token, or a look-alike of one, stays on a screen; or, for the setup, a finding
// changes what the callers see.
constexpr int kSomeNotReplaced = 1;
constexpr int kBadUse = 2;      // bad arguments, a file that cannot be read, no console
constexpr int kSetupStops = 3;  // quorvane would stop on this setup with a fatal error

}  // namespace quorvane

#endif  // QUORVANE_CHECK_EXIT_STATUS_H_
