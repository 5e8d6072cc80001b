// What the program says when an exception escapes everything that catches one: a line
// on standard error, then the runtime's abnormal end. It stands in for the C++
// runtime's own handler, whose name demangler would add some 70 KB to each program.
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

// The runtime calls this through std::terminate; it is linked into each program itself,
// so that the runtime's own is never pulled in.
void __verbose_terminate_handler() {
  std::fputs("An unexpected error ended the program.\n", stderr);
  std::abort();
}

}  // namespace __gnu_cxx
