#pragma once

// Shorter readings of a result text for a label too narrow to show it whole.

#include <string>
#include <string_view>
#include <vector>

namespace kvamel::ui {

struct reading {
    std::string text;
    bool exact;  // the same number, only written differently ("1E+14" for "100000000000000")
};

// The readings of a result text ("-1,2100000000000002", "1.6E+308"), best
// first: for n from its count of significant digits down to 1, the number
// rounded half-up to n significant digits on its decimal digits, trailing
// zeros dropped; a plain text stays plain where that needs no placeholder
// zeros and is not longer than E form, an E text stays in E form. Either separator
// is kept; `separator` serves a text that has none. Empty for a text that
// is not a number in these forms.
std::vector<reading> shorter_readings(std::string_view text, std::string_view separator);

}  // namespace kvamel::ui
