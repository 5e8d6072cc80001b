// A fatal error, handed up as a value to app/, which prints it, pauses and exits.
#ifndef QUORVANE_PLATFORM_ERROR_H_
#define QUORVANE_PLATFORM_ERROR_H_

#include <string>

namespace quorvane {

struct Error {
  enum class Kind {
    file,    // printed with a line end and a flush
    memory,  // carries its own line ends; printed without a flush of its own
  };
  Kind kind = Kind::file;
  std::string message;
};

inline Error file_error(std::string message) {
  return {Error::Kind::file, std::move(message)};
}

inline Error memory_error(std::string message) {
  return {Error::Kind::memory, std::move(message)};
}

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_ERROR_H_
