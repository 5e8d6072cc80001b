// What the tests' LD_PRELOAD shims share: their open() and open64(), which hand each
// opening to the shim's own shim_open with the real function, and the name of an open
// file.
#ifndef QUORVANE_E2E_SHIM_H_
#define QUORVANE_E2E_SHIM_H_

#include <sys/types.h>

#include <string>

namespace quorvane::e2e {

using RealOpen = int (*)(const char*, int, ...);

// The shim's own: opens `path` with `real` as the program asked, `mode` being what an
// O_CREAT passes (else 0). Each shim defines it.
int shim_open(RealOpen real, const char* path, int flags, mode_t mode);

// The function that a shim's wrapper of `name` stands in front of.
void* real_function(const char* name);

// The name of the open file `fd`; empty when it cannot be told.
std::string open_file_name(int fd);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_SHIM_H_
