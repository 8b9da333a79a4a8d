#pragma once

// A window described as data: one row per control, in twips.

#include <cstdint>
#include <span>

namespace kvamel::ui {

// A stored colour: top bit set means a system colour by index in the lowest
// byte, otherwise a fixed 0x00BBGGRR value.
using colour = std::uint32_t;

inline constexpr colour no_colour = 0xFFFFFFFF;  // the platform's default
inline constexpr colour inactive_caption = 0x80000003;
inline constexpr colour window_text = 0x80000008;
inline constexpr colour active_border = 0x8000000A;
inline constexpr colour inactive_caption_text = 0x80000013;
inline constexpr colour three_d_light = 0x80000016;
inline constexpr colour red = 0x000000FF;

enum class font_kind { platform, badge };

// The last column of a row: colours and font.
struct look {
    colour back = no_colour;
    colour text = no_colour;
    font_kind font = font_kind::platform;
};

inline constexpr look plain{};
constexpr look background(colour c) { return {c, no_colour, font_kind::platform}; }
constexpr look text(colour c) { return {no_colour, c, font_kind::platform}; }
constexpr look text_in_badge_font(colour c) { return {no_colour, c, font_kind::badge}; }

enum class control_kind {
    frame,          // QGroupBox
    command_button, // QPushButton
    input_field,    // QLineEdit
    caption_label,  // QLabel with a fixed caption
    result_label,   // result_label, caption set by a calculation
    badge,          // QLabel, the red "FreeWare"
};

// The parent column: a frame's name, or this for the window itself.
inline constexpr const char* window = nullptr;

struct control {
    int tab;
    const char* name;
    control_kind kind;
    const char* parent;
    const char* caption;
    int left, top, width, height;
    look colours_font = plain;
};

// A prompt label and the field it names.
struct prompt {
    const char* label;
    const char* field;
};

// A result label and the caption label beside it that names it.
struct result {
    const char* label;
    const char* named_by;
};

struct window_layout {
    const char* name;
    const char* caption;
    int width, height;  // client area, twips
    std::span<const control> controls;
    std::span<const prompt> prompts = {};
    std::span<const result> results = {};  // in the order a calculation writes them
};

inline constexpr int twips_per_pixel = 15;
constexpr int to_pixels(int twips) { return twips / twips_per_pixel; }

}  // namespace kvamel::ui
