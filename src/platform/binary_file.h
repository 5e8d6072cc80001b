// Binary files as the board's user file and its mystic.dat are read: opened anew for
// every block, and only when they are regular files.
#ifndef QUORVANE_PLATFORM_BINARY_FILE_H_
#define QUORVANE_PLATFORM_BINARY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_facts.h"

namespace quorvane {

// Opens `name` for update and closes it again at once, writing nothing: true when it
// is a regular file that could be opened so.
bool open_for_update(const std::string& name);

// Opens `name` for reading, reads up to `block.size()` bytes from `offset` into
// `block` and closes it again: how many bytes it read (fewer only where the file ends);
// nothing when it cannot be opened, is no regular file, or a read fails. A read that
// gives fewer bytes than the file holds at the offset has failed: it is not the end of
// the file. On Windows a region that another program has locked is asked for again for
// about a second before the read counts as failed.
std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                      std::span<uint8_t> block);

// The whole of a regular file's bytes, as they are; nothing when it cannot be opened
// or a read fails, and then `stop`, when given, tells why. On Windows a file that
// another program holds open without leave to read it is asked for again for about a
// second, as a text file is. The room for the bytes is taken at once, from the file's
// size: where it cannot be had, std::bad_alloc, with nothing left open.
std::optional<std::string> read_file_bytes(const std::string& name,
                                           ReadStop* stop = nullptr);

// `more` bytes, to be added to `bytes`: std::bad_alloc where no string holds them all.
inline std::size_t room_for(uint64_t more, const std::string& bytes) {
  if (more > bytes.max_size() - bytes.size()) throw std::bad_alloc();
  return static_cast<std::size_t>(more);
}

// Every opening refuses a file that is not regular: a pipe, a device, a folder or a
// socket. The name is opened first, without waiting (a pipe would wait for a writer)
// and without becoming the controlling terminal, and is then looked at through what
// was opened, so that a file swapped in between cannot slip through. A device at the
// name is therefore opened, and refused at once. A name holding a NUL byte is never
// opened.

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_BINARY_FILE_H_
