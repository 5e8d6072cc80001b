// Text-mode files on Windows: the C runtime's own text mode, and screens moved into
// place with MoveFileEx.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/held_up.h"
#include "platform/regular_file-win32.h"
#include "platform/text_file.h"
#include "platform/text_file_impl.h"

namespace quorvane {

namespace {

// True for the errors of a file that another program holds open without leave to
// share: the board while a caller is viewing the bulletin, another run reading it.
bool held_open(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

void wait_a_moment() {
  Sleep(kHeldUpWaitMilliseconds);
}

}  // namespace

namespace text_file_impl {

std::FILE* open_for_reading(const std::string& name) {
  return open_regular_file(name, "r");
}

std::size_t size_of(std::FILE* file) {
  const long long size = _filelengthi64(_fileno(file));
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

std::string as_text(std::string read) {
  // The runtime's text mode has already delivered characters, never more than the
  // file has bytes.
  return read;
}

void add_as_text(std::string_view read, TextModeReading&, std::string& out) {
  out.append(read);
}

namespace {

// The file `name` opened for writing as it stands, unchanged, only when it is a file on
// a disk that has no other name and is no link; INVALID_HANDLE_VALUE otherwise. A link
// is opened as itself, and refused. Wine shows a link of the host as the file it points
// to, with nothing that tells it from that file. The run then empties it;
// replace_outlook only asks whether it opens.
HANDLE open_plain_for_writing(const std::string& name) {
  HANDLE handle =
      CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return handle;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!is_disk_file(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
      info.nNumberOfLinks != 1) {
    CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// True when the open file is one of the files `names` under another name: the same
// file of the same volume.
bool is_one_of(HANDLE handle, const std::vector<std::string>& names) {
  BY_HANDLE_FILE_INFORMATION opened{};
  if (!GetFileInformationByHandle(handle, &opened)) return false;
  for (const std::string& name : names) {
    const HANDLE other = CreateFileA(
        name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (other == INVALID_HANDLE_VALUE) continue;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool same = GetFileInformationByHandle(other, &info) &&
                      info.dwVolumeSerialNumber == opened.dwVolumeSerialNumber &&
                      info.nFileIndexHigh == opened.nFileIndexHigh &&
                      info.nFileIndexLow == opened.nFileIndexLow;
    CloseHandle(other);
    if (same) return true;
  }
  return false;
}

}  // namespace

std::FILE* open_in_place(const std::string& name,
                         const std::vector<std::string>& others) {
  // Emptied only once it is known to be a file of this one name, and none of the others.
  HANDLE handle = open_plain_for_writing(name);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (is_one_of(handle, others) || !SetEndOfFile(handle)) {
    CloseHandle(handle);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "w");
  if (file == nullptr) _close(fd);
  return file;
}

bool is_read_only(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
             FILE_ATTRIBUTE_READONLY;
}

NewFileClaim::~NewFileClaim() = default;

void NewFileClaim::hold(int descriptor) {
  descriptor_ = descriptor;
}

std::FILE* create_exclusive(const std::string& name, NewFileClaim*) {
  // Nothing to claim: leftovers are never removed here (see remove_leftover).
  int fd =
      _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_TEXT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "w");
  if (file == nullptr) {
    _close(fd);
    std::remove(name.c_str());
  }
  return file;
}

bool put_text(std::FILE* file, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

void write_as_bytes(std::FILE* file) {
  _setmode(_fileno(file), _O_BINARY);
}

bool sync_to_disk(std::FILE* file) {
  return _commit(_fileno(file)) == 0;
}

void remove_file(const std::string& name) {
  std::remove(name.c_str());
}

bool remove_leftover(const std::string&) {
  // Under Wine a link of the host at the name looks like a file, and removing it
  // removes the file it points to: users.dat, say. Leftovers stay for the sysop.
  return false;
}

bool keep_attributes(std::FILE*, const std::string&) {
  return true;
}

Move move_over(const std::string& from, const std::string& to) {
  return ask_while_held_up(
      Move::refused,
      [&] {
        if (MoveFileExA(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
          return Move::done;
        return held_open(GetLastError()) ? Move::refused : Move::failed;
      },
      wait_a_moment);
}

FreeMove move_to_free_name(const std::string& from, const std::string& to) {
  // A second name for the file, which the system gives only while the name is free:
  // unlike a move, it also sees, under Wine, a host's dangling link there.
  if (!CreateHardLinkA(to.c_str(), from.c_str(), nullptr)) {
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
      return FreeMove::taken;
    // FAT and network drives give no file a second name.
    return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
                   error == ERROR_NOT_SAME_DEVICE || error == ERROR_ACCESS_DENIED
               ? FreeMove::unsupported
               : FreeMove::failed;
  }
  // The new name opens the same file: another run reading it there, without leave to
  // delete, holds up the removal of the first name for as long as it reads.
  enum class Removal { over, held_up };
  ask_while_held_up(
      Removal::held_up,
      [&] {
        return DeleteFileA(from.c_str()) || !held_open(GetLastError()) ? Removal::over
                                                                       : Removal::held_up;
      },
      wait_a_moment);
  return FreeMove::done;
}

}  // namespace text_file_impl

namespace {

// True when a new file can be made beside `name`: only trying tells on Windows. A file
// of the run's own names (see new_file_name), the first that is free, is made as a new
// file that goes with its closing: removing it by name afterwards could remove the new
// file of a run that took the name in the meantime.
bool takes_new_file(const std::string& name) {
  for (int index = 0; index < kNewFileNames; ++index) {
    const std::string fresh = new_file_name(name, index);
    const HANDLE file =
        CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return true;
    }
    // Taken by another file: the next name.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  return false;
}

}  // namespace

namespace text_file_impl {

ReplaceOutlook outlook_of(const std::string& name,
                          const std::vector<std::string>& others) {
  ReplaceOutlook outlook;
  const DWORD attributes = GetFileAttributesA(name.c_str());
  const DWORD error = GetLastError();
  if (attributes != INVALID_FILE_ATTRIBUTES)
    outlook.at = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ReplaceOutlook::At::folder
                 : (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
                     ? ReplaceOutlook::At::other
                     : ReplaceOutlook::At::file;
  else if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
    outlook.at = ReplaceOutlook::At::other;  // a pipe, as Wine shows a host's FIFO
  outlook.replaceable = outlook.at != ReplaceOutlook::At::folder;
  if (outlook.at != ReplaceOutlook::At::nothing && outlook.replaceable) {
    // Asked without access to its data, which opens no pipe's end.
    const HANDLE handle = CreateFileA(
        name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      if (GetFileType(handle) != FILE_TYPE_DISK) {
        outlook.at = ReplaceOutlook::At::other;
        outlook.replaceable = false;
      }
      CloseHandle(handle);
    }
  }
  outlook.read_only = text_file_impl::is_read_only(name);
  outlook.no_new_file = !takes_new_file(name);
  const HANDLE handle = text_file_impl::open_plain_for_writing(name);
  outlook.in_place =
      handle != INVALID_HANDLE_VALUE && !text_file_impl::is_one_of(handle, others);
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  return outlook;
}

}  // namespace text_file_impl

}  // namespace quorvane
