// What a case plants at a name of the sandbox.
#include "e2e/plant.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "gtest/gtest.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

namespace {

void make_fifo(const fs::path& at) {
  // mkfifo fails on a name that already exists, so plant must clear the name first.
  ASSERT_EQ(mkfifo(at.c_str(), 0644), 0) << at;
}

// Binding a Unix socket creates its name in the file system, and that name outlives the
// descriptor: after close a socket file remains with nobody listening.
void make_socket(const fs::path& at) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less keeps a byte for the terminating NUL that strcpy also copies.
  ASSERT_LT(at.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, at.c_str());
  // A failed EXPECT carries on, so the descriptor is still closed.
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << at;
  close(fd);
}

}  // namespace

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::nothing:
      return "nothing";
    case Kind::file:
      return "a file";
    case Kind::read_only_file:
      return "a read-only file";
    case Kind::link_to_users:
      return "a link to users.dat";
    case Kind::link_to_victim:
      return "a link to a file beside the program";
    case Kind::dangling_link:
      return "a dangling link";
    case Kind::hard_link_to_users:
      return "a hard link of users.dat";
    case Kind::hard_link_to_victim:
      return "a hard link of a file beside the program";
    case Kind::fifo:
      return "a FIFO";
    case Kind::folder:
      return "a folder";
    case Kind::socket:
      return "a socket";
    case Kind::device:
      return "a device";
  }
  return "?";
}

void plant(Sandbox& box, const std::string& name, Kind kind) {
  // Written only when missing, so planting again keeps what a run did to it; a hard link below
  // needs it to exist.
  if (!box.exists(kVictim)) box.write(kVictim, kVictimBytes);
  const fs::path at = box.dir() / name;
  const fs::path users = box.dir() / "board/data/users.dat";
  std::error_code error;
  // Removes a link itself, not its target; otherwise box.write would follow an old link and
  // overwrite the file it leads to.
  fs::remove(at, error);
  switch (kind) {
    case Kind::nothing:
      break;
    case Kind::file:
      box.write(name, kLastNight1);
      break;
    case Kind::read_only_file:
      box.write(name, kLastNight1);
      // The mode comes after the write, because without root a file of mode 0444 cannot be opened
      // for writing.
      fs::permissions(
          at, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      break;
    case Kind::link_to_users:
      fs::create_symlink(users, at);
      break;
    case Kind::link_to_victim:
      fs::create_symlink(box.dir() / kVictim, at);
      break;
    case Kind::dangling_link:
      fs::create_symlink(box.dir() / "created.txt", at);
      break;
    case Kind::hard_link_to_users:
      // Unlike a symbolic link, this throws if users.dat does not exist yet, so the board must be
      // made first.
      fs::create_hard_link(users, at);
      break;
    case Kind::hard_link_to_victim:
      fs::create_hard_link(box.dir() / kVictim, at);
      break;
    case Kind::fifo:
      make_fifo(at);
      break;
    case Kind::folder:
      fs::create_directory(at);
      // With a file inside, the folder cannot be removed by a plain rmdir.
      box.write(name + "/inside.txt", "kept\r\n");
      break;
    case Kind::socket:
      make_socket(at);
      break;
    case Kind::device:
      fs::create_symlink("/dev/zero", at);
      break;
  }
}

}  // namespace quorvane::e2e
