// The preview's temporary folder and program start on Windows.
#include <direct.h>
#include <io.h>
#include <process.h>

#include <cstdio>
#include <cstdlib>

#include "check/process.h"

namespace quorvane {

std::optional<std::string> make_private_folder() {
  const char* base = std::getenv("TEMP");
  const std::string root = base != nullptr && *base != '\0' ? base : ".";
  // _mkdir fails when the name is taken, so a folder it makes is new.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = root + "\\quorvane-XXXXXX";
    if (_mktemp_s(name.data(), name.size() + 1) != 0) return std::nullopt;
    if (_mkdir(name.c_str()) == 0) return name;
  }
  return std::nullopt;
}

void remove_private_folder(const std::string& folder,
                           const std::vector<std::string>& names) {
  for (const std::string& name : names) std::remove((folder + '\\' + name).c_str());
  _rmdir(folder.c_str());
}

int run_program(const std::vector<std::string>& arguments) {
  // The runtime joins the arguments with blanks: each goes in double quotes.
  std::vector<std::string> quoted;
  for (const std::string& word : arguments) quoted.push_back("\"" + word + "\"");
  std::vector<const char*> argv;
  for (const std::string& word : quoted) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  intptr_t status = _spawnvp(_P_WAIT, arguments[0].c_str(), argv.data());
  return status == -1 ? kProgramNotFound : static_cast<int>(status);
}

}  // namespace quorvane
