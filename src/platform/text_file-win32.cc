// Text-mode files on Windows: the C runtime's own text mode, and screens moved into
// place with MoveFileEx.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "platform/file_kind.h"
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

HANDLE as_handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// The calls of later Windows that the program uses where they are there, found at run
// time so that it still starts on Windows XP, which lacks them.
struct LaterCalls {
  DWORD(WINAPI* final_path)(HANDLE, LPSTR, DWORD, DWORD) = nullptr;
  BOOL(WINAPI* set_information)(HANDLE, int, LPVOID, DWORD) = nullptr;
};

template <typename Call>
void find_call(HMODULE module, const char* name, Call* call) {
  // By way of a plain function pointer, which any other may be cast from and to.
  *call =
      reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const LaterCalls& later_calls() {
  static const LaterCalls calls = [] {
    LaterCalls found;
    if (const HMODULE kernel = GetModuleHandleA("kernel32.dll")) {
      find_call(kernel, "GetFinalPathNameByHandleA", &found.final_path);
      find_call(kernel, "SetFileInformationByHandle", &found.set_information);
    }
    return found;
  }();
  return calls;
}

// SetFileInformationByHandle's FileDispositionInfo, and what it takes.
constexpr int kFileDispositionInfo = 4;
struct FileDisposition {
  BOOLEAN delete_file;
};

// The full path of an open file or folder as the system has it, every link resolved;
// nothing when it cannot be had.
std::optional<std::string> final_path(HANDLE handle) {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD got =
        later_calls().final_path(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (got == 0) return std::nullopt;
    if (got < path.size()) {
      path.resize(got);
      return path;
    }
    path.assign(got + 1, '\0');
  }
}

// The folder that holds `name`, as a name that can be opened.
std::string folder_of(const std::string& name) {
  const std::size_t slash = name.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  // "C:\": the root, not the drive's current folder.
  if (slash == 0 || name[slash - 1] == ':') return name.substr(0, slash + 1);
  return name.substr(0, slash);
}

// What tells whether the file opened at a name is the file of that name.
enum class OwnName { yes, no, unknown };

// Whether the open file `handle` is the one that `name` names itself, and not a file
// that a link there leads to: its final path is its folder's, followed by its own name
// as the folder lists it. Wine keeps, of every file it opens, the path that its links
// lead to, so a host's link at the name shows there as the file it leads to, which
// nothing else tells. Unknown on a Windows without GetFinalPathNameByHandle.
OwnName names_itself(HANDLE handle, const std::string& name) {
  if (later_calls().final_path == nullptr) return OwnName::unknown;
  const std::optional<std::string> file = final_path(handle);
  std::optional<std::string> folder;
  const HANDLE holder = CreateFileA(
      folder_of(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (holder != INVALID_HANDLE_VALUE) {
    folder = final_path(holder);
    CloseHandle(holder);
  }
  WIN32_FIND_DATAA listed{};
  const HANDLE search = FindFirstFileA(name.c_str(), &listed);
  if (search == INVALID_HANDLE_VALUE) return OwnName::no;
  FindClose(search);
  if (!file || !folder) return OwnName::no;
  std::string expected = *folder;
  if (expected.empty() || expected.back() != '\\') expected += '\\';
  expected += listed.cFileName;
  return *file == expected ? OwnName::yes : OwnName::no;
}

// The first of `names` that is the open file under another name, the same file of the
// same volume; nothing when none is.
const std::string* one_of(const BY_HANDLE_FILE_INFORMATION& opened,
                          const std::vector<std::string>& names) {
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
    if (same) return &name;
  }
  return nullptr;
}

// What stands at `name`, opened as `handle`, where it is not a plain file of its own
// name, with no other name, that is none of `others`.
Written what_stands(HANDLE handle, const std::string& name,
                    const std::vector<std::string>& others) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!is_disk_file(handle, &info)) return {WriteStop::not_plain};
  if (const std::string* own = one_of(info, others)) return {WriteStop::own_file, *own};
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
      names_itself(handle, name) == OwnName::no)
    return {WriteStop::link};
  if (info.nNumberOfLinks != 1) return {WriteStop::second_name};
  return {};
}

// Sets errno for a failed making or writing of a file, as the C runtime would.
void set_errno(DWORD error, const std::string& name) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_SHARING_VIOLATION:
      errno = EEXIST;
      break;
    case ERROR_ACCESS_DENIED:
      // Also what a folder, or a file on its way out, at the name gives.
      errno =
          GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES ? EEXIST : EACCES;
      break;
    case ERROR_FILENAME_EXCED_RANGE:
      errno = ENAMETOOLONG;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_WRITE_PROTECT:
      errno = EROFS;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      errno = ENOENT;
      break;
    default:
      errno = EIO;
  }
}

}  // namespace

namespace text_file_impl {

std::FILE* open_for_reading(const std::string& name) {
  // Another run moving its new config.cfg into place, or an editor saving a template,
  // holds the file for a moment without leave to share it: asked again for about a
  // second, as a screen is.
  std::FILE* file = nullptr;
  ask_while_held_up(
      true,
      [&] {
        _doserrno = 0;
        file = open_regular_file(name, "r");
        return file == nullptr && _doserrno == ERROR_SHARING_VIOLATION;
      },
      wait_a_moment);
  return file;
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

InPlaceFile::~InPlaceFile() {
  if (as_handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(as_handle(handle_));
}

void InPlaceFile::hold(std::intptr_t handle) {
  handle_ = handle;
}

std::optional<uint64_t> InPlaceFile::size() {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(as_handle(handle_), &size)) return std::nullopt;
  return static_cast<uint64_t>(size.QuadPart);
}

bool InPlaceFile::write_at(uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    DWORD wrote = 0;
    if (!WriteFile(as_handle(handle_), bytes.data(), piece, &wrote, &at) || wrote == 0) {
      set_errno(wrote == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL
                                                              : GetLastError(),
                "");
      return false;
    }
    bytes.remove_prefix(wrote);
    offset += wrote;
  }
  return true;
}

bool InPlaceFile::cut_at(uint64_t length) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(length);
  return SetFilePointerEx(as_handle(handle_), at, nullptr, FILE_BEGIN) &&
         SetEndOfFile(as_handle(handle_));
}

bool InPlaceFile::sync() {
  if (FlushFileBuffers(as_handle(handle_))) return true;
  set_errno(GetLastError(), "");
  return false;
}

Written open_in_place(const std::string& name, const std::vector<std::string>& others,
                      InPlaceFile* file) {
  // A link is opened as itself, and refused; a host's link under Wine is told by the
  // final path of what was opened.
  const HANDLE handle =
      CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return {WriteStop::nothing_there};
    if (error == ERROR_SHARING_VIOLATION) return {WriteStop::held_open};
    const DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return {WriteStop::not_plain};
    return {WriteStop::failed};
  }
  const Written refused = what_stands(handle, name, others);
  if (!refused.ok()) {
    CloseHandle(handle);
    return refused;
  }
  file->hold(reinterpret_cast<std::intptr_t>(handle));
  return {};
}

bool is_read_only(const std::string& name) {
  const DWORD attributes = GetFileAttributesA(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ==
             FILE_ATTRIBUTE_READONLY;
}

NewFileClaim::~NewFileClaim() {
  if (as_handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(as_handle(handle_));
}

void NewFileClaim::hold(std::intptr_t handle) {
  if (as_handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(as_handle(handle_));
  handle_ = handle;
}

std::FILE* create_exclusive(const std::string& name, NewFileClaim* claim) {
  // Shared for reading and for this run's own move or removal of it, never for
  // another program's writing. Held open, it does not open for remove_leftover.
  const HANDLE handle =
      CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    set_errno(GetLastError(), name);
    return nullptr;
  }
  // The claim: the same opening under a second handle, kept once the file is closed.
  HANDLE held = INVALID_HANDLE_VALUE;
  if (claim != nullptr &&
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &held, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    CloseHandle(handle);
    DeleteFileA(name.c_str());
    errno = EIO;
    return nullptr;
  }
  if (claim != nullptr) claim->hold(reinterpret_cast<std::intptr_t>(held));
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
  if (fd < 0) {
    CloseHandle(handle);
    DeleteFileA(name.c_str());
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "w");
  if (file == nullptr) {
    _close(fd);
    DeleteFileA(name.c_str());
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
  DeleteFileA(name.c_str());
}

bool remove_leftover(const std::string& name) {
  const LaterCalls& calls = later_calls();
  // Without the final path a host's link under Wine cannot be told from a file, and
  // removing it would remove the file it leads to: users.dat, say. Leftovers stay.
  if (calls.final_path == nullptr || calls.set_information == nullptr) return false;
  // Without sharing: the new file of a living run, which that run holds open, does not
  // open, nor does anything another program holds.
  const HANDLE handle =
      CreateFileA(name.c_str(), DELETE | FILE_READ_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // Removed through this handle, which holds the very file that was looked at.
  FileDisposition disposition{TRUE};
  const bool removed = what_stands(handle, name, {}).ok() &&
                       calls.set_information(handle, kFileDispositionInfo, &disposition,
                                             sizeof disposition);
  CloseHandle(handle);
  return removed;
}

std::vector<std::string> new_files_beside(const std::string& name) {
  const std::size_t slash = name.find_last_of("\\/");
  const std::string before = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  std::vector<std::string> found;
  WIN32_FIND_DATAA entry{};
  const HANDLE search =
      FindFirstFileA((name + std::string(kNewFileSuffix) + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    found.push_back(before + entry.cFileName);
  } while (FindNextFileA(search, &entry));
  FindClose(search);
  return found;
}

bool keep_attributes(std::FILE*, const std::string&) {
  return true;
}

bool moves_links_themselves() {
  return false;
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

// Whether a new file can be made beside `name`: only trying tells on Windows. A file of
// the run's own names (see new_file_name), the first that is free, is made as a new
// file that goes with its closing: removing it by name afterwards could remove the new
// file of a run that took the name in the meantime.
WriteStop new_file_outlook(const std::string& name) {
  for (int index = 0;; ++index) {
    const std::string fresh = new_file_name(name, index);
    const HANDLE file =
        CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return WriteStop::none;
    }
    set_errno(GetLastError(), fresh);
    // Taken by another file: the next name, as the run takes it.
    if (errno == EEXIST) continue;
    return errno == ENAMETOOLONG ? WriteStop::long_name : WriteStop::no_new_file;
  }
}

}  // namespace

namespace text_file_impl {

ReplaceOutlook outlook_of(const std::string& name,
                          const std::vector<std::string>& others) {
  using At = ReplaceOutlook::At;
  ReplaceOutlook outlook;
  const DWORD attributes = GetFileAttributesA(name.c_str());
  const DWORD error = GetLastError();
  if (attributes != INVALID_FILE_ATTRIBUTES)
    outlook.at = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0       ? At::folder
                 : (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? At::other
                                                                    : At::file;
  else if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
    outlook.at = At::other;  // a pipe, as Wine shows a host's FIFO
  outlook.replaceable = outlook.at != At::folder;
  if (outlook.at != At::nothing && outlook.replaceable) {
    // Asked without access to its data, which opens no pipe's end.
    const HANDLE handle = CreateFileA(
        name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      if (GetFileType(handle) != FILE_TYPE_DISK) {
        outlook.at = At::other;
        outlook.replaceable = false;
      } else if (names_itself(handle, name) == OwnName::no) {
        outlook.at = At::other;  // a host's link, under Wine
      }
      CloseHandle(handle);
    }
    // Held open by another program that lets no one replace it: the move is refused.
    const HANDLE replacing = CreateFileA(
        name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (replacing != INVALID_HANDLE_VALUE)
      CloseHandle(replacing);
    else if (GetLastError() == ERROR_SHARING_VIOLATION)
      outlook.held_open = true;
  }
  outlook.read_only = text_file_impl::is_read_only(name);
  const WriteStop fresh = new_file_outlook(name);
  outlook.no_new_file = fresh == WriteStop::no_new_file;
  outlook.long_name = fresh == WriteStop::long_name;
  InPlaceFile file;
  const Written opened = open_in_place(name, others, &file);
  outlook.in_place = opened.ok();
  outlook.not_in_place = opened.stop;
  outlook.own_file = opened.own_file;
  return outlook;
}

}  // namespace text_file_impl

AtName at_name(const std::string& name) {
  switch (file_kind(name)) {
    case FileKind::missing:
      return AtName::nothing;
    case FileKind::other:
      return AtName::other;
    case FileKind::folder:
    case FileKind::file:
      break;
  }
  // The attributes are the link's own, where it is one the system knows.
  if ((GetFileAttributesA(name.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return AtName::link;
  if (file_kind(name) == FileKind::folder) return AtName::folder;
  // Asked without access to its data, which opens no pipe's end.
  const HANDLE handle =
      CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return AtName::file;
  AtName at = AtName::file;
  if (GetFileType(handle) != FILE_TYPE_DISK)
    at = AtName::other;
  else if (names_itself(handle, name) == OwnName::no)
    at = AtName::link;  // a host's link, under Wine
  CloseHandle(handle);
  return at;
}

}  // namespace quorvane
