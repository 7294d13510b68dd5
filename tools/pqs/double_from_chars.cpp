#include "pqs/double_from_chars.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <system_error>

namespace kiv::iface::printqualitysettings::tools {

std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value) {
  // Set by fast_float where it succeeds, the only case in which it is read.
  double read;
  const fast_float::from_chars_result result =
      fast_float::from_chars(first, last, read);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  // fast_float rounds a number beyond the greatest double to an infinity;
  // only "inf" and "infinity" stand for one.
  const char* const number = first != last && *first == '-' ? first + 1 : first;
  if (std::isinf(read) && *number != 'i' && *number != 'I') {
    return {result.ptr, std::errc::result_out_of_range};
  }
  value = read;
  return {result.ptr, std::errc()};
}

}  // namespace kiv::iface::printqualitysettings::tools
