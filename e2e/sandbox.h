// A sandbox per case: a temporary folder holding the program's folder and the board as
// standard_board lays them out, and the names of its files as the program forms them.
#ifndef QUORVANE_E2E_SANDBOX_H_
#define QUORVANE_E2E_SANDBOX_H_

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/launch.h"
#include "testing/user_file_writer.h"

namespace quorvane::e2e {

// What Sandbox::standard_board lays out: a program folder whose config.cfg points at
// board/, both templates, and the board with its users.
struct Board {
  std::vector<UserFields> users = {{.name = "Ann", .calls = 4, .uploads = 3}};
  // board/data/users.dat holds `users`; without it, board/data/ is not made either.
  bool users_file = true;
  bool text_folder = true;
  // config.cfg's chunk sizes; without `config`, there is no config.cfg.
  bool config = true;
  int topud = 66;
  int toppc = 70;
  std::string topud_template = "$UN1\r\n";
  std::string toppc_template = "$CN1\r\n";
};

// A fresh temporary folder holding the program's folder: config.cfg, the templates and
// the board under board/. Removed again at the end of the test.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void write(const std::string& name, const std::string& bytes);
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  void make_folder(const std::string& name);

  // The board under board/: data/users.dat and, with `text_folder`, text/.
  void make_board(const std::vector<UserFields>& users, bool text_folder = true);
  // A config.cfg with CR LF line ends that points at board/.
  void write_config(int topud, int toppc);
  // A config.cfg that is there but cannot be read: a folder of that name, or a file
  // without read access (which stops only an unprivileged run).
  void write_unreadable_config(bool as_folder);
  // The board, config.cfg and the templates as `board` says.
  void standard_board(const Board& board = {});
  // A second folder of quorvane's beside the board, `folder`: its config.cfg, whose
  // PATH leads from it to board/, followed by `lines`, and both stock templates as the
  // program folder has them.
  void quorvane_folder(const std::string& folder, const std::string& lines);
  // The "Set PATH" value for a folder of the sandbox, as the program's platform writes
  // it.
  std::string path_setting(const std::string& folder) const;
  // A name in the sandbox as the program sees it in its messages.
  std::string program_name(const std::string& name) const;
  // A board file name as the program forms it from path_setting("board").
  std::string board_name(const std::string& relative) const;

  // Runs the program in the folder. Checks afterwards that users.dat is unchanged, and
  // config.cfg too unless it was missing.
  RunResult run(const std::vector<std::string>& arguments = {},
                const RunOptions& options = {});

  // Runs quorvane-check in the folder, with the same checks afterwards.
  RunResult run_check(const std::vector<std::string>& arguments,
                      const RunOptions& options = {});

 private:
  std::filesystem::path dir_;
};

// The name under which a Windows program started by Wine sees a file of the host.
std::string wine_name(const std::string& host_name);

// The users.dat that the default config.cfg names (C:\mystic\), as the program forms it.
std::string default_users_name();

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_SANDBOX_H_
