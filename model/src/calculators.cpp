/*
 * Ties each calculator's button to its fields, result labels and calculation in one constant
 * table, and searches that table by button, by result label or by any control of a frame. Controls
 * are matched by layout name within their window. The calculator lookups return pointers into the
 * table, so callers own nothing, and nullptr where no row matches.
 */
#include "model/calculators.h"

namespace kvamel::model {

namespace {

constexpr const char* powers_fields[] = {"s"};
constexpr const char* formulas_fields[] = {"st1", "st2"};
constexpr const char* arithmetic_fields[] = {"s", "s1", "s2"};
constexpr const char* geometric_fields[] = {"s4", "s5", "s6"};

constexpr fault_explanation geometric_explanations[] = {
    {calc::geometric_labels[0], calc::fault_kind::division_by_zero, calc::operation::divide,
     "Деление на ноль: при q = 1 знаменатель формулы суммы Sₙ = b₁(1 − qⁿ) / (1 − q) равен нулю. При q = 1 все "
     "члены равны b₁, и сумму находят по формуле Sₙ = n · b₁.",
     "При q = 1 знаменатель 1 − q равен нулю: эта формула суммы неприменима. При q = 1 все члены равны b₁, и сумму "
     "находят по формуле Sₙ = n · b₁."},
};

constexpr calculator all[] = {
    {"form1", "Комманда1", powers_fields, calc::powers_labels, calc::powers_calculation},
    {"form1", "Комманда2", formulas_fields, calc::formulas_labels, calc::formulas_calculation},
    {"form2", "Комманда1", arithmetic_fields, calc::arithmetic_labels, calc::arithmetic_calculation},
    {"form2", "Комманда2", geometric_fields, calc::geometric_labels, calc::geometric_calculation,
     geometric_explanations},
};

}  // namespace

std::span<const calculator> calculators() { return all; }

const calculator* calculator_for(const window_layout& layout, std::string_view button) {
    // The window must match too: "Комманда1" stands in both form1 and form2, so the button's name
    // alone would give form2 the first form1 row.
    for (const calculator& c : all)
        if (std::string_view(c.window) == layout.name && button == c.button) return &c;
    return nullptr;
}

const window_layout* window_opened_by(const window_layout& layout, std::string_view button) {
    const control* c = find_control(layout, button);
    return c && c->opens ? find_layout(c->opens) : nullptr;
}

const calculator* calculator_writing(const window_layout& layout, std::string_view label) {
    for (const calculator& c : all)
        if (std::string_view(c.window) == layout.name)
            for (const char* r : c.results)
                if (label == r) return &c;
    return nullptr;
}

const calculator* calculator_of(const window_layout& layout, std::string_view control_name) {
    const control* c = find_control(layout, control_name);
    if (c == nullptr) return nullptr;
    // A frame stands for itself and any other control for its parent; one placed on the window
    // itself gives "", which equals no named frame.
    const std::string_view frame = c->kind == control_kind::frame ? c->name : (c->parent ? c->parent : "");
    for (const calculator& calc : all) {
        if (std::string_view(calc.window) != layout.name) continue;
        const control* button = find_control(layout, calc.button);
        // A row doesn't store its frame: it is the parent of the row's button, so moving the
        // button in the layout moves the match with it.
        if (button && button->parent && frame == button->parent) return &calc;
    }
    return nullptr;
}

}  // namespace kvamel::model
