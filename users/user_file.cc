// users.dat is opened anew for every record and never written.
#include "users/user_file.h"

#include <climits>
#include <cstdio>
#include <new>

#include "platform/fatal.h"
#include "platform/platform.h"

namespace quorvane {

namespace {

[[noreturn]] void cannot_open_users() {
  fatal_file_error("Unable to read/open Users.dat!");
}

}  // namespace

std::string users_file_name(const Settings& settings) {
  return settings.path + "data" + separator() + "users.dat";
}

int read_user_record(const std::string& file_name, UserRecord& record, int index) {
  // Opening for update tells whether the board would let the file be changed; a file
  // the board holds, or one that is read-only, stops the run here.
  std::FILE* test = open_regular_file(file_name, "rb+");
  if (test == nullptr) cannot_open_users();
  std::fclose(test);

  std::FILE* file = open_regular_file(file_name, "rb");
  if (file == nullptr) cannot_open_users();
  int result = 0;
  long long offset = static_cast<long long>(index) * kUserRecordSize;
  if (index >= 0 && offset <= LONG_MAX &&
      std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0) {
    // Read into a scratch copy so that a short read leaves `record` as it was.
    UserRecord read;
    if (std::fread(read.bytes.data(), 1, kUserRecordSize, file) == kUserRecordSize) {
      record = read;
      result = 1;
    }
  }
  std::fclose(file);
  return result;
}

int count_user_records(const std::string& file_name) {
  UserRecord scratch;
  int i = 0;
  while (read_user_record(file_name, scratch, i) == 1) ++i;
  return i;
}

void user_memory_exhausted() {
  fatal_memory_error(
      "Malloc Failed for holding User Data\n"
      "You do not have enough memory for this program!\n");
}

void append_copy(UserList& list, const UserRecord& record) {
  try {
    list.push_back(record);
  } catch (const std::bad_alloc&) {
    user_memory_exhausted();
  }
}

void add_if_eligible(UserList& list, const UserRecord& record) {
  if (level(record) < kExcludedLevel) append_copy(list, record);
}

void free_user_list(UserList& list) {
  UserList().swap(list);
}

void collect_eligible_users(const Settings& settings, UserList& eligible_users) {
  const std::string file_name = users_file_name(settings);
  const int count = count_user_records(file_name);
  UserRecord record;
  for (int i = 0; i < count; ++i) {
    // A file that has become shorter since it was counted ends the pass.
    if (read_user_record(file_name, record, i) != 1) break;
    convert_name(record);
    add_if_eligible(eligible_users, record);
  }
}

}  // namespace quorvane
