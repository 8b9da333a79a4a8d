#pragma once

#include "calc/calc.h"

#include <charconv>

namespace kvamel::calc {

// Floating-point from_chars and to_chars with the standard's contracts.
// Where the C++ library lacks them (emscripten's libc++), the build supplies
// them from the C library's strtod and fmt's Dragonbox instead.
std::from_chars_result read_number(const char* first, const char* last, Number& value);
// Shortest round-trip digits in the given form (fixed or scientific).
std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format);
// The shortest round-trip digits in the scientific form if they are at most
// `digits` significant digits; else the exact value rounded half-to-even to
// that many, trailing zeros kept (std::to_chars with precision digits - 1).
std::to_chars_result write_short(char* first, char* last, Number value, int digits);

}  // namespace kvamel::calc
