// Binary files on Windows: the C runtime's own, checked to be disk files, and read
// through the system at 64-bit offsets.
#include <io.h>
#include <windows.h>

#include <climits>
#include <cstdio>

#include "platform/binary_file.h"
#include "platform/held_up.h"
#include "platform/regular_file-win32.h"

namespace quorvane {

namespace {

enum class Read { done, end, locked, failed };

// One read of up to `size` bytes at `offset`, asked again while another node of the
// board holds the region locked. The handle is placed at the offset and read from
// there: a read given an OVERLAPPED for its offset has its completion posted, which
// under Wine costs a call to its server for every record.
Read read_at(HANDLE handle, uint64_t offset, uint8_t* into, DWORD size, DWORD* got) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  const Read read = ask_while_held_up(
      Read::locked,
      [&] {
        *got = 0;
        if (!SetFilePointerEx(handle, at, nullptr, FILE_BEGIN)) return Read::failed;
        if (ReadFile(handle, into, size, got, nullptr))
          return *got == 0 ? Read::end : Read::done;
        const DWORD error = GetLastError();
        if (error == ERROR_HANDLE_EOF) return Read::end;
        return error == ERROR_LOCK_VIOLATION ? Read::locked : Read::failed;
      },
      [] { Sleep(kHeldUpWaitMilliseconds); });
  return read == Read::locked ? Read::failed : read;
}

}  // namespace

bool open_for_update(const std::string& name) {
  std::FILE* file = open_regular_file(name, "rb+");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                      std::span<uint8_t> block) {
  std::FILE* file = open_regular_file(name, "rb");
  if (file == nullptr) return std::nullopt;
  // The runtime's own positioning stops at 2 GB; the system's reads go anywhere.
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  std::size_t got = 0;
  bool failed = false;
  // No file reaches past a signed 64-bit offset: nothing is there.
  const bool reachable = offset <= static_cast<uint64_t>(LLONG_MAX) - block.size();
  while (reachable && got < block.size()) {
    DWORD part = 0;
    const Read read = read_at(handle, offset + got, block.data() + got,
                              static_cast<DWORD>(block.size() - got), &part);
    got += part;
    if (read == Read::failed) failed = true;
    if (read != Read::done) break;
  }
  // A read that comes up short ends the file only where the file ends.
  LARGE_INTEGER size{};
  if (!failed && got < block.size())
    failed = !GetFileSizeEx(handle, &size) ||
             static_cast<uint64_t>(size.QuadPart) > offset + got;
  std::fclose(file);
  if (failed) return std::nullopt;
  return got;
}

std::optional<std::string> read_file_bytes(const std::string& name, ReadStop* stop) {
  if (stop != nullptr) *stop = ReadStop::failed;
  // A backup or an editor holds a file for a moment without leave to share it: asked
  // again for about a second, as config.cfg and the templates are.
  std::FILE* file = nullptr;
  const bool held = ask_while_held_up(
      true,
      [&] {
        _doserrno = 0;
        file = open_regular_file(name, "rb");
        return file == nullptr && _doserrno == ERROR_SHARING_VIOLATION;
      },
      [] { Sleep(kHeldUpWaitMilliseconds); });
  if (file == nullptr) {
    if (held && stop != nullptr) *stop = ReadStop::held_open;
    return std::nullopt;
  }
  // Closed on every way out, std::bad_alloc among them.
  struct Closer {
    std::FILE* file;
    ~Closer() { std::fclose(file); }
  } closer{file};
  std::string bytes;
  const long long size = _filelengthi64(_fileno(file));
  if (size > 0) bytes.reserve(room_for(static_cast<uint64_t>(size), bytes));
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, room_for(got, bytes));
  if (std::ferror(file) != 0) return std::nullopt;
  if (stop != nullptr) *stop = ReadStop::none;
  return bytes;
}

}  // namespace quorvane
