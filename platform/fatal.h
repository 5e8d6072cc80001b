// The steps of every fatal error: the message, the pause and exit status 1.
#ifndef QUORVANE_PLATFORM_FATAL_H_
#define QUORVANE_PLATFORM_FATAL_H_

#include <string_view>

namespace quorvane {

// A message about a file: printed with a line end and a flush, then the pause, exit 1.
[[noreturn]] void fatal_file_error(std::string_view message);

// A message about exhausted memory, which carries its own line ends; then the pause,
// exit 1.
[[noreturn]] void fatal_memory_error(std::string_view message);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_FATAL_H_
