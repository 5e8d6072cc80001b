// The program's run from start to end, and how it stops on a fatal error.
#ifndef QUORVANE_RUN_RUN_H_
#define QUORVANE_RUN_RUN_H_

#include <string>

#include "base/error.h"
#include "disk/env.h"

namespace quorvane {

// The two banner lines and the empty line after them.
std::string banner();

// True for the arguments that ask for the usage, first: /?, -?, /h, -h, /help, -help or
// --help, in any case.
bool asks_for_usage(int argc, const char* const* argv);

// What quorvane does and how it is started, for /? and --help.
std::string usage();

// A whole run in `env`: the banner, each step in its order (each telling its warnings as
// it goes) and the completion line; or the first stop. Gives the exit status.
int run_quorvane(Env& env);

// The steps of every fatal error: its message on the console, the pause; gives the exit
// status 1.
int stop_with_fatal_error(Console& console, const Error& error);

}  // namespace quorvane

#endif  // QUORVANE_RUN_RUN_H_
