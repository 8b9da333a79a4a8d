/*
 * Describes one window as constant tables and ties its two buttons to their calculations. The base
 * class builds the controls from the tables, placing those in a frame relative to that frame. Each
 * button then reads the fields of its own frame and hands their text to a solver, whose results
 * come back by label name. The names are plain strings shared by the tables, the handlers and the
 * solvers, so renaming a control means changing all of them.
 */
#include "ui/powers_window.h"

namespace kvamel::ui {

namespace {

using enum control_kind;

// Index 19 is the field colour the palette already uses, so these fields keep their normal look.
constexpr look field = background(inactive_caption_text);
constexpr look prompt_label = background(three_d_light);
// Besides the colour, this look helps to form font groups: captions with equal size and look share
// a font. The 255-twip boxes "x2" to "x10" are one group, the 615-twip formulas a second and the
// 735-twip formulas a third.
constexpr look naming = background(inactive_caption);
// The tint marks where a result will appear while its box is still empty.
constexpr look result_box = background(active_border);

// tab, name, kind, parent, caption, left, top, width, height, colours and font
constexpr control controls[] = {
    {0, "степень", frame, window, "Степень", 120, 120, 6855, 2055},
    {1, "s", input_field, "степень", "", 1440, 360, 975, 285, field},
    {2, "Метка1", caption_label, "степень", "Введите число", 240, 360, 1215, 255, prompt_label},
    {3, "Метка2", caption_label, "степень", "Степени", 240, 720, 735, 255},
    {4, "x2", caption_label, "степень", " x2", 240, 960, 255, 255, naming},
    {5, "x3", caption_label, "степень", " x3", 240, 1320, 255, 255, naming},
    {6, "x4", caption_label, "степень", " x4", 240, 1680, 255, 255, naming},
    {7, "x5", caption_label, "степень", " x5", 2040, 960, 255, 255, naming},
    {8, "x6", caption_label, "степень", " x6", 2040, 1320, 255, 255, naming},
    {9, "x7", caption_label, "степень", " x7", 2040, 1680, 255, 255, naming},
    {10, "rez2", result_label, "степень", "", 600, 960, 1335, 255, result_box},
    {11, "rez3", result_label, "степень", "", 600, 1320, 1335, 255, result_box},
    {12, "rez4", result_label, "степень", "", 600, 1680, 1335, 255, result_box},
    {13, "rez5", result_label, "степень", "", 2400, 960, 1335, 255, result_box},
    {14, "rez6", result_label, "степень", "", 2400, 1320, 1335, 255, result_box},
    {15, "rez7", result_label, "степень", "", 2400, 1680, 1335, 255, result_box},
    {16, "Комманда1", command_button, "степень", "Решить", 2520, 360, 1215, 375},
    {17, "x8", caption_label, "степень", " x8", 3840, 960, 255, 255, naming},
    {18, "x9", caption_label, "степень", " x9", 3840, 1320, 255, 255, naming},
    {19, "x10", caption_label, "степень", "x10", 3840, 1680, 255, 255, naming},
    {20, "rez8", result_label, "степень", "", 4200, 960, 1335, 255, result_box},
    {21, "rez9", result_label, "степень", "", 4200, 1320, 1335, 255, result_box},
    {22, "rez10", result_label, "степень", "", 4200, 1680, 1335, 255, result_box},
    {23, "Рамка1", frame, window, "Основные формулы", 120, 2280, 6855, 3015},
    {24, "Метка3", caption_label, "Рамка1", "Введите A", 120, 360, 855, 255, prompt_label},
    {25, "Метка4", caption_label, "Рамка1", "Введите B", 2280, 360, 855, 255, prompt_label},
    {26, "st1", input_field, "Рамка1", "", 1080, 360, 1095, 285, field},
    {27, "st2", input_field, "Рамка1", "", 3240, 360, 1095, 285, field},
    {28, "yp1", caption_label, "Рамка1", "(a+b)^2", 120, 840, 615, 255, naming},
    {29, "Метка5", caption_label, "Рамка1", "(a-b)^2", 120, 1200, 615, 255, naming},
    {30, "Метка6", caption_label, "Рамка1", " a^2+b^2", 2280, 840, 735, 255, naming},
    {31, "Метка7", caption_label, "Рамка1", " a^2-b^2", 2280, 1200, 735, 255, naming},
    {32, "Метка8", caption_label, "Рамка1", "(a+b)^3", 120, 1560, 615, 255, naming},
    {33, "Метка9", caption_label, "Рамка1", "(a-b)^3", 120, 1920, 615, 255, naming},
    {34, "Метка10", caption_label, "Рамка1", " a^3+b^3", 2280, 1560, 735, 255, naming},
    {35, "Метка11", caption_label, "Рамка1", " a^3-b^3", 2280, 1920, 735, 255, naming},
    {36, "Метка12", caption_label, "Рамка1", "(a+b)^4", 120, 2280, 615, 255, naming},
    {37, "Метка13", caption_label, "Рамка1", "(a-b)^4", 120, 2640, 615, 255, naming},
    {38, "Метка14", caption_label, "Рамка1", " a^4+b^4", 2280, 2280, 735, 255, naming},
    {39, "Метка15", caption_label, "Рамка1", " a^4-b^4", 2280, 2640, 735, 255, naming},
    {40, "r1", result_label, "Рамка1", "", 840, 840, 1335, 255, result_box},
    {41, "r2", result_label, "Рамка1", "", 840, 1200, 1335, 255, result_box},
    {42, "r3", result_label, "Рамка1", "", 840, 1560, 1335, 255, result_box},
    {43, "r4", result_label, "Рамка1", "", 840, 1920, 1335, 255, result_box},
    {44, "r5", result_label, "Рамка1", "", 840, 2280, 1335, 255, result_box},
    {45, "r6", result_label, "Рамка1", "", 840, 2640, 1335, 255, result_box},
    {46, "r7", result_label, "Рамка1", "", 3120, 840, 1335, 255, result_box},
    {47, "r8", result_label, "Рамка1", "", 3120, 1200, 1335, 255, result_box},
    {48, "r9", result_label, "Рамка1", "", 3120, 1560, 1335, 255, result_box},
    {49, "r10", result_label, "Рамка1", "", 3120, 1920, 1335, 255, result_box},
    {50, "r11", result_label, "Рамка1", "", 3120, 2280, 1335, 255, result_box},
    {51, "r12", result_label, "Рамка1", "", 3120, 2640, 1335, 255, result_box},
    {52, "Комманда2", command_button, "Рамка1", "Решить", 4560, 360, 1215, 375},
    {53, "Метка16", badge, window, "FreeWare", 5280, 5400, 1695, 375, text_in_badge_font(red)},
};

// A prompt may touch its field: "Метка1" ends at 240 + 1215 = 1455 twips and "s" starts at 1440,
// so they share one pixel column, where the field is raised above the label.
constexpr prompt prompts[] = {
    {"Метка1", "s"},
    {"Метка3", "st1"},
    {"Метка4", "st2"},
};

// The order counts: a fault's message says that more results are missing if a later row lies in
// the same frame. The pairs follow position, not number: "r1" to "r6" run down the left column and
// "r7" to "r12" down the right, so "r3" is named by "Метка8", which stands level with it at 1560
// twips.
constexpr result results[] = {
    {"rez2", "x2"},     {"rez3", "x3"},     {"rez4", "x4"},     {"rez5", "x5"},     {"rez6", "x6"},
    {"rez7", "x7"},     {"rez8", "x8"},     {"rez9", "x9"},     {"rez10", "x10"},
    {"r1", "yp1"},      {"r2", "Метка5"},   {"r3", "Метка8"},   {"r4", "Метка9"},   {"r5", "Метка12"},
    {"r6", "Метка13"},  {"r7", "Метка6"},   {"r8", "Метка7"},   {"r9", "Метка10"},  {"r10", "Метка11"},
    {"r11", "Метка14"}, {"r12", "Метка15"},
};

// The size comes to 474 by 394 pixels. The layout and the arrays its spans point to have static
// storage, so the reference kept by the base class stays valid for the whole run.
constexpr window_layout form1_layout{"form1", "Квамель | версия 1.0 | Степень+Основные формулы", 7110, 5910,
                               controls, prompts, results};

}  // namespace

// The base constructor has built every control before this body runs, so the buttons can be found
// by name. The tab numbers lead the focus from "s" to its button, then through "st1" and "st2" to
// the second button.
powers_window::powers_window() : form(form1_layout) {
    // The text is copied out of the field at each click and passed on unparsed. The solver is
    // called inside solve(), so an arithmetic fault it throws, even before the first result, ends
    // in a message.
    on_click("Комманда1", [this] {
        const std::string s = field_text("s");
        solve([&](const calc::result_sink& sink) { calc::solve_powers(s, sink); });
    });
    // "st1" is A and "st2" is B, as their prompts say. Both are strings, so swapping them would
    // compile but change formulas such as a^2-b^2.
    on_click("Комманда2", [this] {
        const std::string st1 = field_text("st1");
        const std::string st2 = field_text("st2");
        solve([&](const calc::result_sink& sink) { calc::solve_formulas(st1, st2, sink); });
    });
}

}  // namespace kvamel::ui
