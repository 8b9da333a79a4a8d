#pragma once

// What a field's text was read as, where it was not read whole.

#include "calc/calc.h"

#include <string>
#include <string_view>

namespace kvamel::model {

// What a field's mark says when its text was not read whole: «Прочитано как 2»
// and, where the cause is plain, how to write it; empty when the text was read
// whole (nothing but blanks after its number, or only blanks).
std::string reading_note(std::string_view text);

// A field's text read once: its note, and the number it was read as where
// the note is not empty.
struct field_reading {
    std::string note;
    calc::Number value = 0;
};
field_reading read_field(std::string_view text);

}  // namespace kvamel::model
