#pragma once

#include "calc/calc.h"

#include <charconv>

namespace kvamel::calc {

// Floating-point from_chars and to_chars with the standard's contracts.
// Where the C++ library lacks them (emscripten's libc++), the build supplies
// them from fast_float and fmt's Dragonbox instead.
std::from_chars_result read_number(const char* first, const char* last, Number& value);
// Shortest round-trip digits in the given form (fixed or scientific).
std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format);
// The exact value rounded half-to-even to `precision` digits after the point
// of the scientific form; the only form the portable build supplies.
std::to_chars_result write_number(char* first, char* last, Number value, std::chars_format format,
                                  int precision);

}  // namespace kvamel::calc
