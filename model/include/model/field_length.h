#pragma once

// The longest text a field of the Windows program takes: Windows' own default
// for an edit control, whose work grows with the square of its length (under
// wine 100 000 characters cost seconds per change, a million most of half an
// hour). What a paste brings beyond it is left out, and the field says so.

#include <cstddef>
#include <string_view>

namespace kvamel::model {

inline constexpr std::size_t longest_field_text = 32767;
inline constexpr std::string_view field_full_title = "Поле заполнено";
inline constexpr std::string_view field_full_note =
    "В поле помещается не больше 32 767 знаков, остальное не вставлено.";

}  // namespace kvamel::model
