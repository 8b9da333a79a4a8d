#pragma once

// The colours of the layouts: system colours by index or fixed RGB, and the
// arithmetic that tells whether a text is readable on its background.

#include "model/layout.h"

#include <cstddef>
#include <span>

namespace kvamel::model {

constexpr bool is_system_colour(colour c) { return (c & 0x80000000u) != 0 && c != no_colour; }
constexpr int system_index(colour c) { return static_cast<int>(c & 0xFFu); }

struct rgb {
    int red, green, blue;
    bool operator==(const rgb&) const = default;
};

constexpr rgb fixed_rgb(colour c) {
    return {static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu), static_cast<int>((c >> 16) & 0xFFu)};
}

// WCAG 2 relative luminance, 0 to 1.
double relative_luminance(const rgb& c);

// WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double contrast_ratio(const rgb& a, const rgb& b);

// The ratio that normal text needs.
inline constexpr double readable_contrast = 4.5;

// Which of a scheme's text colours to draw on a background: the first, in
// the order given, that reaches readable_contrast; else the one of highest
// contrast. 0 for an empty list.
std::size_t readable_choice(const rgb& background, std::span<const rgb> texts);

}  // namespace kvamel::model
