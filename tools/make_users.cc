// make_users: turns a readable CSV of users into a board's users.dat.
//
//   make_users USERS.CSV USERS.DAT
//
// Each line: name,level,calls,downloads,download_k,uploads,upload_k,posts.
// Empty lines and lines starting with '#' are skipped.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/user_file_writer.h"

namespace {

// `user` is filled only once the whole line has passed, so a false return leaves it as it was.
bool parse_user(const std::string& line, quorvane::UserFields& user) {
  std::stringstream fields(line);
  std::string name;
  if (!std::getline(fields, name, ',')) return false;
  std::vector<long> numbers;
  for (std::string field; std::getline(fields, field, ',');) {
    try {
      // std::stol throws for a field with no number, such as the empty one in "Ann,10,,3", and for
      // one beyond long; both end as a refused line.
      numbers.push_back(std::stol(field));
    } catch (const std::exception&) {
      return false;
    }
  }
  // A comma always separates, with no quoting, so a name cannot contain one. A single comma at the
  // line's end adds no field.
  if (numbers.size() != 7) return false;
  user.name = name;
  user.level = static_cast<int16_t>(numbers[0]);
  user.calls = static_cast<int32_t>(numbers[1]);
  user.downloads = static_cast<int16_t>(numbers[2]);
  user.download_k = static_cast<int32_t>(numbers[3]);
  user.uploads = static_cast<int32_t>(numbers[4]);
  user.upload_k = static_cast<int32_t>(numbers[5]);
  user.posts = static_cast<int32_t>(numbers[6]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_users USERS.CSV USERS.DAT\n");
    return 2;
  }
  std::ifstream csv(argv[1]);
  if (!csv) {
    std::fprintf(stderr, "make_users: cannot read %s\n", argv[1]);
    return 2;
  }
  std::vector<quorvane::UserFields> users;
  // Skipped lines are counted too, so the number in an error message matches the line in the CSV.
  int line_number = 0;
  for (std::string line; std::getline(csv, line);) {
    ++line_number;
    // std::getline leaves the CR of a CR LF line end. It goes before the empty check, or a blank
    // line would be taken for a user and refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    quorvane::UserFields user;
    if (!parse_user(line, user)) {
      std::fprintf(stderr, "make_users: %s:%d: not a user line\n", argv[1], line_number);
      return 2;
    }
    users.push_back(user);
  }
  // The output is written only after every line has parsed, so a bad line leaves an existing
  // USERS.DAT untouched.
  if (!quorvane::write_users_file(argv[2], users)) {
    std::fprintf(stderr, "make_users: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
