// Making a file writable, on Windows: its read-only mark.
#include "check/writable_advice.h"

namespace quorvane {

std::string make_writable_advice(const std::string& name) {
  return "clear its read-only mark (ATTRIB -R " + name + ")";
}

}  // namespace quorvane
