// Making a file writable, on POSIX: its mode.
#include "check/writable_advice.h"

namespace quorvane {

std::string make_writable_advice(const std::string& name) {
  return "let the account that runs quorvane write it (chmod u+w " + name +
         ", as its owner)";
}

}  // namespace quorvane
