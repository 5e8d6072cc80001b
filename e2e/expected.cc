// The console texts the tests expect of a run.
#include "e2e/expected.h"

#include <string_view>

#include "bulletins/messages.h"
#include "e2e/build.h"
#include "run/messages.h"
#include "settings/messages.h"
#include "templates/messages.h"
#include "templates/report_descriptor.h"
#include "templates/template_findings.h"
#include "users/messages.h"

namespace quorvane::e2e {

namespace {

// The screen whose template or screen file is named `name` (its last part); for an
// added bulletin's file, a stock screen of the same kind, told by ".asc".
const ScreenDescriptor& screen_of(const std::string& name) {
  // Matches by suffix, so a name with folders in front finds its screen, and so would any longer
  // file name that ends in a known one. The first match in the order of kReports wins.
  for (const ReportDescriptor* report : kReports) {
    for (const ScreenDescriptor& screen : report->screens) {
      if (name.ends_with(screen.template_name) || name.ends_with(screen.screen_name)) {
        return screen;
      }
    }
  }
  // Reached when no stock name matches. This relies on the first report having at least two
  // screens, the ASCII one at index 1: "extra.asc" gives screens[1], "extra.ans" gives screens[0].
  return kReports[0]->screens[name.ends_with(".asc") ? 1 : 0];
}

// A stop message's text as the program's board module words it, without the line end
// that stopped_with adds.
std::string text_of(const Error& error) {
  // Takes off at most one line end. stopped_with puts one back, so a message that kept its own
  // would show an empty line before the pause.
  std::string text = error.message();
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

}  // namespace

// Text must pass through here exactly once: "a\nb" becomes "a\r\nb" on Windows, and a second pass
// would make that "a\r\r\nb". So the functions that return whole console lines convert them
// themselves, while the stop messages keep bare "\n" until stopped_with converts them.
std::string console(const std::string& text) {
  if (!on_win32()) return text;
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string banner() {
  return console("Quorvane v" + version() + " <" + (on_win32() ? "Win32" : "Linux") +
                 "> Top users for your board, by the Quorvane team\n"
                 "- For Mystic BBS 1.07.03 - \n\n");
}

std::string pause_text() {
  // Without a console, the prompt's line ends all the same.
  return console(on_win32() ? "Press any key to continue... \n"
                            : "Press any key to continue . . . \n");
}

std::string stopped_with(const std::string& message) {
  // pause_text() is already converted, so it is joined on outside console().
  return console(message + "\n") + pause_text();
}

// Fits only a run that prints nothing in between; a test that expects a warning puts it between
// banner() and completed_notice() itself.
std::string completed_output() {
  return banner() + completed_notice();
}

std::string config_missing_notice() {
  return console(std::string(kConfigMissingNotice));
}

std::string completed_notice() {
  return console(std::string(kCompletedNotice));
}

std::string config_not_created(const std::string& config_name) {
  // The quorvane:: is needed here and in the functions like it below: without it the name would
  // find this function in the inner namespace, not the program's own.
  return text_of(quorvane::config_not_created(config_name));
}

std::string config_unreadable(const std::string& config_name) {
  return text_of(quorvane::config_unreadable(config_name));
}

std::string board_too_new(const std::string& version) {
  return text_of(quorvane::board_too_new(version));
}

std::string users_unreadable(const std::string& users_name) {
  return text_of(quorvane::users_unreadable(users_name));
}

// Spelled out here rather than taken from the program's message function; only the screen's `art`
// wording comes from its descriptor. It has no final line end, as stopped_with adds that.
std::string template_unreadable(const std::string& template_name) {
  return "ERROR!!!!! Can't Open " + std::string(screen_of(template_name).art) +
         " Template For Reading:\n " + template_name;
}

std::string screen_not_written(const std::string& screen_name) {
  return "\n\nError creating " + std::string(screen_of(screen_name).art) + " " +
         screen_name;
}

std::string screen_not_written(const std::string& screen_name,
                               const std::string& in_the_way) {
  // With no reason given the text is the same as from the one-argument form; otherwise the reason
  // follows on its own line, indented by one space.
  if (in_the_way.empty()) return screen_not_written(screen_name);
  return screen_not_written(screen_name) + "\n " + in_the_way;
}

// Meant as the `in_the_way` of screen_not_written, like the constants in the header, but built at
// run time because it holds a file name.
std::string an_own_file(const std::string& file_name) {
  return "It is " + file_name +
         " under another name, and no screen is ever written over that file.";
}

std::string no_memory_for_screen() {
  return text_of(quorvane::no_memory_for_screen());
}

std::string no_memory() {
  return text_of(quorvane::no_memory());
}

std::string config_warning(const std::string& finding) {
  return console("Warning: " + finding + "\n");
}

// Nothing is added to the program's text here, neither prefix nor line end, unlike in
// config_warning, which gets a bare finding.
std::string unreadable_board_data_warning() {
  return console(quorvane::unreadable_board_data_warning());
}

std::string part_record_warning(std::size_t bytes) {
  return console(quorvane::part_record_warning(bytes));
}

std::string utf8_template_warning(const std::string& template_name) {
  return console(quorvane::utf8_template_warning(screen_of(template_name)));
}

// `screen_name` is the bare file name, since the text folder is put before it here. For
// "topud.ans", 1, "topstat1.ans" and 100 the Linux line reads "Warning: topud.ans leaves 1 token
// on text/topstat1.ans at chunk size 100 (quorvane-check topud.ans shows which)". A chunk size
// below 1 stands for the whole template as one chunk.
std::string tokens_left_line(const std::string& template_name, int count,
                             const std::string& screen_name, int chunk_size) {
  return console("Warning: " + template_name + " leaves " + std::to_string(count) +
                 (count == 1 ? " token" : " tokens") + " on text" +
                 (on_win32() ? "\\" : "/") + screen_name +
                 (chunk_size < 1 ? std::string(" with the whole template as one chunk")
                                 : " at chunk size " + std::to_string(chunk_size)) +
                 " (quorvane-check " + template_name + " shows which)\n");
}

std::string code_before_name_line(const std::string& template_name,
                                  const std::string& place, const std::string& token,
                                  char code, std::size_t more) {
  return console(quorvane::code_before_name_warning(
      screen_of(template_name), place, token, code_before_words(code), more));
}

std::string look_alike_line(const std::string& template_name, const std::string& place,
                            const std::string& token, const std::string& words) {
  return console(
      quorvane::look_alike_warning(screen_of(template_name), place, token, words));
}

std::string more_look_alikes_line(const std::string& template_name, std::size_t more) {
  return console(quorvane::more_look_alikes_warning(screen_of(template_name), more));
}

std::string left_standing_line(const std::string& screen_name) {
  const std::string old = std::string("text") + (on_win32() ? "\\" : "/") + screen_name;
  // The caller gives only the screen, and its template's name is looked up from that. An unknown
  // name would take the fallback in screen_of and so name a template of the first report.
  const std::string name(screen_of(screen_name).template_name);
  return console("Warning: " + old + " is left from an earlier run, as " + name +
                 " is gone; delete " + old + ", or put " + name + " back\n");
}

}  // namespace quorvane::e2e
