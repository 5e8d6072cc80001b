// What the program needs from its runtime: text-mode files, the current folder, the
// pause.
#ifndef QUORVANE_PLATFORM_PLATFORM_H_
#define QUORVANE_PLATFORM_PLATFORM_H_

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// The platform's name as the banner shows it: "Win32" or "Linux".
const char* platform_name();

// The separator the program puts between the names it joins: '\' or '/'.
char separator();

// The full path of the current working folder, or nothing when it cannot be had.
std::optional<std::string> current_folder();

// The current folder, the separator and `name`; the bare name when the folder is unknown.
std::string in_current_folder(std::string_view name);

// Makes a new folder that only this user may use, in the system's temporary folder;
// nothing when it cannot be made.
std::optional<std::string> make_private_folder();

// Runs a program found on the PATH with these arguments, without a command
// interpreter; gives its exit status, or kProgramNotFound when it cannot be started.
constexpr int kProgramNotFound = -1;
int run_program(const std::vector<std::string>& arguments);

// Waits for one key press on the console, like the command interpreter's PAUSE.
void pause();

// A file read in text mode: CR LF comes as LF, a lone CR stays, the first 0x1A ends it.
class TextReader {
 public:
  explicit TextReader(const std::string& name);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // True when opening failed because no such file exists.
  bool missing() const { return missing_; }
  // The next character, or EOF at the end of the text or on a read error.
  int get();
  // True after a read error.
  bool failed() const;

 private:
  std::FILE* file_ = nullptr;
  bool missing_ = false;
  bool at_end_ = false;
};

// The whole of a text file as text-mode reading delivers it; nothing when the file
// cannot be opened or a read fails.
std::optional<std::string> read_text_file(const std::string& name);

// A file created or truncated and written in text mode: every LF goes out as CR LF.
class TextWriter {
 public:
  explicit TextWriter(const std::string& name);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // Each gives false once anything could not be written.
  bool write(std::string_view text);
  bool flush();
  // Closes the file; false when it, or anything before it, failed.
  bool close();

 private:
  std::FILE* file_ = nullptr;
  bool ok_ = true;
};

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_PLATFORM_H_
