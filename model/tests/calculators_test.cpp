// The calculators as data: each button runs its own calculation on its own
// fields, results are named as the windows name them, and faults are told.

#include "model/calculators.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kvamel;
using namespace kvamel::model;

namespace {

using written = std::vector<std::pair<std::string, std::string>>;

// One press with fixed field texts: the fields read, in order, and what was written.
struct pressed {
    std::vector<std::string> read;
    written results;
    std::optional<fault_report> fault;
};

pressed run(const window_layout& layout, std::string_view button, std::map<std::string, std::string> texts) {
    pressed p;
    const calculator* calc = calculator_for(layout, button);
    EXPECT_NE(calc, nullptr) << layout.name << ' ' << button;
    if (calc == nullptr) return p;
    p.fault = press(
        layout, *calc,
        [&](std::string_view field) {
            p.read.emplace_back(field);
            return texts[std::string(field)];
        },
        [&](std::string_view label, std::string_view text) { p.results.emplace_back(label, text); });
    return p;
}

TEST(calculators, each_button_runs_its_calculation_on_its_fields) {
    calc::set_decimal_separator(".");
    const pressed powers = run(powers_layout(), "Комманда1", {{"s", "2"}, {"st1", "5"}});
    EXPECT_EQ(powers.read, (std::vector<std::string>{"s"}));
    EXPECT_EQ(powers.results.front(), (std::pair<std::string, std::string>{"rez2", "4"}));
    EXPECT_EQ(powers.results.back(), (std::pair<std::string, std::string>{"rez10", "1024"}));

    const pressed formulas = run(powers_layout(), "Комманда2", {{"s", "9"}, {"st1", "3"}, {"st2", "1"}});
    EXPECT_EQ(formulas.read, (std::vector<std::string>{"st1", "st2"}));
    EXPECT_EQ(formulas.results.front(), (std::pair<std::string, std::string>{"r1", "16"}));
    EXPECT_EQ(formulas.results.at(7), (std::pair<std::string, std::string>{"r8", "8"}));

    const pressed arithmetic = run(progressions_layout(), "Комманда1", {{"s", "1"}, {"s1", "5"}, {"s2", "2"}, {"s4", "7"}});
    EXPECT_EQ(arithmetic.read, (std::vector<std::string>{"s", "s1", "s2"}));
    EXPECT_EQ(arithmetic.results, (written{{"rez1", "25"}, {"rez2", "9"}}));

    const pressed geometric = run(progressions_layout(), "Комманда2", {{"s", "9"}, {"s4", "1"}, {"s5", "5"}, {"s6", "2"}});
    EXPECT_EQ(geometric.read, (std::vector<std::string>{"s4", "s5", "s6"}));
    EXPECT_EQ(geometric.results, (written{{"rez3", "31"}, {"rez4", "16"}}));
    calc::set_decimal_separator({});
}

TEST(calculators, write_exactly_the_results_they_declare) {
    for (const calculator& c : calculators()) {
        const window_layout* layout = find_layout(c.window);
        ASSERT_NE(layout, nullptr) << c.window;
        std::map<std::string, std::string> ones;
        for (const char* f : c.fields) ones.emplace(f, "2");
        const pressed p = run(*layout, c.button, ones);
        ASSERT_FALSE(p.fault) << c.window << ' ' << c.button;
        std::vector<std::string> labels;
        for (const auto& [label, text] : p.results) labels.push_back(label);
        EXPECT_EQ(labels, std::vector<std::string>(c.results.begin(), c.results.end())) << c.button;
        for (const char* label : c.results) {
            const control* r = find_control(*layout, label);
            ASSERT_NE(r, nullptr) << label;
            EXPECT_EQ(r->kind, control_kind::result_label) << label;
        }
    }
}

TEST(calculators, only_buttons_of_calculators_run_one) {
    EXPECT_EQ(calculator_for(start_layout(), "Комманда1"), nullptr);
    EXPECT_EQ(calculator_for(powers_layout(), "Комманда3"), nullptr);
    EXPECT_EQ(calculator_for(powers_layout(), "s"), nullptr);
}

TEST(calculators, the_start_window_opens_the_two_calculator_windows) {
    EXPECT_EQ(window_opened_by("Комманда1"), &powers_layout());
    EXPECT_EQ(window_opened_by("Комманда2"), &progressions_layout());
    EXPECT_EQ(window_opened_by("Метка1"), nullptr);
}

TEST(calculators, results_are_named_by_their_caption_and_frame) {
    const struct {
        const window_layout& layout;
        const char* label;
        const char* name;
    } cases[] = {
        {powers_layout(), "rez2", "x2 (Степень)"},
        {powers_layout(), "rez10", "x10 (Степень)"},
        {powers_layout(), "r1", "(a+b)^2 (Основные формулы)"},
        {powers_layout(), "r7", "a^2+b^2 (Основные формулы)"},
        {progressions_layout(), "rez1", "Sn (Арифметическая прогрессия)"},
        {progressions_layout(), "rez4", "Bn (Геометрическая прогрессия)"},
        {powers_layout(), "s", "s"},
    };
    for (const auto& c : cases) EXPECT_EQ(result_name(c.layout, c.label), c.name) << c.label;
}

TEST(calculators, later_results_of_the_same_frame_follow) {
    EXPECT_TRUE(results_follow(powers_layout(), "rez2"));
    EXPECT_FALSE(results_follow(powers_layout(), "rez10"));  // r1 … r12 are in another frame
    EXPECT_TRUE(results_follow(powers_layout(), "r11"));
    EXPECT_FALSE(results_follow(powers_layout(), "r12"));
    EXPECT_TRUE(results_follow(progressions_layout(), "rez1"));
    EXPECT_FALSE(results_follow(progressions_layout(), "rez2"));
    EXPECT_TRUE(results_follow(progressions_layout(), "rez3"));
    EXPECT_FALSE(results_follow(progressions_layout(), "rez4"));
}

TEST(calculators, a_fault_is_reported_with_its_result_and_what_follows) {
    calc::set_decimal_separator(".");
    const pressed overflow = run(powers_layout(), "Комманда1", {{"s", "1e40"}});
    ASSERT_TRUE(overflow.fault);
    EXPECT_EQ(overflow.fault->kind, calc::fault_kind::overflow);
    EXPECT_EQ(overflow.fault->label, "rez8");
    EXPECT_EQ(overflow.results.size(), 6u);
    EXPECT_EQ(overflow.fault->message,
              "При вычислении «x8 (Степень)» произошло переполнение: число по модулю превысило 1,8·10³⁰⁸.\n\n"
              "Этот и следующие результаты не вычислены и сохраняют прежние значения.");

    const pressed zero = run(progressions_layout(), "Комманда2", {{"s4", "1"}, {"s5", "2"}, {"s6", "1"}});
    ASSERT_TRUE(zero.fault);
    EXPECT_EQ(zero.fault->label, "rez3");
    EXPECT_EQ(zero.fault->message,
              "При вычислении «Sn (Геометрическая прогрессия)» произошло деление на ноль.\n\n"
              "Этот и следующие результаты не вычислены и сохраняют прежние значения.");

    const pressed power = run(powers_layout(), "Комманда2", {{"st1", "-1.5"}, {"st2", "0"}});
    ASSERT_FALSE(power.fault);

    const pressed field = run(progressions_layout(), "Комманда1", {{"s", "1e400"}});
    ASSERT_TRUE(field.fault);
    EXPECT_TRUE(field.results.empty());
    EXPECT_EQ(field.fault->message,
              "При чтении чисел из полей ввода произошло переполнение: число по модулю превысило 1,8·10³⁰⁸.\n\n"
              "Ничего не вычислено, все результаты сохраняют прежние значения.");
    calc::set_decimal_separator({});
}

TEST(calculators, the_last_result_of_a_frame_is_told_alone) {
    const calc::arithmetic_fault last(calc::fault_kind::undefined_power, "rez4");
    EXPECT_EQ(fault_message(progressions_layout(), last),
              "При вычислении «Bn (Геометрическая прогрессия)» произошло неопределённая степень: отрицательное "
              "основание нельзя возводить в нецелую степень.\n\n"
              "Этот результат не вычислен и сохраняет прежнее значение.");
}

}  // namespace
