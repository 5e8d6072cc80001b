// The one way the Windows build opens a file it reads where it stands: only a file on a
// disk, which a pipe, a device (a name such as COM1 or NUL) or a folder is not.
#ifndef QUORVANE_PLATFORM_REGULAR_FILE_WIN32_H_
#define QUORVANE_PLATFORM_REGULAR_FILE_WIN32_H_

#include <windows.h>

#include <cstdio>
#include <string>

namespace quorvane {

// True for a file on a disk that is no folder; gives what the system tells of it.
bool is_disk_file(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info);

// Opens `name` with the runtime's `mode` and keeps it only when it is a file on a
// disk (the runtime opens no folder): nothing otherwise, with errno EINVAL when something
// else is there. A name holding a NUL byte is never opened.
std::FILE* open_regular_file(const std::string& name, const char* mode);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_REGULAR_FILE_WIN32_H_
