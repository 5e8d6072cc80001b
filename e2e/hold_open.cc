// hold_open: holds a file open as a board does while a caller views a bulletin, for
// the Windows tests under Wine.
//
//   hold_open FILE rw|r|none
//
// Opens FILE for reading, sharing reading and writing (rw), reading only (r) or nothing
// (none), then makes FILE.held and keeps the file open until FILE.held is removed (at
// most a minute).
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hold_open FILE rw|r|none\n");
    return 2;
  }
  const std::string share = argv[2];
  const DWORD mode = share == "rw"  ? FILE_SHARE_READ | FILE_SHARE_WRITE
                     : share == "r" ? FILE_SHARE_READ
                                    : 0;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, mode, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_open: cannot open %s (error %lu)\n", argv[1],
                 GetLastError());
    return 1;
  }
  const std::string marker = std::string(argv[1]) + ".held";
  HANDLE held = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(held);
  for (int i = 0;
       i < 1200 && GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(50);
  CloseHandle(file);
  return 0;
}
