// The program's run from start to end, and how it stops on a fatal error.
#ifndef QUORVANE_RUN_RUN_H_
#define QUORVANE_RUN_RUN_H_

#include <string>

#include "base/error.h"
#include "disk/disk.h"

namespace quorvane {

// The two banner lines and the empty line after them.
std::string banner();

// True for the arguments that ask for the usage, first: /?, -?, /h, -h, /help, -help or
// --help, in any case.
bool asks_for_usage(int argc, const char* const* argv);

// What quorvane does and how it is started, for /? and --help.
std::string usage();

// Settings, both reports and the completion message, on `disk`; gives the exit status.
int run_quorvane(Disk& disk);

// The steps of every fatal error: its message on the console, the pause; gives the exit
// status 1.
int stop_with_fatal_error(const Error& error);

}  // namespace quorvane

#endif  // QUORVANE_RUN_RUN_H_
