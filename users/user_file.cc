// users.dat is read record by record, opened anew for every record, and never written.
#include "users/user_file.h"

#include <new>

#include "platform/platform.h"

namespace quorvane {

namespace {

Error cannot_open_users() {
  return file_error("Unable to read/open Users.dat!");
}

}  // namespace

// Settings.path is joined as it stands, so it must already end in a separator; an empty path gives
// a name relative to the current directory.
std::string users_file_name(const Settings& settings) {
  return settings.path + "data" + separator() + "users.dat";
}

RecordRead read_user_record(Disk& disk, const std::string& file_name, UserRecord& record,
                            int index) {
  return disk.read_record(file_name, index, record.bytes);
}

// The index of the first read that gets no whole record is the count. With 1000 bytes, record 0 is
// whole and record 1 would need bytes 585 to 1169, so the result is 1.
std::optional<int> count_user_records(Disk& disk, const std::string& file_name) {
  UserRecord scratch;
  for (int i = 0;; ++i) {
    switch (read_user_record(disk, file_name, scratch, i)) {
      case RecordRead::whole:
        break;
      case RecordRead::none:
        return i;
      case RecordRead::cannot_open:
        return std::nullopt;
    }
  }
}

// The level is signed, so -1 passes as 199 does, and 200 does not.
bool is_eligible(const UserRecord& record) {
  return level(record) < kExcludedLevel;
}

Error user_memory_error() {
  return memory_error(
      "Malloc Failed for holding User Data\n"
      "You do not have enough memory for this program!\n");
}

// On false, *error is set and the list may still hold users gathered before the failure.
bool collect_eligible_users(Disk& disk, const Settings& settings,
                            UserList* eligible_users, Error* error) {
  try {
    const std::string file_name = users_file_name(settings);
    const std::optional<int> count = count_user_records(disk, file_name);
    if (!count) {
      *error = cannot_open_users();
      return false;
    }
    // The pass adds at most *count users, so push_back never has to reallocate; records appended
    // after the count are not read.
    eligible_users->reserve(static_cast<std::size_t>(*count));
    UserRecord record;
    for (int i = 0; i < *count; ++i) {
      const RecordRead read = read_user_record(disk, file_name, record, i);
      if (read == RecordRead::cannot_open) {
        *error = cannot_open_users();
        return false;
      }
      // A file that has become shorter since it was counted ends the pass.
      if (read == RecordRead::none) break;
      // Converted before the copy is taken, so user_name works on each list entry.
      convert_name(record);
      if (is_eligible(record)) eligible_users->push_back(record);
    }
    return true;
  } catch (const std::bad_alloc&) {
    *error = user_memory_error();
    return false;
  }
}

}  // namespace quorvane
