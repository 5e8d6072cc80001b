// The run's own lines, and its stops that no layer below it makes: started outside its
// folder, and memory run out. Every message ends with its line end; how a stop is
// printed (flushed, and followed by the pause) is run.cc's.
#ifndef QUORVANE_RUN_MESSAGES_H_
#define QUORVANE_RUN_MESSAGES_H_

#include <string>
#include <string_view>

#include "base/error.h"

namespace quorvane {

// The last line of a run that goes well.
inline constexpr std::string_view kCompletedNotice = "Program Completed!\n";

// The fatal errors of the run itself.
Error started_elsewhere(const std::string& own_folder, const std::string& current_folder);
Error no_memory();

}  // namespace quorvane

#endif  // QUORVANE_RUN_MESSAGES_H_
