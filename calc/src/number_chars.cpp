#include "number_chars.h"

namespace kvamel::calc {

std::from_chars_result read_number(const char* first, const char* last, Number& value)
{
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format)
{
    return std::to_chars(first, last, value, format);
}

std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format,
                                  int precision)
{
    return std::to_chars(first, last, value, format, precision);
}

}  // namespace kvamel::calc
