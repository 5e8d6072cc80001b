// What stands at a name in the file system, and when a file was last written, as the
// system tells it.
#ifndef QUORVANE_PLATFORM_FILE_KIND_H_
#define QUORVANE_PLATFORM_FILE_KIND_H_

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_facts.h"

namespace quorvane {

// What stands at `name`, links followed: nothing, a folder, a regular file, or
// something else (a pipe, a device, a socket). A name holding a NUL byte names nothing.
FileKind file_kind(const std::string& name);

// When the regular file at `name`, links followed, was last written: nanoseconds since
// 1970 began (UTC). Nothing where no regular file stands, or for a NUL in the name.
std::optional<int64_t> file_write_time(const std::string& name);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_FILE_KIND_H_
