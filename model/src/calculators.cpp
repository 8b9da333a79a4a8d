#include "model/calculators.h"

#include <algorithm>
#include <vector>

namespace kvamel::model {

namespace {

using texts = std::span<const std::string>;

constexpr const char* powers_fields[] = {"s"};
constexpr const char* powers_results[] = {"rez2", "rez3", "rez4", "rez5", "rez6",
                                          "rez7", "rez8", "rez9", "rez10"};
constexpr const char* formulas_fields[] = {"st1", "st2"};
constexpr const char* formulas_results[] = {"r1", "r2", "r3", "r4",  "r5",  "r6",
                                            "r7", "r8", "r9", "r10", "r11", "r12"};
constexpr const char* arithmetic_fields[] = {"s", "s1", "s2"};
constexpr const char* arithmetic_results[] = {"rez1", "rez2"};
constexpr const char* geometric_fields[] = {"s4", "s5", "s6"};
constexpr const char* geometric_results[] = {"rez3", "rez4"};

constexpr calculator all[] = {
    {"form1", "Комманда1", powers_fields, powers_results,
     [](texts t, const calc::result_sink& sink) { calc::solve_powers(t[0], sink); }},
    {"form1", "Комманда2", formulas_fields, formulas_results,
     [](texts t, const calc::result_sink& sink) { calc::solve_formulas(t[0], t[1], sink); }},
    {"form2", "Комманда1", arithmetic_fields, arithmetic_results,
     [](texts t, const calc::result_sink& sink) { calc::solve_arithmetic(t[0], t[1], t[2], sink); }},
    {"form2", "Комманда2", geometric_fields, geometric_results,
     [](texts t, const calc::result_sink& sink) { calc::solve_geometric(t[0], t[1], t[2], sink); }},
};

std::string what(calc::fault_kind kind) {
    switch (kind) {
    case calc::fault_kind::overflow:
        return "переполнение: число по модулю превысило 1,8·10³⁰⁸";
    case calc::fault_kind::division_by_zero:
        return "деление на ноль";
    case calc::fault_kind::undefined_power:
        return "неопределённая степень: отрицательное основание "
               "нельзя возводить в нецелую степень";
    }
    return "ошибка вычисления";
}

const result* find_result(const window_layout& layout, std::string_view label) {
    const auto found = std::find_if(layout.results.begin(), layout.results.end(),
                                    [label](const result& r) { return r.label == label; });
    return found == layout.results.end() ? nullptr : &*found;
}

}  // namespace

std::span<const calculator> calculators() { return all; }

const calculator* calculator_for(const window_layout& layout, std::string_view button) {
    for (const calculator& c : all)
        if (std::string_view(c.window) == layout.name && button == c.button) return &c;
    return nullptr;
}

const window_layout* window_opened_by(std::string_view button) {
    if (button == "Комманда1") return &powers_layout();
    if (button == "Комманда2") return &progressions_layout();
    return nullptr;
}

std::string result_name(const window_layout& layout, std::string_view label) {
    const result* r = find_result(layout, label);
    const control* naming = r ? find_control(layout, r->named_by) : nullptr;
    if (naming == nullptr) return std::string(label);
    std::string name = trimmed(naming->caption);
    const control* labelled = find_control(layout, label);
    if (labelled && labelled->parent != window)
        if (const control* frame = find_control(layout, labelled->parent)) name += " (" + std::string(frame->caption) + ")";
    return name;
}

bool results_follow(const window_layout& layout, std::string_view label) {
    const control* faulted = find_control(layout, label);
    if (faulted == nullptr) return false;
    bool after = false;
    for (const result& r : layout.results) {
        const control* c = find_control(layout, r.label);
        if (after && c && std::string_view(c->parent ? c->parent : "") == (faulted->parent ? faulted->parent : ""))
            return true;
        if (r.label == label) after = true;
    }
    return false;
}

std::string fault_message(const window_layout& layout, const calc::arithmetic_fault& fault) {
    const std::string_view label = fault.label();
    if (label.empty() || find_control(layout, label) == nullptr) {
        return "При чтении чисел из полей ввода произошло " + what(fault.kind()) +
               ".\n\nНичего не вычислено, все результаты сохраняют прежние значения.";
    }
    const std::string consequence =
        results_follow(layout, label)
            ? "Этот и следующие результаты не вычислены и сохраняют прежние значения."
            : "Этот результат не вычислен и сохраняет прежнее значение.";
    return "При вычислении «" + result_name(layout, label) + "» произошло " + what(fault.kind()) + ".\n\n" +
           consequence;
}

std::optional<fault_report> press(const window_layout& layout, const calculator& calc,
                                  const field_reader& read, const calc::result_sink& write) {
    std::vector<std::string> texts;
    texts.reserve(calc.fields.size());
    for (const char* field : calc.fields) texts.push_back(read(field));
    try {
        calc.solve(texts, write);
    } catch (const calc::arithmetic_fault& fault) {
        return fault_report{fault.kind(), std::string(fault.label()), fault_message(layout, fault)};
    }
    return std::nullopt;
}

}  // namespace kvamel::model
