// --show on a Windows console: its processing of ANSI codes and code page 437 turned on
// for the time of the output, then put back as they were.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "check/console.h"

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace quorvane {

namespace {

void put(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

bool show_screen(std::string_view bytes, std::string* why_not) {
  // The screen's own bytes, CR LF included: the runtime adds nothing.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(console, &mode)) {
    put(bytes);  // a file or a pipe
    return true;
  }
  // Consoles before Windows 10 (XP's, Windows 7's) refuse the mode.
  if (!SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
    *why_not =
        "this console cannot show ANSI codes; look at the screen with "
        "--show > FILE.ANS and an ANSI viewer, or with --preview where ansilove is "
        "installed";
    return false;
  }
  const UINT code_page = GetConsoleOutputCP();
  SetConsoleOutputCP(437);
  put(bytes);
  put(kScreenEnd);
  SetConsoleOutputCP(code_page);
  SetConsoleMode(console, mode);
  return true;
}

}  // namespace quorvane
