// Writing counts and kilobytes for the screens.
#include "templates/numbers.h"

#include <array>

#include "base/ascii.h"
#include "settings/config.h"

namespace quorvane {

namespace {

// The digits of a number above 0, grouped by three from the right when asked.
std::string digits(int64_t number, bool grouped) {
  const std::string plain = std::to_string(number);
  if (!grouped) return plain;
  std::string text;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    // Counting the digits still to come puts commas at i = 1 and i = 4 of "1234567", and i > 0
    // keeps "123456" from opening with one.
    if (i > 0 && (plain.size() - i) % 3 == 0) text += ',';
    text += plain[i];
  }
  return text;
}

struct Unit {
  const char* name;
  int64_t kilobytes;
};
constexpr std::array<Unit, 3> kUnits = {
    {{"MB", int64_t{1} << 10}, {"GB", int64_t{1} << 20}, {"TB", int64_t{1} << 30}}};

}  // namespace

bool groups_numbers(std::string_view numbers) {
  return same_ignoring_case(numbers, kGroupedNumbers);
}

bool sizes_in_units(std::string_view sizes) {
  return same_ignoring_case(sizes, kSizesInUnits);
}

std::string count_text(int64_t number, const NumberStyle& style) {
  // Nothing below 1 may reach digits(), which would count a minus sign as a digit and group -123
  // as "-,123".
  return number > 0 ? digits(number, style.grouped) : std::string();
}

std::string kilobytes_text(int64_t kilobytes, const NumberStyle& style) {
  if (!style.sized || kilobytes <= 0) return count_text(kilobytes, style);
  if (kilobytes < kUnits[0].kilobytes) return digits(kilobytes, style.grouped) + " KB";
  // The search relies on kUnits running from small to large. It stops at MB at the latest, as
  // anything smaller has returned already.
  std::size_t unit = kUnits.size() - 1;
  while (kilobytes < kUnits[unit].kilobytes) --unit;
  // Whole units and what is left over, so that no product leaves 64 bits.
  const int64_t size = kUnits[unit].kilobytes;
  const int64_t whole = kilobytes / size;
  const int64_t rest = kilobytes % size;
  // Half up in tenths: 39117 KB is 38 MB and 205 KB, (4100 + 1024) / 2048 gives 2, so 382 and
  // "38.2".
  const int64_t tenths = whole * 10 + (rest * 20 + size) / (2 * size);
  if (tenths < 1000)
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " +
           kUnits[unit].name;
  // Rounded from rest, not from tenths, so that nothing is rounded twice: 102911 KB has 1005
  // tenths, yet its rest of 511 KB is below half and gives 100, not 101.
  const int64_t rounded = whole + (rest * 2 >= size ? 1 : 0);
  if (rounded == 1024 && unit + 1 < kUnits.size())
    return std::string("1.0 ") + kUnits[unit + 1].name;
  return digits(rounded, style.grouped) + " " + kUnits[unit].name;
}

}  // namespace quorvane
