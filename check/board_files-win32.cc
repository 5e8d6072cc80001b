// The board's folders and files as Windows tells of them: their attributes, and a new
// file made and removed at once where only trying tells.
#include <windows.h>

#include "check/board_files.h"
#include "platform/text_file.h"

namespace quorvane {

bool folder_takes_new_files(const std::string& folder, const std::string& screen) {
  for (int n = 0; n < kNewFileNames; ++n) {
    const std::string name = new_file_name(folder + "\\" + screen, n);
    const HANDLE file =
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      DeleteFileA(name.c_str());
      return true;
    }
    // Taken by another file: the next name of the family.
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  return false;
}

std::string make_writable_advice(const std::string& name) {
  return "clear its read-only mark (ATTRIB -R " + name + ")";
}

}  // namespace quorvane
