// The texts of the run's own messages.
#include "run/messages.h"

#include "base/joined.h"
#include "platform/platform.h"

namespace quorvane {

// Builds the run's two fatal errors as Error values, each pairing a cause with its finished text.
Error started_elsewhere(const std::string& own_folder,
                        const std::string& current_folder) {
  // Plain CD in the Windows shell leaves the current drive unchanged; /D switches it too.
  const std::string change = separator() == '\\' ? "CD /D " : "cd ";
  return Error(Cause::started_elsewhere,
               "Quorvane's files are in " + own_folder + ", not in " + current_folder +
                   ": start it from its own folder (" + change + own_folder + ").\n");
}

Error no_memory() {
  return Error(Cause::no_memory, "You do not have enough memory for this program!\n");
}

}  // namespace quorvane
