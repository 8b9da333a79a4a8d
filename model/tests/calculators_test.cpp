// The calculators as data: each button runs its own calculation on its own
// fields, results are named as the windows name them, and faults are told.

#include "model/calculators.h"
#include "model/faults.h"
#include "model/notation.h"
#include "model/press.h"
#include "model/reading.h"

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

// Presses the button through `press`, with two callbacks in place of a window. `texts` is taken by
// value because operator[] in the first callback adds an empty string for a field that is not
// listed; so a test that leaves a field out has it read as empty.
pressed run(const window_layout& layout, std::string_view button, std::map<std::string, std::string> texts) {
    pressed p;
    const calculator* calc = calculator_for(layout, button);
    EXPECT_NE(calc, nullptr) << layout.name << ' ' << button;
    // An ASSERT cannot be used in a function that returns a value, so a missing calculator is
    // recorded as a failure and an empty `pressed` goes back before the pointer is used.
    if (calc == nullptr) return p;
    p.fault = press(
                  layout, *calc,
                  [&](std::string_view field) {
                      p.read.emplace_back(field);
                      return texts[std::string(field)];
                  },
                  [&](std::string_view label, std::string_view text) { p.results.emplace_back(label, text); })
                  .fault;
    return p;
}

TEST(calculators, each_button_runs_its_calculation_on_its_fields) {
    // The separator is state shared between tests, so it is fixed here and set back with {} on the
    // last line.
    calc::set_decimal_separator(".");
    const pressed powers = run(powers_layout(), "Комманда1", {{"s", "2"}, {"st1", "5"}});
    EXPECT_EQ(powers.read, (std::vector<std::string>{"s"}));
    EXPECT_EQ(powers.results.front(), (std::pair<std::string, std::string>{"rez2", "4"}));
    EXPECT_EQ(powers.results.back(), (std::pair<std::string, std::string>{"rez10", "1024"}));

    // With a = 3 and b = 1 the first formula gives (3 + 1)² = 16. Index 7 is the eighth result
    // written, hence r8.
    const pressed formulas = run(powers_layout(), "Комманда2", {{"s", "9"}, {"st1", "3"}, {"st2", "1"}});
    EXPECT_EQ(formulas.read, (std::vector<std::string>{"st1", "st2"}));
    EXPECT_EQ(formulas.results.front(), (std::pair<std::string, std::string>{"r1", "16"}));
    EXPECT_EQ(formulas.results.at(7), (std::pair<std::string, std::string>{"r8", "8"}));

    // First term 1, five terms, step 2: 1 + 3 + 5 + 7 + 9 = 25 goes to rez1 and the last term, 9,
    // to rez2. s4 is a field of the other button and must stay unread.
    const pressed arithmetic =
        run(progressions_layout(), "Комманда1", {{"s", "1"}, {"s1", "5"}, {"s2", "2"}, {"s4", "7"}});
    EXPECT_EQ(arithmetic.read, (std::vector<std::string>{"s", "s1", "s2"}));
    EXPECT_EQ(arithmetic.results, (written{{"rez1", "25"}, {"rez2", "9"}}));

    // First term 1, five terms, ratio 2: 1 + 2 + 4 + 8 + 16 = 31, and the last term is 16. The 9
    // in s belongs to the arithmetic button.
    const pressed geometric =
        run(progressions_layout(), "Комманда2", {{"s", "9"}, {"s4", "1"}, {"s5", "5"}, {"s6", "2"}});
    EXPECT_EQ(geometric.read, (std::vector<std::string>{"s4", "s5", "s6"}));
    EXPECT_EQ(geometric.results, (written{{"rez3", "31"}, {"rez4", "16"}}));
    calc::set_decimal_separator({});
}

TEST(calculators, write_exactly_the_results_they_declare) {
    for (const calculator& c : calculators()) {
        const window_layout* layout = find_layout(c.window);
        ASSERT_NE(layout, nullptr) << c.window;
        std::map<std::string, std::string> ones;
        // The fields get 2 because a 1 would be the ratio of the geometric progression too, and
        // its sum would then divide by zero. With 2 throughout, that sum is 2 + 4 = 6.
        for (const char* f : c.fields) ones.emplace(f, "2");
        const pressed p = run(*layout, c.button, ones);
        ASSERT_FALSE(p.fault) << c.window << ' ' << c.button;
        std::vector<std::string> labels;
        for (const auto& [label, text] : p.results) labels.push_back(label);
        EXPECT_EQ(labels, std::vector<std::string>(c.results.begin(), c.results.end())) << c.button;
        for (const char* label : c.results) {
            // A declared label must also exist in the window as a result label; the name of some
            // other kind of control would pass the comparison above.
            const control* r = find_control(*layout, label);
            ASSERT_NE(r, nullptr) << label;
            EXPECT_EQ(r->kind, control_kind::result_label) << label;
        }
    }
}

// The windows' tables list a frame's results in the order they are written;
// each formula's label, and each calculator's, follows that order.
TEST(calculators, write_their_results_in_the_order_of_the_window_table) {
    for (const calculator& c : calculators()) {
        const window_layout* layout = find_layout(c.window);
        ASSERT_NE(layout, nullptr) << c.window;
        // The window's results that belong to this calculator, in table order. The lookup's answer
        // is compared with &c, so calculators() and calculator_of have to hand out the same
        // objects.
        std::vector<std::string> in_table;
        for (const result& r : layout->results)
            if (calculator_of(*layout, r.label) == &c) in_table.emplace_back(r.label);
        std::vector<std::string> formulas;
        for (const calc::formula& f : c.calculation().results) formulas.emplace_back(f.label);
        // Both the formulas' labels and the declared results are held against the table. Their
        // order matters to a fault report, which lists the failed result and those after it as
        // stale.
        EXPECT_EQ(formulas, in_table) << c.window << ' ' << c.button;
        EXPECT_EQ(std::vector<std::string>(c.results.begin(), c.results.end()), in_table)
            << c.window << ' ' << c.button;
        EXPECT_EQ(c.calculation().symbols.size(), c.fields.size()) << c.window << ' ' << c.button;
    }
}

// Three ways to find no calculator: a window that has none at a button whose name is used
// elsewhere, a name that runs no calculator in its window, and the name of a field.
TEST(calculators, only_buttons_of_calculators_run_one) {
    EXPECT_EQ(calculator_for(start_layout(), "Комманда1"), nullptr);
    EXPECT_EQ(calculator_for(powers_layout(), "Комманда3"), nullptr);
    EXPECT_EQ(calculator_for(powers_layout(), "s"), nullptr);
}

TEST(calculators, the_start_window_opens_the_two_calculator_windows) {
    EXPECT_EQ(window_opened_by(start_layout(), "Комманда1"), &powers_layout());
    EXPECT_EQ(window_opened_by(start_layout(), "Комманда2"), &progressions_layout());
    EXPECT_EQ(window_opened_by(start_layout(), "Метка1"), nullptr);
    // The calculators' buttons have the same names and open nothing.
    EXPECT_EQ(window_opened_by(powers_layout(), "Комманда1"), nullptr);
    EXPECT_EQ(window_opened_by(progressions_layout(), "Комманда2"), nullptr);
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
    // A result's name is its caption with the frame in brackets, which tells the two Sn of the
    // progressions apart. A control that is no result, such as the field s, comes back under its
    // own name.
    for (const auto& c : cases) EXPECT_EQ(result_name(c.layout, c.label), c.name) << c.label;
}

// Result texts with a full stop or a comma, set for one test.
class separator : public ::testing::Test {
protected:
    void use(const char* s) { calc::set_decimal_separator(s); }
    // GoogleTest runs TearDown even after an ASSERT has stopped the test body, so the next test
    // does not inherit this one's separator.
    void TearDown() override { calc::set_decimal_separator({}); }
};

using faults = separator;

// A press stops at its first fault: results before it have been written, while it and the later
// ones are stale, which means they still show what they showed before.
TEST_F(faults, are_reported_with_the_operation_and_what_is_left_over) {
    use(",");
    // The powers build up by multiplying by x: x⁷ = 10²⁸⁰ still fits, and 10²⁸⁰ · 10⁴⁰ = 10³²⁰
    // does not. So six results, rez2 to rez7, are written, and rez8 to rez10 are stale.
    const pressed overflow = run(powers_layout(), "Комманда1", {{"s", "1e40"}});
    ASSERT_TRUE(overflow.fault);
    EXPECT_EQ(overflow.fault->kind, calc::fault_kind::overflow);
    EXPECT_EQ(overflow.fault->label, "rez8");
    EXPECT_EQ(overflow.results.size(), 6u);
    EXPECT_EQ(overflow.fault->stale, (std::vector<std::string>{"rez8", "rez9", "rez10"}));
    EXPECT_EQ(
        overflow.fault->message,
        "Не удалось вычислить «x8 (Степень)». Результат больше 1,79·10³⁰⁸ по модулю: (1 · 10²⁸⁰) · (1 · 10⁴⁰).\n\n"
        "Этот и следующие результаты не пересчитаны и показывают прежние значения.");

    // The denominator 1 − q is 1 − 1 = 0. The sum comes before the last term, so neither result is
    // written, although the term alone, 1 · 1¹ = 1, could be calculated. The message for this case
    // adds the formula that does hold at q = 1.
    const pressed q_is_one = run(progressions_layout(), "Комманда2", {{"s4", "1"}, {"s5", "2"}, {"s6", "1"}});
    ASSERT_TRUE(q_is_one.fault);
    EXPECT_EQ(q_is_one.fault->stale, (std::vector<std::string>{"rez3", "rez4"}));
    EXPECT_EQ(q_is_one.fault->message,
              "Не удалось вычислить «Sn (Геометрическая прогрессия)». Деление на ноль: при q = 1 знаменатель "
              "формулы суммы Sₙ = b₁(1 − qⁿ) / (1 − q) равен нулю. При q = 1 все члены равны b₁, и сумму находят "
              "по формуле Sₙ = n · b₁.\n\n"
              "Этот и следующие результаты не пересчитаны и показывают прежние значения.");

    // n = 0.5 makes the sum raise −2 to the power 0.5, which has no real value. The field has a
    // full stop and the message a comma: the separator set above changes what is shown, not how a
    // field is read.
    const pressed root = run(progressions_layout(), "Комманда2", {{"s4", "1"}, {"s5", "0.5"}, {"s6", "-2"}});
    ASSERT_TRUE(root.fault);
    EXPECT_EQ(root.fault->message, "Не удалось вычислить «Sn (Геометрическая прогрессия)». (−2)^(0,5) не определено: "
                                   "отрицательное число нельзя возводить в дробную степень.\n\n"
                                   "Этот и следующие результаты не пересчитаны и показывают прежние значения.");

    // Fields not listed arrive as empty texts and count as 0. With b₁ = n = q = 0 the sum divides
    // by 1 − 0 = 1 and comes out, so rez3 is written; the last term needs 0 to the power 0 − 1 and
    // fails, which leaves rez4 as the one stale result.
    const pressed empty = run(progressions_layout(), "Комманда2", {});
    ASSERT_TRUE(empty.fault);
    EXPECT_EQ(empty.fault->stale, (std::vector<std::string>{"rez4"}));
    EXPECT_EQ(empty.fault->message,
              "Не удалось вычислить «Bn (Геометрическая прогрессия)». 0⁻¹ не определено: ноль нельзя "
              "возводить в отрицательную степень.\n\n"
              "Этот результат не пересчитан и показывает прежнее значение.");
}

TEST_F(faults, a_field_beyond_the_range_of_numbers_is_named_by_its_prompt) {
    use(".");
    // st1 reads well, but the fault in st2 comes before any formula is worked out: `results` is
    // empty and all twelve results of this button are stale. `fault->field` holds the control's
    // name, while the message quotes its prompt.
    const pressed field = run(powers_layout(), "Комманда2", {{"st1", "1"}, {"st2", "1e400"}});
    ASSERT_TRUE(field.fault);
    EXPECT_TRUE(field.results.empty());
    EXPECT_EQ(field.fault->field, "st2");
    EXPECT_EQ(field.fault->stale.size(), 12u);
    EXPECT_EQ(field.fault->message,
              "Число в поле «Введите B» больше 1.79·10³⁰⁸ по модулю: таких чисел программа не различает.\n\n"
              "Ничего не вычислено, все результаты показывают прежние значения.");
    const pressed first = run(progressions_layout(), "Комманда1", {{"s", "-1e999"}});
    ASSERT_TRUE(first.fault);
    EXPECT_NE(first.fault->message.find("«Введите A1»"), std::string::npos) << first.fault->message;
}

// Every kind of fault at every result of every window reads as two or three
// whole sentences with the result's name, and its numbers use the results'
// separator.
TEST_F(faults, read_as_whole_sentences_everywhere) {
    const struct {
        calc::fault_kind kind;
        calc::operation op;
        calc::Number left, right;
    } kinds[] = {
        {calc::fault_kind::overflow, calc::operation::add, 1.5e308, 1.5e308},
        {calc::fault_kind::overflow, calc::operation::subtract, -1.5e308, 1.5e308},
        {calc::fault_kind::overflow, calc::operation::multiply, 2.5e200, -1e200},
        {calc::fault_kind::overflow, calc::operation::divide, 1e300, 1e-300},
        {calc::fault_kind::overflow, calc::operation::power, 1e200, 2},
        {calc::fault_kind::division_by_zero, calc::operation::divide, 0, 0},
        {calc::fault_kind::division_by_zero, calc::operation::power, 0, -1},
        {calc::fault_kind::undefined_power, calc::operation::power, -2.5, 0.5},
    };
    for (const char* sep : {",", "."}) {
        use(sep);
        const char other = *sep == ',' ? '.' : ',';
        for (const calculator& c : calculators()) {
            const window_layout& layout = *find_layout(c.window);
            for (const char* label : c.results) {
                for (const auto& k : kinds) {
                    // The faults are built by hand rather than by a press, so each kind is worded
                    // for each result, whether or not the calculation could raise it there.
                    const std::string m =
                        fault_message(layout, &c, calc::arithmetic_fault(k.kind, label, k.op, k.left, k.right));
                    const std::string where = std::string(c.window) + "/" + label + ": " + m;
                    // rfind with position 0 can match at the start alone, so this checks how the
                    // message begins.
                    EXPECT_EQ(m.rfind("Не удалось вычислить «" + result_name(layout, label) + "». ", 0), 0u) << where;
                    EXPECT_EQ(m.find("произошло"), std::string::npos) << where;
                    EXPECT_EQ(m.find("  "), std::string::npos) << where;
                    const std::size_t blank_line = m.find("\n\n");
                    ASSERT_NE(blank_line, std::string::npos) << where;
                    EXPECT_EQ(m[blank_line - 1], '.') << where;
                    EXPECT_EQ(m.back(), '.') << where;
                    // Which ending is right depends on whether results follow the failed one.
                    // Either will do here; the fault_wording tests pin the choice.
                    EXPECT_TRUE(m.find("Этот и следующие результаты не пересчитаны") != std::string::npos ||
                                m.find("Этот результат не пересчитан") != std::string::npos)
                        << where;
                    // The bounds leave a neighbour on both sides. With "," set, the "." of "1.79"
                    // would have a digit on each side and fail, while a full stop that ends a
                    // sentence has no digit after it and passes.
                    for (std::size_t i = 1; i + 1 < m.size(); ++i)
                        EXPECT_FALSE(m[i] == other && calc::is_digit(m[i - 1]) && calc::is_digit(m[i + 1])) << where;
                }
            }
        }
    }
}

struct note_case {
    std::string text;
    const char* note;
};

using reading_notes_test = separator;

// An empty note means there is nothing to tell: the field is blank, or the number took up the
// whole text apart from blanks around it. Otherwise, unless the number is out of range, the note
// gives the value read and, where the text shows what stopped the reading, advice on it.
TEST_F(reading_notes_test, tell_what_was_read_of_a_text_read_in_part) {
    // A comma tells the two notations in a note apart: the value read is shown as results are,
    // "2,5" or "−12", while the advice is in the form a field accepts, "2.500" or "-12.75".
    use(",");
    // The advice follows the character at which reading stopped. "-1 000 000,5" stops at a blank,
    // so the blanks are dropped and the comma becomes a point: -1000000.5. For "1/8 м" the
    // quotient 1 / 8 = 0.125 is given; a zero denominator has no quotient, so the note falls back
    // on 0.5 as an example. "2.5,1" already has its point, and gets just the value read.
    const note_case cases[] = {
        {"", ""},
        {"   ", ""},
        {"2.5", ""},
        {"  -3  ", ""},
        {"1e5\t", ""},
        {"2,5", "Прочитано как 2. Дробную часть отделяйте точкой: 2.5"},
        {"-12,75 м", "Прочитано как −12. Дробную часть отделяйте точкой: -12.75"},
        {"1 000", "Прочитано как 1. Пробелы внутри числа не ставьте: 1000"},
        {"-1 000 000,5", "Прочитано как −1. Пробелы внутри числа не ставьте: -1000000.5"},
        {"2.5 00", "Прочитано как 2,5. Пробелы внутри числа не ставьте: 2.500"},
        {"1 e5", "Прочитано как 1"},
        {"1e5 000", "Прочитано как 100000"},
        {"1/2", "Прочитано как 1. Дробь наберите десятичной: 0.5"},
        {"-3/4", "Прочитано как −3. Дробь наберите десятичной: -0.75"},
        {"1/8 м", "Прочитано как 1. Дробь наберите десятичной: 0.125"},
        {"1/0", "Прочитано как 1. Дробь наберите десятичной, например 0.5"},
        // A denominator beyond the range of Numbers has no value either.
        {"1/1" + std::string(400, '0'), "Прочитано как 1. Дробь наберите десятичной, например 0.5"},
        {"1/", "Прочитано как 1"},
        {"abc", "Прочитано как 0"},
        {"2.5,1", "Прочитано как 2,5"},
        {"2,5м", "Прочитано как 2. Дробную часть отделяйте точкой: 2.5"},
        {"2.5/2", "Прочитано как 2,5"},  // no fraction advice after a decimal
        {"1e2,5", "Прочитано как 100"},  // no decimal advice for a number in E form
        {" 2,5", "Прочитано как 2. Дробную часть отделяйте точкой: 2.5"},
        {"1 000,5,5", "Прочитано как 1. Пробелы внутри числа не ставьте: 1000.5"},
        {"\u22123", "Прочитано как 0. Чтение остановил знак «\u2212»: минус набирайте знаком «-»"},
        {"5\u20132", "Прочитано как 5. Чтение остановил знак «\u2013»: минус набирайте знаком «-»"},
        // Both ends of the dashes' range.
        {"\u20105", "Прочитано как 0. Чтение остановил знак «\u2010»: минус набирайте знаком «-»"},
        {"\u20155", "Прочитано как 0. Чтение остановил знак «\u2015»: минус набирайте знаком «-»"},
        {"\uFE635", "Прочитано как 0. Чтение остановил знак «\uFE63»: минус набирайте знаком «-»"},
        {"\uFF0D5", "Прочитано как 0. Чтение остановил знак «\uFF0D»: минус набирайте знаком «-»"},
        {"1\u0663", "Прочитано как 1. Чтение остановила цифра «\u0663»: набирайте цифры 0–9"},
        {"1\u0669", "Прочитано как 1. Чтение остановила цифра «\u0669»: набирайте цифры 0–9"},
        {"2\u00B2", "Прочитано как 2. Чтение остановила цифра «\u00B2»: набирайте цифры 0–9"},
        {"2\u2082", "Прочитано как 2. Чтение остановила цифра «\u2082»: набирайте цифры 0–9"},
        {"\uFF17", "Прочитано как 0. Чтение остановила цифра «\uFF17»: набирайте цифры 0–9"},
        {"x\u00B2", "Прочитано как 0"},
        {"1e400x", ""},  // a fault, told by its message
    };
    for (const auto& c : cases) EXPECT_EQ(reading_note(c.text), c.note) << '"' << c.text << '"';
}

// A fault is puzzling when the number used differs from the text typed. In the fourth row "1/2" is
// read as 1, and the division by zero at q = 1 makes sense once the message says so; the fifth row
// has the same fault from a plain "1" and must not carry the sentence.
TEST_F(reading_notes_test, a_fault_after_a_field_read_in_part_names_what_it_was_read_as) {
    use(",");
    const struct {
        const char* window;
        const char* button;
        std::map<std::string, std::string> fields;
        const char* sentence;  // "" where every field was read whole
    } cases[] = {
        {"form1", "Комманда1", {{"s", "1e40 x"}}, "Поле «Введите число» прочитано как 1 · 10⁴⁰."},
        {"form1", "Комманда2", {{"st1", "1e200 м"}, {"st2", "1"}}, "Поле «Введите A» прочитано как 1 · 10²⁰⁰."},
        {"form2",
         "Комманда1",
         {{"s", "1e200"}, {"s1", "1e200,5"}, {"s2", "0"}},
         "Поле «Введите N» прочитано как 1 · 10²⁰⁰."},
        {"form2", "Комманда2", {{"s4", "5"}, {"s5", "3"}, {"s6", "1/2"}}, "Поле «Введите Q» прочитано как 1."},
        {"form2", "Комманда2", {{"s4", "5"}, {"s5", "3"}, {"s6", "1"}}, ""},
    };
    for (const auto& c : cases) {
        const window_layout& layout = *find_layout(c.window);
        const auto report = press(
                                layout, *calculator_for(layout, c.button),
                                [&](std::string_view f) {
                                    const auto found = c.fields.find(std::string(f));
                                    return found == c.fields.end() ? std::string() : found->second;
                                },
                                [](std::string_view, std::string_view) {})
                                .fault;
        ASSERT_TRUE(report) << c.window << ' ' << c.button;
        const std::string& m = report->message;
        // The first paragraph tells what went wrong, the second what is kept. The sentence about
        // the field has to close the first.
        const std::string first = m.substr(0, m.find("\n\n"));
        if (*c.sentence == 0) {
            EXPECT_EQ(m.find("прочитано как"), std::string::npos) << m;
        } else {
            // One sentence, at the end of the first paragraph.
            EXPECT_EQ(first.size() - first.rfind(c.sentence), std::string_view(c.sentence).size()) << m;
            EXPECT_EQ(first[first.size() - std::string_view(c.sentence).size() - 1], ' ') << m;
        }
    }
}

// `press` returns texts and notes by position, one for each field in reading order. A field read
// whole still has an entry, an empty note, so the positions stay matched.
TEST_F(reading_notes_test, a_press_notes_only_the_fields_read_in_part) {
    use(".");
    const calculator& arithmetic = *calculator_for(progressions_layout(), "Комманда1");
    // "1,5" stops at the comma and counts as 1, "10" is read whole, and the last text begins with
    // a typographic minus, where reading stops at once and gives 0.
    const std::map<std::string, std::string> texts{{"s", "1,5"}, {"s1", "10"}, {"s2", "\u22121"}};
    std::vector<std::string> read;
    const press_outcome outcome = press(
        progressions_layout(), arithmetic,
        [&](std::string_view f) {
            read.emplace_back(f);
            return texts.at(std::string(f));
        },
        [](std::string_view, std::string_view) {});
    // The notes have to be made from the texts already read; fetching a text again would lengthen
    // this list.
    EXPECT_EQ(read, (std::vector<std::string>{"s", "s1", "s2"})) << "each field read once";
    EXPECT_EQ(outcome.texts, (std::vector<std::string>{"1,5", "10", "\u22121"}));
    ASSERT_EQ(outcome.notes.size(), 3u);
    EXPECT_EQ(outcome.notes[0], "Прочитано как 1. Дробную часть отделяйте точкой: 1.5");
    EXPECT_EQ(outcome.notes[1], "");
    EXPECT_EQ(outcome.notes[2], reading_note("\u22121"));
    // Without this, the check above would also pass if both notes were empty.
    EXPECT_NE(outcome.notes[2], "");
}

}  // namespace

namespace {

// A line takes the bare caption, "Sn", without the frame that result_name adds, as the copy covers
// one calculator. The values come from the callback as they stand, so no separator is set here.
TEST(calculators, results_are_copied_as_named_lines) {
    const calculator& geometric = *calculator_for(progressions_layout(), "Комманда2");
    const std::map<std::string, std::string> captions{{"rez3", "7"}, {"rez4", "4"}};
    EXPECT_EQ(results_as_text(progressions_layout(), geometric,
                              [&](std::string_view l) { return captions.at(std::string(l)); }),
              "Sn = 7\nBn = 4\n");
    const calculator& formulas = *calculator_for(powers_layout(), "Комманда2");
    // The labels other than r7 give an empty caption and leave no line, so one line comes out and
    // not twelve.
    EXPECT_EQ(results_as_text(powers_layout(), formulas,
                              [](std::string_view l) { return l == "r7" ? std::string("1,5") : std::string(); }),
              "a^2+b^2 = 1,5\n");
}

// Unlike calculator_for, which takes a button, this goes by the frame: a field, a result and the
// frame itself lead to the same calculator as the button. A control outside the calculators'
// frames gives nullptr, and so does a button of the start window.
TEST(calculators, a_control_belongs_with_the_calculator_of_its_frame) {
    EXPECT_EQ(calculator_of(powers_layout(), "s"), calculator_for(powers_layout(), "Комманда1"));
    EXPECT_EQ(calculator_of(powers_layout(), "x2"), calculator_for(powers_layout(), "Комманда1"));
    EXPECT_EQ(calculator_of(powers_layout(), "r12"), calculator_for(powers_layout(), "Комманда2"));
    EXPECT_EQ(calculator_of(powers_layout(), "Рамка1"), calculator_for(powers_layout(), "Комманда2"));
    EXPECT_EQ(calculator_of(progressions_layout(), "s6"), calculator_for(progressions_layout(), "Комманда2"));
    EXPECT_EQ(calculator_of(powers_layout(), "Метка16"), nullptr);
    EXPECT_EQ(calculator_of(start_layout(), "Комманда1"), nullptr);
}

// What each kind of fault says, on a press of each calculator; numbers with a full stop.
TEST(fault_wording, names_the_result_the_operation_and_what_is_kept) {
    const std::string kept_later = "Этот и следующие результаты не пересчитаны и показывают прежние значения";
    const std::string kept_this = "Этот результат не пересчитан и показывает прежнее значение";
    // For −1e31 the ninth power, −10²⁷⁹, fits and the tenth, 10³¹⁰, does not, so one result is
    // stale. (2e154)² = 4e308 fails at once. 1e200 + 1 rounds to 1e200, hence the square of 1 ·
    // 10²⁰⁰ in the message. For 1e80 the square and cube, 1e160 and 1e240, fit; the fourth power,
    // 1e320, is the first too large.
    const struct {
        const char* name;
        const char* window;
        const char* button;
        std::map<std::string, std::string> fields;
        std::vector<std::string> parts;
    } cases[] = {
        {"powers overflow at x8",
         "form1",
         "Комманда1",
         {{"s", "1e40"}},
         {"больше 1.79·10³⁰⁸ по модулю: (1 · 10²⁸⁰) · (1 · 10⁴⁰)", "«x8 (Степень)»", kept_later}},
        {"powers overflow at x10 only",
         "form1",
         "Комманда1",
         {{"s", "-1e31"}},
         {"больше 1.79·10³⁰⁸ по модулю", "· (−1 · 10³¹)", "«x10 (Степень)»", kept_this}},
        {"powers overflow at the first result",
         "form1",
         "Комманда1",
         {{"s", "2e154"}},
         {"по модулю: (2 · 10¹⁵⁴) · (2 · 10¹⁵⁴)", "«x2 (Степень)»"}},
        {"formulas overflow at (a+b)^2",
         "form1",
         "Комманда2",
         {{"st1", "1e200"}, {"st2", "1"}},
         {"по модулю: (1 · 10²⁰⁰)²", "«(a+b)^2 (Основные формулы)»", kept_later}},
        {"formulas overflow at (a+b)^4",
         "form1",
         "Комманда2",
         {{"st1", "1e80"}, {"st2", "0"}},
         {"по модулю: (1 · 10⁸⁰)⁴", "«(a+b)^4 (Основные формулы)»"}},
        {"arithmetic overflow in Sn",
         "form2",
         "Комманда1",
         {{"s", "1e200"}, {"s1", "1e200"}, {"s2", "0"}},
         {"по модулю: (1 · 10²⁰⁰) · (1 · 10²⁰⁰)", "«Sn (Арифметическая прогрессия)»", kept_later}},
        {"geometric q = 1 divides zero by zero",
         "form2",
         "Комманда2",
         {{"s4", "5"}, {"s5", "3"}, {"s6", "1"}},
         {"Деление на ноль: при q = 1", "«Sn (Геометрическая прогрессия)»", kept_later}},
        {"geometric empty fields: 0 raised to -1 in Bn",
         "form2",
         "Комманда2",
         {{"s4", ""}, {"s5", ""}, {"s6", ""}},
         {"0⁻¹ не определено", "«Bn (Геометрическая прогрессия)»", kept_this}},
        {"geometric negative ratio, fractional n",
         "form2",
         "Комманда2",
         {{"s4", "1"}, {"s5", "0.5"}, {"s6", "-2"}},
         {"(−2)^(0.5) не определено", "дробную степень", "«Sn (Геометрическая прогрессия)»"}},
        {"field beyond the range of numbers",
         "form1",
         "Комманда1",
         {{"s", "1e400"}},
         {"Число в поле «Введите число» больше 1.79·10³⁰⁸", "Ничего не вычислено"}},
    };
    calc::set_decimal_separator(".");
    for (const auto& c : cases) {
        const window_layout& layout = *find_layout(c.window);
        const auto report = press(
                                layout, *calculator_for(layout, c.button),
                                [&](std::string_view f) {
                                    const auto found = c.fields.find(std::string(f));
                                    return found == c.fields.end() ? std::string() : found->second;
                                },
                                [](std::string_view, std::string_view) {})
                                .fault;
        ASSERT_TRUE(report) << c.name;
        // The parts may stand anywhere in the message and in any order; the whole wording is
        // compared in the next test.
        for (const std::string& part : c.parts)
            EXPECT_NE(report->message.find(part), std::string::npos) << c.name << ": " << report->message;
    }
    calc::set_decimal_separator({});
}

// Each kind of fault in whole words: the sentence that says why, and what
// is kept, with both decimal separators.
TEST(fault_wording, each_kind_of_fault_says_its_whole_message) {
    const std::string kept_later = "\n\nЭтот и следующие результаты не пересчитаны и показывают прежние значения.";
    const std::string kept_this = "\n\nЭтот результат не пересчитан и показывает прежнее значение.";
    // The label decides the ending: rez10 is the last result of its button and takes kept_this,
    // while rez2, rez5 and rez9 have results after them and take kept_later.
    const struct {
        const char* separator;
        const char* label;
        calc::fault_kind kind;
        calc::operation op;
        double left, right;
        std::string message;
    } cases[] = {
        {".", "rez2", calc::fault_kind::overflow, calc::operation::add, 1.5e308, 1.5e308,
         "Не удалось вычислить «x2 (Степень)». Результат больше 1.79·10³⁰⁸ по модулю: 1.5 · 10³⁰⁸ + 1.5 · 10³⁰⁸." +
             kept_later},
        {",", "rez10", calc::fault_kind::overflow, calc::operation::multiply, 2.5e200, -1e200,
         "Не удалось вычислить «x10 (Степень)». Результат больше 1,79·10³⁰⁸ по модулю: (2,5 · 10²⁰⁰) · (−1 · 10²⁰⁰)." +
             kept_this},
        {".", "rez9", calc::fault_kind::division_by_zero, calc::operation::divide, 0, 0,
         "Не удалось вычислить «x9 (Степень)». Деление на ноль: 0 / 0." + kept_later},
        {",", "rez5", calc::fault_kind::division_by_zero, calc::operation::power, 0, -1,
         "Не удалось вычислить «x5 (Степень)». 0⁻¹ не определено: ноль нельзя возводить в отрицательную степень." +
             kept_later},
        {",", "rez10", calc::fault_kind::undefined_power, calc::operation::power, -2.5, 0.5,
         "Не удалось вычислить «x10 (Степень)». (−2,5)^(0,5) не определено: отрицательное число нельзя возводить в "
         "дробную степень." +
             kept_this},
        {".", "", calc::fault_kind::overflow, calc::operation::read_field, 0, 0,
         "Число в поле «Введите число» больше 1.79·10³⁰⁸ по модулю: таких чисел программа не различает.\n\n"
         "Ничего не вычислено, все результаты показывают прежние значения."},
    };
    const calculator& powers = *calculator_for(powers_layout(), "Комманда1");
    for (const auto& c : cases) {
        calc::set_decimal_separator(c.separator);
        calc::arithmetic_fault fault(c.kind, c.label, c.op, c.left, c.right);
        // An empty label marks the row about reading a field, a fault that has no result to name.
        // in_field(0) ties it to the calculator's first field, s, whose prompt «Введите число» the
        // message quotes.
        if (*c.label == 0) fault = fault.in_field(0);
        EXPECT_EQ(fault_message(powers_layout(), &powers, fault), c.message);
    }
    calc::set_decimal_separator({});
}

// Each operation with a negative right operand, as a pupil writes it: the
// left operand first, the negative one in brackets after an operator.
TEST(fault_wording, shows_each_operation_in_order_with_a_negative_right_operand) {
    calc::set_decimal_separator(".");
    // Brackets depend on the operation. A value written with a power of ten is bracketed as a
    // factor, a divisor, a dividend or a base, but not in a sum. A negative right operand is
    // bracketed after an operator sign, yet not as an exponent, where it is raised: 10⁻⁴⁰⁰. A
    // negative left operand of a difference stays bare: −3 − 2.
    const struct {
        calc::operation op;
        double left, right;
        const char* expression;
    } cases[] = {
        {calc::operation::add, 1.5e308, -2, "1.5 · 10³⁰⁸ + (−2)"},
        {calc::operation::subtract, 1.2e154, -5e153, "1.2 · 10¹⁵⁴ − (−5 · 10¹⁵³)"},
        {calc::operation::subtract, -3, 2, "−3 − 2"},
        {calc::operation::multiply, 1e200, -1e200, "(1 · 10²⁰⁰) · (−1 · 10²⁰⁰)"},
        {calc::operation::divide, 1e300, -1e-300, "(1 · 10³⁰⁰) / (−1 · 10⁻³⁰⁰)"},
        {calc::operation::power, -1e200, 2, "(−1 · 10²⁰⁰)²"},
        {calc::operation::power, 10, -400, "10⁻⁴⁰⁰"},
        {calc::operation::divide, 5, -0.0, "5 / 0"},  // a negative zero is no negative number
    };
    const calculator& formulas = *calculator_for(powers_layout(), "Комманда2");
    for (const auto& c : cases) {
        // The kind is overflow in all rows, even for 5 / 0, because its message gives the plain
        // expression after a colon whatever the operation; a division by zero may be worded
        // differently, as at q = 1.
        const std::string m =
            fault_message(powers_layout(), &formulas,
                          calc::arithmetic_fault(calc::fault_kind::overflow, "r2", c.op, c.left, c.right));
        // The colon before and the full stop after fix both ends of the expression, so an extra
        // bracket fails just like a missing one.
        EXPECT_NE(m.find(std::string(": ") + c.expression + "."), std::string::npos) << c.expression << "\n" << m;
    }
    calc::set_decimal_separator({});
}

}  // namespace

// For a font without the glyphs of exponents and indices, the same text on
// the line, still read the same way.
TEST(fault_wording, exponents_and_indices_go_on_the_line_for_a_font_without_them) {
    // An index simply comes down to the line, b₁ to b1, while an exponent gets a ^ before it, qⁿ
    // to q^n; without the sign 10³⁰⁸ would read as 10308.
    EXPECT_EQ(on_the_line("Sₙ = b₁(1 − qⁿ) / (1 − q)"), "Sn = b1(1 − q^n) / (1 − q)");
    // The exponent n − 1 is put in brackets, or the text would read as q^n less 1.
    EXPECT_EQ(on_the_line("bₙ = b₁qⁿ⁻¹"), "bn = b1q^(n−1)");
    // 308 goes without brackets although it has three digits, while −300 has them for its minus.
    // Brackets already in the text stay, so the square lands after the closing one.
    EXPECT_EQ(on_the_line("больше 1,79·10³⁰⁸ по модулю: (1 · 10⁻³⁰⁰)²"),
              "больше 1,79·10^308 по модулю: (1 · 10^(−300))^2");
    EXPECT_EQ(on_the_line("0⁻¹ не определено"), "0^(−1) не определено");
    EXPECT_EQ(on_the_line("x = 1,5"), "x = 1,5");
}
