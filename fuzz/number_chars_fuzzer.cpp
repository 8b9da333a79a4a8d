// The page's number reading and writing (strtod and fmt), built natively,
// against the C++ library's from_chars and to_chars: the same result, the
// same end and the same error for every text read and every double written,
// shortest or rounded to fewer digits, into a buffer of any size.

#include "fuzz/check.h"
#include "number_chars.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

using namespace kvamel;

namespace {

std::string shown(char* first, std::to_chars_result result) {
    if (result.ec != std::errc{})
        return "error " + std::to_string(static_cast<int>(result.ec)) + " at " + std::to_string(result.ptr - first);
    return std::string(first, result.ptr);
}

void check_reading(const char* first, const char* last) {
    double mine = -1;
    double theirs = -1;
    const auto a = calc::read_number(first, last, mine);
    const auto b = std::from_chars(first, last, theirs, std::chars_format::general);
    const std::string text(first, last);
    KVAMEL_CHECK(a.ec == b.ec && a.ptr == b.ptr, "'%s': error %d after %td, not %d after %td", text.c_str(),
                 static_cast<int>(a.ec), a.ptr - first, static_cast<int>(b.ec), b.ptr - first);
    KVAMEL_CHECK(std::memcmp(&mine, &theirs, sizeof mine) == 0, "'%s' reads as %a, not %a", text.c_str(), mine, theirs);
}

void check_writing(double value, std::size_t room, int digits) {
    char mine[64];
    char theirs[64];
    const auto check = [&](const char* form, std::to_chars_result a, std::to_chars_result b) {
        const std::string x = shown(mine, a);
        const std::string y = shown(theirs, b);
        KVAMEL_CHECK(x == y, "%a %s in %zu: '%s', not '%s'", value, form, room, x.c_str(), y.c_str());
    };
    check("scientific", calc::write_number(mine, mine + room, value, std::chars_format::scientific),
          std::to_chars(theirs, theirs + room, value, std::chars_format::scientific));
    // The fixed form is asked for in result texts' plain range only.
    if (value == 0 || (std::fabs(value) >= 1e-5 && std::fabs(value) < 1e15))
        check("fixed", calc::write_number(mine, mine + room, value, std::chars_format::fixed),
              std::to_chars(theirs, theirs + room, value, std::chars_format::fixed));
    // At most `digits` significant digits: the shortest if it is that short.
    char shortest[64];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
    int count = 0;
    for (const char* p = shortest; p != written.ptr && *p != 'e'; ++p) count += *p >= '0' && *p <= '9';
    check("short", calc::write_short(mine, mine + room, value, digits),
          count > digits ? std::to_chars(theirs, theirs + room, value, std::chars_format::scientific, digits - 1)
                         : std::to_chars(theirs, theirs + room, value, std::chars_format::scientific));
}

}  // namespace

// Bytes 0-7: a double; byte 8: the room to write in; byte 9: the digits to
// round to; all of them: a text to read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    check_reading(text, text + size);

    std::uint64_t pattern = 0;
    std::memcpy(&pattern, data, size < sizeof pattern ? size : sizeof pattern);
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value)) return 0;
    const std::size_t room = size > 8 ? data[8] % 40 : 32;
    const int digits = size > 9 ? 1 + data[9] % 17 : 15;
    check_writing(value, room, digits);
    if (size > 8 && data[8] >= 40) check_writing(value, sizeof "-1.7976931348623157e+308", digits);
    return 0;
}
