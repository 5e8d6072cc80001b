// The console texts the tests expect of a run.
#include "e2e/expected.h"

#include "e2e/build.h"

namespace quorvane::e2e {

namespace {

// "ASCII" for a template or screen named NAME.asc, "ANSI" for the others.
std::string screen_kind(const std::string& name) {
  return name.ends_with(".asc") ? "ASCII" : "ANSI";
}

}  // namespace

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
  return on_win32() ? "Press any key to continue... "
                    : "Press any key to continue . . . ";
}

std::string stopped_with(const std::string& message) {
  return console(message + "\n") + pause_text();
}

std::string completed_output() {
  return banner() + completed_notice();
}

std::string config_missing_notice() {
  return console("\nConfig file is missing: Recreating..\n");
}

std::string completed_notice() {
  return console("Program Completed!\n");
}

std::string config_not_created(const std::string& config_name) {
  return "\n\nError Creating: " + config_name;
}

std::string config_unreadable(const std::string& config_name) {
  return "Couldn't Open Config File For Reading:\n " + config_name;
}

std::string board_too_new(const std::string& version) {
  return "Mystic " + version +
         " board: its Users.dat has a layout that Quorvane cannot read (it reads Mystic "
         "1.07 to 1.09).";
}

std::string users_unreadable(const std::string& users_name) {
  return "Unable to read/open Users.dat!\n " + users_name;
}

std::string template_unreadable(const std::string& template_name) {
  return "ERROR!!!!! Can't Open " + screen_kind(template_name) +
         " Template For Reading:\n " + template_name;
}

std::string screen_not_written(const std::string& screen_name) {
  return "\n\nError creating " + screen_kind(screen_name) + " " + screen_name;
}

std::string no_memory_for_screen() {
  return "Malloc Failed For Holding Parsed ANSI";
}

std::string no_memory() {
  return "You do not have enough memory for this program!";
}

std::string unreadable_board_data_warning() {
  return console(
      "Warning: mystic.dat cannot be read; the board's version is not checked\n");
}

std::string part_record_warning(std::size_t bytes) {
  return console("Warning: users.dat ends in a part record of " + std::to_string(bytes) +
                 " bytes; is it a Mystic 1.07 user file?\n");
}

std::string utf8_template_warning(const std::string& template_name) {
  return console("Warning: " + template_name +
                 " is saved as UTF-8; save it as CP437 (DOS) text\n");
}

std::string tokens_left_line(const std::string& template_name, int count,
                             const std::string& screen_name, int chunk_size) {
  return console("Warning: " + template_name + " leaves " + std::to_string(count) +
                 (count == 1 ? " token" : " tokens") + " on text" +
                 (on_win32() ? "\\" : "/") + screen_name +
                 (chunk_size < 1 ? std::string(" with the whole template as one chunk")
                                 : " at chunk size " + std::to_string(chunk_size)) +
                 " (quorvane-check " + template_name + " shows which)\n");
}

}  // namespace quorvane::e2e
