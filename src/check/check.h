// quorvane-check's work once its arguments are read, in the environment that quorvane
// runs in: the disk, the clock, the console and the two folders.
#ifndef QUORVANE_CHECK_CHECK_H_
#define QUORVANE_CHECK_CHECK_H_

#include <string>

#include "check/arguments.h"
#include "disk/env.h"

namespace quorvane {

// What is wrong with the command line, and where to read how it goes; gives kBadUse.
int bad_use(Console& console, const std::string& message);

// Everything that `options` ask for, in `env`; gives the exit status (exit_status.h).
int check_quorvane(Env& env, const Options& options);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CHECK_H_
