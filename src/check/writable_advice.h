// What quorvane-check tells the sysop to do about a screen the run may not write, in the
// words of the sysop's system.
#ifndef QUORVANE_CHECK_WRITABLE_ADVICE_H_
#define QUORVANE_CHECK_WRITABLE_ADVICE_H_

#include <string>

namespace quorvane {

// How to let the run write the file `name`.
std::string make_writable_advice(const std::string& name);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_WRITABLE_ADVICE_H_
