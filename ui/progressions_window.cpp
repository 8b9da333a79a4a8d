/*
 * Describes a window with two independent halves, one for each kind of progression, and connects a
 * button in each. The base class builds the controls from the tables; a click then reads the three
 * fields of that half and passes their text to the matching solver. Results return through label
 * names, which must agree between the tables and the solvers.
 */
#include "ui/progressions_window.h"

namespace kvamel::ui {

namespace {

using enum control_kind;

constexpr look field = background(inactive_caption_text);
// Used for the captions of results as well as of inputs. All ten are 975 by 255 twips, so they
// form a single font group across both frames.
constexpr look prompt_label = background(three_d_light);
constexpr look result_box = background(active_border);

// tab, name, kind, parent, caption, left, top, width, height, colours and font
constexpr control controls[] = {
    {0, "Рамка1", frame, window, "Арифметическая прогрессия", 120, 120, 3375, 2535},
    {1, "Рамка2", frame, window, "Геометрическая прогрессия", 3600, 120, 3255, 2535},
    {2, "Метка1", caption_label, "Рамка1", "Введите  A1", 240, 360, 975, 255, prompt_label},
    {3, "Метка2", caption_label, "Рамка1", "Введите  N", 240, 720, 975, 255, prompt_label},
    {4, "Метка3", caption_label, "Рамка1", "Введите  D", 240, 1080, 975, 255, prompt_label},
    {5, "s", input_field, "Рамка1", "", 1320, 360, 975, 285, field},
    {6, "s1", input_field, "Рамка1", "", 1320, 720, 975, 285, field},
    {7, "s2", input_field, "Рамка1", "", 1320, 1080, 975, 285, field},
    {8, "Комманда1", command_button, "Рамка1", "Решить", 2400, 360, 735, 1095},
    {9, "rez1", result_label, "Рамка1", "", 1320, 1560, 1335, 255, result_box},
    {10, "Метка4", caption_label, "Рамка1", "         Sn", 120, 1560, 975, 255, prompt_label},
    {11, "Метка5", caption_label, "Рамка1", "         An", 120, 1920, 975, 255, prompt_label},
    {12, "rez2", result_label, "Рамка1", "", 1320, 1920, 1335, 255, result_box},
    {13, "Метка6", caption_label, "Рамка2", "Введите  B1", 120, 360, 975, 255, prompt_label},
    {14, "Метка7", caption_label, "Рамка2", "Введите  N", 120, 720, 975, 255, prompt_label},
    {15, "Метка8", caption_label, "Рамка2", "Введите  Q", 120, 1080, 975, 255, prompt_label},
    {16, "s4", input_field, "Рамка2", "", 1200, 360, 975, 285, field},
    {17, "s5", input_field, "Рамка2", "", 1200, 720, 975, 285, field},
    {18, "s6", input_field, "Рамка2", "", 1200, 1080, 975, 285, field},
    {19, "Метка9", caption_label, "Рамка2", "         Sn", 120, 1560, 975, 255, prompt_label},
    {20, "Метка10", caption_label, "Рамка2", "         Bn", 120, 1920, 975, 255, prompt_label},
    {21, "rez3", result_label, "Рамка2", "", 1200, 1560, 1335, 255, result_box},
    {22, "rez4", result_label, "Рамка2", "", 1200, 1920, 1335, 255, result_box},
    {23, "Комманда2", command_button, "Рамка2", "Решить", 2280, 360, 735, 1095},
    {24, "Метка16", badge, window, "FreeWare", 5160, 2760, 1695, 375, text_in_badge_font(red)},
};

// Field names skip "s3": the second frame starts at "s4".
constexpr prompt prompts[] = {
    {"Метка1", "s"}, {"Метка2", "s1"}, {"Метка3", "s2"},
    {"Метка6", "s4"}, {"Метка7", "s5"}, {"Метка8", "s6"},
};

// Both frames have a result captioned "Sn", so only the frame title added to the name tells them
// apart in a message. A fault at "rez1" still has "rez2" after it; one at "rez2" is the last, as
// "rez3" belongs to the other frame.
constexpr result results[] = {
    {"rez1", "Метка4"},
    {"rez2", "Метка5"},
    {"rez3", "Метка9"},
    {"rez4", "Метка10"},
};

// In pixels the client area is 462 by 216.
constexpr window_layout form2_layout{"form2", "Квамель | Версия 1.0 | Прогрессии", 6930, 3240,
                               controls, prompts, results};

}  // namespace

progressions_window::progressions_window() : form(form2_layout) {
    // The arguments are A1, N and D in that order, matching the prompts from top to bottom. All
    // are strings, so the compiler would not notice a wrong order.
    on_click("Комманда1", [this] {
        const std::string s = field_text("s");
        const std::string s1 = field_text("s1");
        const std::string s2 = field_text("s2");
        solve([&](const calc::result_sink& sink) { calc::solve_arithmetic(s, s1, s2, sink); });
    });
    // The same scheme with B1, N and Q; the locals captured by reference stay alive because
    // solve() finishes before the handler returns.
    on_click("Комманда2", [this] {
        const std::string s4 = field_text("s4");
        const std::string s5 = field_text("s5");
        const std::string s6 = field_text("s6");
        solve([&](const calc::result_sink& sink) { calc::solve_geometric(s4, s5, s6, sink); });
    });
}

}  // namespace kvamel::ui
