/*
 * Holds three windows as compile-time tables: a row for each control, plus lists that pair prompts
 * with fields and results with the captions that name them. The links go by name within one
 * window, so names such as Метка1 recur from window to window, and a renamed control must be
 * renamed in the pairs too. The start window's buttons hold the names of the other two. Callers
 * reach the tables through the functions at the end. Result labels are 255 high and input fields
 * 285, figures that window_font also uses, so they must change together.
 */
#include "model/layout.h"

#ifndef KVAMEL_CONTACT_EMAIL
#error "KVAMEL_CONTACT_EMAIL is set by the build"
#endif
#ifndef KVAMEL_WEBSITE_URL
#error "KVAMEL_WEBSITE_URL is set by the build"
#endif

namespace kvamel::model {

namespace {

using enum control_kind;

// The looks the calculator windows share.
constexpr look field_look = background(inactive_caption_text);
// Used for the captions that ask for input and, in form2, also for those that name results. Since
// caption_groups goes by size and colours, all ten of form2's 975 by 255 captions fall into one
// group.
constexpr look prompt_look = background(three_d_light);
// Marks the captions that name a result in form1, such as x2 or (a+b)^2; form2 does not use it.
constexpr look naming_look = background(inactive_caption);
// Every result label of both calculator windows has this look, which sets it apart from the input
// fields.
constexpr look result_look = background(active_border);

// The pieces are joined by the compiler as adjacent literals, so both macros must expand to quoted
// strings; a pointer or an unquoted value would not compile. The label showing this note is the
// one control marked selectable, which layout_problems accepts because it is a caption label.
constexpr const char* contact_note = "С замечаниями, предложениями, вопросами пишите на: " KVAMEL_CONTACT_EMAIL
                                     "; за более новой версией заходите на " KVAMEL_WEBSITE_URL;
constexpr const char* notice = "Для школьников";

// tab, name, kind, parent, caption, left, top, width, height, colours and font,
// the window a button opens, whether the caption can be selected
constexpr control start_controls[] = {
    {0, "Комманда1", command_button, window, "Степень+Основные формулы", 4320, 120, 2415, 495, plain, "form1"},
    {1, "Комманда2", command_button, window, "Прогрессии", 4320, 720, 2415, 495, plain, "form2"},
    {2, "Метка1", caption_label, window,
     "  Данная программа предназначена для решения элементарных математических примеров. ", 240, 120, 3855, 375,
     text(window_text)},
    {3, "Метка2", badge, window, "FreeWare", 240, 1440, 1815, 375, text_in_badge_font(red)},
    {4, "Метка3", caption_label, window, contact_note, 240, 720, 3975, 615, plain, nullptr, true},
    {5, "Метка4", caption_label, window, notice, 5160, 1440, 1575, 375},
};

// There are no prompts or results, so column_rows treats all six controls as unpaired: the two
// buttons come first, then the labels in tab order. The buttons' last entries, form1 and form2,
// must equal the names of the layouts below, or find_layout gives null for them.
constexpr window_layout start_window_layout{"Форма3", "Квамель", 6840, 2010, start_controls};

// tab, name, kind, parent, caption, left, top, width, height, colours and font
constexpr control form1_controls[] = {
    {0, "степень", frame, window, "Степень", 120, 120, 6855, 2055},
    {1, "s", input_field, "степень", "", 1440, 360, 975, 285, field_look},
    {2, "Метка1", caption_label, "степень", "Введите число", 240, 360, 1215, 255, prompt_look},
    {3, "Метка2", caption_label, "степень", "Степени", 240, 720, 735, 255},
    {4, "x2", caption_label, "степень", " x2", 240, 960, 255, 255, naming_look},
    {5, "x3", caption_label, "степень", " x3", 240, 1320, 255, 255, naming_look},
    {6, "x4", caption_label, "степень", " x4", 240, 1680, 255, 255, naming_look},
    {7, "x5", caption_label, "степень", " x5", 2040, 960, 255, 255, naming_look},
    {8, "x6", caption_label, "степень", " x6", 2040, 1320, 255, 255, naming_look},
    {9, "x7", caption_label, "степень", " x7", 2040, 1680, 255, 255, naming_look},
    {10, "rez2", result_label, "степень", "", 600, 960, 1335, 255, result_look},
    {11, "rez3", result_label, "степень", "", 600, 1320, 1335, 255, result_look},
    {12, "rez4", result_label, "степень", "", 600, 1680, 1335, 255, result_look},
    {13, "rez5", result_label, "степень", "", 2400, 960, 1335, 255, result_look},
    {14, "rez6", result_label, "степень", "", 2400, 1320, 1335, 255, result_look},
    {15, "rez7", result_label, "степень", "", 2400, 1680, 1335, 255, result_look},
    {16, "Комманда1", command_button, "степень", "Решить", 2520, 360, 1215, 375},
    {17, "x8", caption_label, "степень", " x8", 3840, 960, 255, 255, naming_look},
    {18, "x9", caption_label, "степень", " x9", 3840, 1320, 255, 255, naming_look},
    {19, "x10", caption_label, "степень", "x10", 3840, 1680, 255, 255, naming_look},
    {20, "rez8", result_label, "степень", "", 4200, 960, 1335, 255, result_look},
    {21, "rez9", result_label, "степень", "", 4200, 1320, 1335, 255, result_look},
    {22, "rez10", result_label, "степень", "", 4200, 1680, 1335, 255, result_look},
    {23, "Рамка1", frame, window, "Основные формулы", 120, 2280, 6855, 3015},
    {24, "Метка3", caption_label, "Рамка1", "Введите A", 120, 360, 855, 255, prompt_look},
    {25, "Метка4", caption_label, "Рамка1", "Введите B", 2280, 360, 855, 255, prompt_look},
    {26, "st1", input_field, "Рамка1", "", 1080, 360, 1095, 285, field_look},
    {27, "st2", input_field, "Рамка1", "", 3240, 360, 1095, 285, field_look},
    {28, "yp1", caption_label, "Рамка1", "(a+b)^2", 120, 840, 615, 255, naming_look},
    {29, "Метка5", caption_label, "Рамка1", "(a-b)^2", 120, 1200, 615, 255, naming_look},
    {30, "Метка6", caption_label, "Рамка1", " a^2+b^2", 2280, 840, 735, 255, naming_look},
    {31, "Метка7", caption_label, "Рамка1", " a^2-b^2", 2280, 1200, 735, 255, naming_look},
    {32, "Метка8", caption_label, "Рамка1", "(a+b)^3", 120, 1560, 615, 255, naming_look},
    {33, "Метка9", caption_label, "Рамка1", "(a-b)^3", 120, 1920, 615, 255, naming_look},
    {34, "Метка10", caption_label, "Рамка1", " a^3+b^3", 2280, 1560, 735, 255, naming_look},
    {35, "Метка11", caption_label, "Рамка1", " a^3-b^3", 2280, 1920, 735, 255, naming_look},
    {36, "Метка12", caption_label, "Рамка1", "(a+b)^4", 120, 2280, 615, 255, naming_look},
    {37, "Метка13", caption_label, "Рамка1", "(a-b)^4", 120, 2640, 615, 255, naming_look},
    {38, "Метка14", caption_label, "Рамка1", " a^4+b^4", 2280, 2280, 735, 255, naming_look},
    {39, "Метка15", caption_label, "Рамка1", " a^4-b^4", 2280, 2640, 735, 255, naming_look},
    {40, "r1", result_label, "Рамка1", "", 840, 840, 1335, 255, result_look},
    {41, "r2", result_label, "Рамка1", "", 840, 1200, 1335, 255, result_look},
    {42, "r3", result_label, "Рамка1", "", 840, 1560, 1335, 255, result_look},
    {43, "r4", result_label, "Рамка1", "", 840, 1920, 1335, 255, result_look},
    {44, "r5", result_label, "Рамка1", "", 840, 2280, 1335, 255, result_look},
    {45, "r6", result_label, "Рамка1", "", 840, 2640, 1335, 255, result_look},
    {46, "r7", result_label, "Рамка1", "", 3120, 840, 1335, 255, result_look},
    {47, "r8", result_label, "Рамка1", "", 3120, 1200, 1335, 255, result_look},
    {48, "r9", result_label, "Рамка1", "", 3120, 1560, 1335, 255, result_look},
    {49, "r10", result_label, "Рамка1", "", 3120, 1920, 1335, 255, result_look},
    {50, "r11", result_label, "Рамка1", "", 3120, 2280, 1335, 255, result_look},
    {51, "r12", result_label, "Рамка1", "", 3120, 2640, 1335, 255, result_look},
    {52, "Комманда2", command_button, "Рамка1", "Решить", 4560, 360, 1215, 375},
    {53, "Метка16", badge, window, "FreeWare", 5280, 5400, 1695, 375, text_in_badge_font(red)},
};

// Each pair is a caption and the field it asks for. The first pair lies in the frame степень and
// the other two in Рамка1; column_rows takes the group from the caption, so a pair should share
// its frame. The order here is the order of the rows within a group.
constexpr prompt form1_prompts[] = {
    {"Метка1", "s"},
    {"Метка3", "st1"},
    {"Метка4", "st2"},
};

// Each pair is a result label and the caption that names it. The numbers in the names do not run
// in step: r3 stands at height 1560 beside Метка8, and r7 starts the right-hand column beside
// Метка6, so a pair is best checked by the boxes. The order matters as well: window_controller
// keeps the state of a result at its position in this list.
constexpr result form1_results[] = {
    {"rez2", "x2"},     {"rez3", "x3"},     {"rez4", "x4"},     {"rez5", "x5"},   {"rez6", "x6"},   {"rez7", "x7"},
    {"rez8", "x8"},     {"rez9", "x9"},     {"rez10", "x10"},   {"r1", "yp1"},    {"r2", "Метка5"}, {"r3", "Метка8"},
    {"r4", "Метка9"},   {"r5", "Метка12"},  {"r6", "Метка13"},  {"r7", "Метка6"}, {"r8", "Метка7"}, {"r9", "Метка10"},
    {"r10", "Метка11"}, {"r11", "Метка14"}, {"r12", "Метка15"},
};

// The short name is what a button's target and a calculator's window are compared with, while the
// long text is not used for lookup in this code. The size leaves a margin around the controls: the
// frames end at 120 + 6855 = 6975 of 7110, and the badge ends at 5400 + 375 = 5775 of 5910.
constexpr window_layout form1_layout{
    "form1",      "Квамель | версия 1.0 | Степень+Основные формулы", 7110, 5910, form1_controls, form1_prompts,
    form1_results};

// tab, name, kind, parent, caption, left, top, width, height, colours and font
constexpr control form2_controls[] = {
    {0, "Рамка1", frame, window, "Арифметическая прогрессия", 120, 120, 3375, 2535},
    {1, "Рамка2", frame, window, "Геометрическая прогрессия", 3600, 120, 3255, 2535},
    {2, "Метка1", caption_label, "Рамка1", "Введите  A1", 240, 360, 975, 255, prompt_look},
    {3, "Метка2", caption_label, "Рамка1", "Введите  N", 240, 720, 975, 255, prompt_look},
    {4, "Метка3", caption_label, "Рамка1", "Введите  D", 240, 1080, 975, 255, prompt_look},
    {5, "s", input_field, "Рамка1", "", 1320, 360, 975, 285, field_look},
    {6, "s1", input_field, "Рамка1", "", 1320, 720, 975, 285, field_look},
    {7, "s2", input_field, "Рамка1", "", 1320, 1080, 975, 285, field_look},
    {8, "Комманда1", command_button, "Рамка1", "Решить", 2400, 360, 735, 1095},
    {9, "rez1", result_label, "Рамка1", "", 1320, 1560, 1335, 255, result_look},
    {10, "Метка4", caption_label, "Рамка1", "         Sn", 120, 1560, 975, 255, prompt_look},
    {11, "Метка5", caption_label, "Рамка1", "         An", 120, 1920, 975, 255, prompt_look},
    {12, "rez2", result_label, "Рамка1", "", 1320, 1920, 1335, 255, result_look},
    {13, "Метка6", caption_label, "Рамка2", "Введите  B1", 120, 360, 975, 255, prompt_look},
    {14, "Метка7", caption_label, "Рамка2", "Введите  N", 120, 720, 975, 255, prompt_look},
    {15, "Метка8", caption_label, "Рамка2", "Введите  Q", 120, 1080, 975, 255, prompt_look},
    {16, "s4", input_field, "Рамка2", "", 1200, 360, 975, 285, field_look},
    {17, "s5", input_field, "Рамка2", "", 1200, 720, 975, 285, field_look},
    {18, "s6", input_field, "Рамка2", "", 1200, 1080, 975, 285, field_look},
    {19, "Метка9", caption_label, "Рамка2", "         Sn", 120, 1560, 975, 255, prompt_look},
    {20, "Метка10", caption_label, "Рамка2", "         Bn", 120, 1920, 975, 255, prompt_look},
    {21, "rez3", result_label, "Рамка2", "", 1200, 1560, 1335, 255, result_look},
    {22, "rez4", result_label, "Рамка2", "", 1200, 1920, 1335, 255, result_look},
    {23, "Комманда2", command_button, "Рамка2", "Решить", 2280, 360, 735, 1095},
    {24, "Метка16", badge, window, "FreeWare", 5160, 2760, 1695, 375, text_in_badge_font(red)},
};

// The first three pairs belong to the arithmetic frame and the last three to the geometric one.
// The field names skip from s2 to s4; as names are compared whole, the gap has no effect.
constexpr prompt form2_prompts[] = {
    {"Метка1", "s"}, {"Метка2", "s1"}, {"Метка3", "s2"}, {"Метка6", "s4"}, {"Метка7", "s5"}, {"Метка8", "s6"},
};

// Both frames have a caption that reads Sn once its leading blanks are trimmed, so the pairs rely
// on control names, which are unique in a window, and not on captions.
constexpr result form2_results[] = {
    {"rez1", "Метка4"},
    {"rez2", "Метка5"},
    {"rez3", "Метка9"},
    {"rez4", "Метка10"},
};

// The right-hand frame and the badge both end at 6855 of 6930, and the badge ends at 2760 + 375 =
// 3135 of 3240. A control that is moved or widened past these edges needs a larger window as well.
constexpr window_layout form2_layout{
    "form2", "Квамель | Версия 1.0 | Прогрессии", 6930, 3240, form2_controls, form2_prompts, form2_results};

}  // namespace

// These return the same objects that layouts() points to, so a layout obtained either way has one
// address. They last for the whole run, and references to them may be kept.
const window_layout& start_layout() { return start_window_layout; }
const window_layout& powers_layout() { return form1_layout; }
const window_layout& progressions_layout() { return form2_layout; }

// A new window has to be listed here as well as defined above: find_layout searches this list, and
// through it layout_problems judges the targets of buttons. The search goes in this order, so the
// first of two equal names would win.
std::span<const window_layout* const> layouts() {
    // The array must be static because the returned span merely refers to it; a local array would
    // be gone once the function returns.
    static constexpr const window_layout* all[] = {&start_window_layout, &form1_layout, &form2_layout};
    return all;
}

}  // namespace kvamel::model
