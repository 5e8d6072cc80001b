// The program's errors as values: what went wrong and the message that tells it, handed
// up to the run and quorvane-check, which alone print them (the run pauses and exits).
#ifndef QUORVANE_BASE_ERROR_H_
#define QUORVANE_BASE_ERROR_H_

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace quorvane {

// What went wrong. A message carries its own line end; the run prints it and decides only
// whether it is flushed before the pause (not those about memory).
enum class Cause {
  started_elsewhere,      // started outside its own folder, which holds its files
  config_not_created,     // config.cfg could not be made
  config_unreadable,      // config.cfg is there but cannot be read
  config_in_utf16,        // config.cfg is saved as UTF-16, of which no setting is read
  bad_bulletin_name,      // config.cfg adds a bulletin whose name the run cannot take
  folder_is_text_folder,  // quorvane's folder is the board's text folder, with bulletins
  board_too_new,         // mystic.dat names a Mystic whose users.dat Quorvane cannot read
  users_unreadable,      // users.dat cannot be opened
  template_unreadable,   // a template cannot be read
  screen_not_written,    // a screen could not be written whole
  screen_not_quorvanes,  // a bulletin's screen would be written over a file quorvane
                         // did not write
  screen_record_unusable,     // screens.dat stands but cannot be used
  screen_record_not_written,  // screens.dat could not be written whole
  history_not_written,        // history.dat could not be written whole
  no_memory_for_screen,       // the filled template does not fit in memory
  no_memory,                  // memory ran out anywhere else
  bad_use,                    // quorvane-check: arguments that make no sense
  preview_not_drawn,          // quorvane-check: ansilove could not draw the preview
};

// An error always has its message: there is no error without one.
class Error {
 public:
  Error(Cause cause, std::string message) : cause_(cause), message_(std::move(message)) {
    assert(!message_.empty());
  }
  Cause cause() const { return cause_; }
  const std::string& message() const { return message_; }

 private:
  Cause cause_;
  std::string message_;
};

// A stop message by its first line of text, without the cry that opens it or the colon
// that leads to the file's name: what quorvane-check quotes of it.
std::string stop_headline(const Error& error);

// A value, or the error that kept it from being made.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  T& value() {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const {
    assert(ok());
    return std::get<0>(state_);
  }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

// Done, or the error that stopped it. A default Status is done.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  const Error& error() const {
    assert(!ok());
    return *error_;
  }

 private:
  std::optional<Error> error_;
};

}  // namespace quorvane

#endif  // QUORVANE_BASE_ERROR_H_
