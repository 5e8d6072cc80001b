// The program's run from start to end.
#ifndef QUORVANE_APP_RUN_H_
#define QUORVANE_APP_RUN_H_

#include <string>

namespace quorvane {

// The two banner lines and the empty line after them.
std::string banner();

// Settings, both reports and the completion message; gives the exit status.
int run_quorvane();

}  // namespace quorvane

#endif  // QUORVANE_APP_RUN_H_
