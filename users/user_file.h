// Reading the board's users.dat record by record, and the users each report may rank.
#ifndef QUORVANE_USERS_USER_FILE_H_
#define QUORVANE_USERS_USER_FILE_H_

#include <optional>
#include <string>

#include "platform/disk.h"
#include "platform/error.h"
#include "settings/settings.h"
#include "users/user_record.h"

namespace quorvane {

// `path` followed by data\users.dat, with the platform's separator.
std::string users_file_name(const Settings& settings);

// Reads record `index` of users.dat into `record`, opening the file twice.
RecordRead read_user_record(Disk& disk, const std::string& file_name, UserRecord& record,
                            int index);

// The number of whole records in the file; nothing when it cannot be opened.
std::optional<int> count_user_records(Disk& disk, const std::string& file_name);

// True for a user whose level is below 200.
bool is_eligible(const UserRecord& record);

// Fills the empty `eligible_users` with every eligible user of the file, in file order,
// each name turned into text.
bool collect_eligible_users(Disk& disk, const Settings& settings,
                            UserList* eligible_users, Error* error);

// No memory for a copy of a user record: the pass and the rankings tell it alike.
Error user_memory_error();

}  // namespace quorvane

#endif  // QUORVANE_USERS_USER_FILE_H_
