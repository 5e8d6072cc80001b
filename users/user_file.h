// Reading the board's users.dat record by record, and the users each report may rank.
#ifndef QUORVANE_USERS_USER_FILE_H_
#define QUORVANE_USERS_USER_FILE_H_

#include <string>

#include "settings/settings.h"
#include "users/user_record.h"

namespace quorvane {

// `path` followed by data\users.dat, with the platform's separator.
std::string users_file_name(const Settings& settings);

// Reads record `index` into `record`: 1 when a whole record was read, 0 otherwise.
// Stops the program when the file cannot be opened.
int read_user_record(const std::string& file_name, UserRecord& record, int index);

// The number of whole records in the file.
int count_user_records(const std::string& file_name);

// Appends a copy of the record to the list.
void append_copy(UserList& list, const UserRecord& record);

// Appends a copy of the record unless its level is 200 or more.
void add_if_eligible(UserList& list, const UserRecord& record);

// Releases every entry of the list.
void free_user_list(UserList& list);

// Fills the empty `eligible_users` with every eligible user of the file, in file order.
void collect_eligible_users(const Settings& settings, UserList& eligible_users);

// Stops the program for want of memory for user data.
[[noreturn]] void user_memory_exhausted();

}  // namespace quorvane

#endif  // QUORVANE_USERS_USER_FILE_H_
