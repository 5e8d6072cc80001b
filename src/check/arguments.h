// quorvane-check's command line.
#ifndef QUORVANE_CHECK_ARGUMENTS_H_
#define QUORVANE_CHECK_ARGUMENTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "templates/report_descriptor.h"

namespace quorvane {

// The usage, to fit a console of 24 lines; and all of the help, for --help all.
extern const char kCheckHelp[];
extern const char kCheckHelpAll[];

struct Options {
  bool help = false;
  bool help_all = false;  // --help all
  std::optional<int32_t> size;
  const ReportDescriptor* report = nullptr;  // given with --report
  std::optional<std::string> preview;        // the picture's name
  bool show = false;                         // the filled screen on the console
  bool fix = false;                          // write the right settings into config.cfg
  std::vector<std::string> files;
};

// Reads the arguments (without the program's name); what is wrong when they make no
// sense.
Result<Options> parse_arguments(const std::vector<std::string>& arguments);

// A decimal number within 32 bits, with an optional sign and nothing else.
std::optional<int32_t> whole_number(std::string_view text);

// The report a template's file name tells: one whose template's name (without
// ".ans") it holds, in any case.
const ReportDescriptor* report_named_by(std::string_view file);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_ARGUMENTS_H_
