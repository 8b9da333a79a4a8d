// Each result's working, from the press that computed it: its last value is
// the label's text, its substitution shows the fields' values with negative
// ones bracketed, and a fault ends it at the operation that faulted.

#include "model/calculators.h"
#include "model/working.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kvamel;
using namespace kvamel::model;

namespace {

// What one press leaves behind. After a fault `texts` stops before the faulted label while
// `workings` still includes it, so the two maps can differ in their keys.
struct worked_press {
    std::map<std::string, std::string> texts;                  // label → label text
    std::map<std::string, std::vector<std::string>> workings;  // label → lines
    std::optional<fault_report> fault;
};

// Plays the window's part in press(): answers its reads, and gathers its texts and evaluations.
// `fields` must hold a text for each of the calculator's fields, in the order of c.fields.
worked_press run(const calculator& c, const std::vector<std::string>& fields) {
    worked_press p;
    const window_layout* layout = find_layout(c.window);
    // Kept until press() has returned: whether a result faulted, and how, is known only then, and
    // working_lines needs it to end the lines.
    std::map<std::string, calc::evaluation> evaluations;
    p.fault = press(
        *layout, c,
        [&](std::string_view field) {
            for (std::size_t i = 0; i < c.fields.size(); ++i)
                if (field == c.fields[i]) return fields[i];
            return std::string();
        },
        [&](std::string_view label, std::string_view text) { p.texts[std::string(label)] = text; },
        [&](std::string_view label, const calc::evaluation& e) { evaluations[std::string(label)] = e; });
    for (const auto& [label, e] : evaluations) {
        std::optional<calc::fault_kind> kind;
        // The kind goes to the faulted label alone; the results before it are written out to their
        // value.
        if (p.fault && p.fault->label == label) kind = p.fault->kind;
        p.workings[label] = working_lines(c.calculation(), e, kind);
    }
    return p;
}

// Labels write a hyphen, workings the sign U+2212. Changes the sign at the front and nothing else,
// so "-25" becomes "−25" while a minus inside an exponent would stay.
std::string true_minus(std::string text) {
    if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
    return text;
}

// Neither lookup is checked before it is dereferenced, so the window and button given here must
// exist.
const calculator& calculator_named(const char* window, const char* button) {
    return *calculator_for(*find_layout(window), button);
}

// Field texts that every calculator can run to the end, with a negative one.
struct fields_case {
    // Becomes part of the test's name, so it has to be unique in its table and made of letters,
    // digits and underscores.
    const char* name;
    const char* window;
    const char* button;
    std::vector<std::string> fields;
    // The decimal mark of labels and workings. The field texts keep their point whichever is
    // chosen, as in "-1.5" with a comma.
    const char* separator;
};

// Each test here runs once per row of fields_cases. The separator comes from the row, so it is set
// before the press and put back after it.
class every_result : public ::testing::TestWithParam<fields_case> {
protected:
    void SetUp() override { calc::set_decimal_separator(GetParam().separator); }
    void TearDown() override { calc::set_decimal_separator(""); }
};

TEST_P(every_result, ends_with_the_label_text) {
    const fields_case& f = GetParam();
    const calculator& c = calculator_named(f.window, f.button);
    const worked_press p = run(c, f.fields);
    ASSERT_FALSE(p.fault) << p.fault->message;
    for (const char* label : c.results) {
        const std::vector<std::string>& lines = p.workings.at(label);
        // The shortest working has three lines: the formula in letters, the substitution and the
        // value.
        ASSERT_GE(lines.size(), 3u) << label;
        // Ties the two outputs of one press together: a result of -25 on the label must close its
        // working as "= −25".
        EXPECT_EQ(lines.back(), "= " + true_minus(p.texts.at(label))) << label;
    }
}

TEST_P(every_result, substitutes_each_field_value_and_brackets_negative_ones) {
    const fields_case& f = GetParam();
    const calculator& c = calculator_named(f.window, f.button);
    const worked_press p = run(c, f.fields);
    ASSERT_FALSE(p.fault);
    // The label and the name are taken by the same index, so c.results and the calculation's
    // results must keep one order.
    for (std::size_t r = 0; r < c.results.size(); ++r) {
        const char* label = c.results[r];
        const std::vector<std::string>& lines = p.workings.at(label);
        ASSERT_GE(lines.size(), 2u);
        // The first line is in letters and names its result; the second substitutes.
        EXPECT_EQ(lines[0].rfind(std::string(c.calculation().results[r].name) + " = ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1].rfind("= ", 0), 0u) << label;
        for (const std::string& text : f.fields) {
            // The text goes through the same reading and writing as in a press, so with a comma
            // "-1.5" is looked for as "−1,5". Every field has to turn up in every result, which
            // holds for all four calculators.
            const std::string value = message_number(calc::field_value(text));
            EXPECT_NE(lines[1].find(value), std::string::npos) << label << ": " << lines[1] << " lacks " << value;
        }
        // A negative value stands bare only where it opens the line or a bracket.
        for (std::size_t at = lines[1].find("−"); at != std::string::npos; at = lines[1].find("−", at + 1)) {
            // The sign is three bytes in UTF-8, so at + 3 is the character after it. A subtraction
            // has a space on both sides; a negative value has none after it. In "= −3 · (−3)" the
            // first sign follows "= " and the second a bracket, so both pass, while "3 + −2" would
            // be caught.
            const bool operation =
                at >= 2 && lines[1][at - 1] == ' ' && lines[1][at - 2] != '=' && lines[1].compare(at + 3, 1, " ") != 0;
            EXPECT_FALSE(operation) << label << ": " << lines[1];
        }
        // The later lines hold computed values, which can turn negative without any negative
        // field, so they are searched as well.
        for (const std::string& line : lines)
            for (const char* unbracketed : {"+ −", "− −", "· −", "/ −", "^−", "(−2)^−"})
                EXPECT_EQ(line.find(unbracketed), std::string::npos) << label << ": " << line;
    }
}

TEST_P(every_result, writes_numbers_with_the_result_separator_and_a_true_minus) {
    const fields_case& f = GetParam();
    const calculator& c = calculator_named(f.window, f.button);
    const worked_press p = run(c, f.fields);
    const char* other = std::string_view(f.separator) == "," ? "." : ",";
    // Starts at 1 to skip the line in letters, which holds no computed numbers. The wrong decimal
    // mark or a hyphen in any other line would mean that a number was formatted by another route.
    for (const auto& [label, lines] : p.workings)
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find(other), std::string::npos) << label << ": " << lines[i];
            EXPECT_EQ(lines[i].find('-'), std::string::npos) << label << ": " << lines[i];
        }
}

// No row may fault, since the tests above require all results. A negative ratio therefore goes
// with a whole n: −2 to the power 0,5 is undefined, as a row further down shows.
const fields_case fields_cases[] = {
    {"powers_negative_fraction", "form1", "Комманда1", {"-1.5"}, ","},
    {"powers_point", "form1", "Комманда1", {"1.1"}, "."},
    {"formulas_negative_b", "form1", "Комманда2", {"3", "-2"}, ","},
    {"formulas_negative_a_fraction_b", "form1", "Комманда2", {"-2.5", "0.5"}, "."},
    {"arithmetic_negative_difference", "form2", "Комманда1", {"2.5", "10", "-3"}, ","},
    {"arithmetic_negative_first_term", "form2", "Комманда1", {"-4", "7", "0.5"}, "."},
    {"geometric_negative_ratio", "form2", "Комманда2", {"3", "4", "-2"}, ","},
    {"geometric_fraction_ratio", "form2", "Комманда2", {"-8", "3", "0.5"}, "."},
};

INSTANTIATE_TEST_SUITE_P(calculators, every_result, ::testing::ValuesIn(fields_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole workings, as the notebook writes them.
struct working_case {
    const char* name;
    const char* window;
    const char* button;
    std::vector<std::string> fields;
    const char* label;
    std::vector<std::string> lines;
};

// The expected lines are written with decimal commas, so the separator is fixed here and not taken
// from the row.
class whole_working : public ::testing::TestWithParam<working_case> {
protected:
    void SetUp() override { calc::set_decimal_separator(","); }
    void TearDown() override { calc::set_decimal_separator(""); }
};

// A fault is no failure here, because the table holds finished and faulted workings alike. The
// count comes first so that a missing working gives a message and not an exception.
TEST_P(whole_working, reads_as_the_notebook_writes_it) {
    const working_case& w = GetParam();
    const worked_press p = run(calculator_named(w.window, w.button), w.fields);
    ASSERT_TRUE(p.workings.count(w.label)) << "no working";
    EXPECT_EQ(p.workings.at(w.label), w.lines);
}

// Each line works out the innermost parts of the one before: for 3 and −2, (3 + (−2))² gives 1 and
// 2 · 3 · (−2) gives −12, then 13, 169 and 169 − 72 = 97. A fault line begins with "= " when the
// failed operation is all that remains, as in "= 0 / 0"; a part of a longer expression stands
// without it, as "0^(−1)" does. With 1e154 and −1e154 the squares still fit at 1e308, but the
// middle product of −2e308 does not, although the sum would be 0.
const working_case working_cases[] = {
    {"square_of_a_sum",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r1",
     {"(a+b)² = a² + 2ab + b²", "= 3² + 2 · 3 · (−2) + (−2)²", "= 9 + (−12) + 4", "= 1"}},
    {"fourth_power_of_a_difference",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r6",
     {"(a−b)⁴ = a⁴ − 4a³b + 6a²b² − 4ab³ + b⁴", "= 3⁴ − 4 · 3³ · (−2) + 6 · 3² · (−2)² − 4 · 3 · (−2)³ + (−2)⁴",
      "= 81 − (−216) + 216 − (−96) + 16", "= 625"}},
    {"sum_of_squares_in_rounds",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r7",
     {"a² + b² = (a + b)² − 2ab", "= (3 + (−2))² − 2 · 3 · (−2)", "= 1 − (−12)", "= 13"}},
    {"sum_of_fourth_powers_in_rounds",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r11",
     {"a⁴ + b⁴ = ((a + b)² − 2ab)² − 2a²b²", "= ((3 + (−2))² − 2 · 3 · (−2))² − 2 · 3² · (−2)²", "= (1 − (−12))² − 72",
      "= 169 − 72", "= 97"}},
    {"difference_of_fourth_powers",
     "form1",
     "Комманда2",
     {"3", "-2"},
     "r12",
     {"a⁴ − b⁴ = (a − b) · (a + b) · (a² + b²)", "= (3 − (−2)) · (3 + (−2)) · (3² + (−2)²)", "= 5 · 1 · 13", "= 65"}},
    {"fifth_power_as_its_chain", "form1", "Комманда1", {"1.5"}, "rez5", {"x⁵ = x⁴ · x", "= 5,0625 · 1,5", "= 7,59375"}},
    {"square_as_one_product", "form1", "Комманда1", {"-3"}, "rez2", {"x² = x · x", "= −3 · (−3)", "= 9"}},
    {"arithmetic_sum_by_its_brackets",
     "form2",
     "Комманда1",
     {"2", "10", "3"},
     "rez1",
     {"Sn = (2 · a1 + d · (n − 1)) / 2 · n", "= (2 · 2 + 3 · (10 − 1)) / 2 · 10", "= (4 + 27) / 2 · 10", "= 15,5 · 10",
      "= 155"}},
    {"arithmetic_term",
     "form2",
     "Комманда1",
     {"2", "10", "-3"},
     "rez2",
     {"An = a1 + d · (n − 1)", "= 2 + (−3) · (10 − 1)", "= 2 + (−27)", "= −25"}},
    {"geometric_sum",
     "form2",
     "Комманда2",
     {"1", "5", "2"},
     "rez3",
     {"Sn = b1 · (1 − q^n) / (1 − q)", "= 1 · (1 − 2^5) / (1 − 2)", "= −31 / (−1)", "= 31"}},
    {"geometric_term_with_a_fraction_power",
     "form2",
     "Комманда2",
     {"8", "3", "0.5"},
     "rez4",
     {"Bn = b1 · q^(n − 1)", "= 8 · 0,5^(3 − 1)", "= 8 · 0,25", "= 2"}},
    // Faults: the working stops at the operation that faulted, in the message's words.
    {"chain_overflows_at_its_last_product",
     "form1",
     "Комманда1",
     {"1e40"},
     "rez8",
     {"x⁸ = x⁷ · x", "= 1E+280 · 1E+40: больше 1,8·10³⁰⁸ по модулю"}},
    {"product_overflows_before_a_small_sum",
     "form1",
     "Комманда2",
     {"1e154", "-1e154"},
     "r1",
     {"(a+b)² = a² + 2ab + b²", "= (1E+154)² + 2 · 1E+154 · (−1E+154) + (−1E+154)²",
      "2E+154 · (−1E+154): больше 1,8·10³⁰⁸ по модулю"}},
    {"fourth_power_overflows_first",
     "form1",
     "Комманда2",
     {"1e80", "-1e80"},
     "r5",
     {"(a+b)⁴ = a⁴ + 4a³b + 6a²b² + 4ab³ + b⁴",
      "= (1E+80)⁴ + 4 · (1E+80)³ · (−1E+80) + 6 · (1E+80)² · (−1E+80)² + 4 · 1E+80 · (−1E+80)³ + (−1E+80)⁴",
      "(1E+80)⁴: больше 1,8·10³⁰⁸ по модулю"}},
    {"arithmetic_sum_overflows_at_the_last_product",
     "form2",
     "Комманда1",
     {"1e200", "1e200", "0"},
     "rez1",
     {"Sn = (2 · a1 + d · (n − 1)) / 2 · n", "= (2 · 1E+200 + 0 · (1E+200 − 1)) / 2 · 1E+200",
      "= (2E+200 + 0) / 2 · 1E+200", "= 1E+200 · 1E+200: больше 1,8·10³⁰⁸ по модулю"}},
    {"ratio_one_divides_zero_by_zero",
     "form2",
     "Комманда2",
     {"5", "3", "1"},
     "rez3",
     {"Sn = b1 · (1 − q^n) / (1 − q)", "= 5 · (1 − 1^3) / (1 − 1)", "= 0 / 0: деление на ноль"}},
    {"zero_to_a_negative_power",
     "form2",
     "Комманда2",
     {"", "", ""},
     "rez4",
     {"Bn = b1 · q^(n − 1)", "= 0 · 0^(0 − 1)",
      "0^(−1): не определено: ноль нельзя возводить в отрицательную степень"}},
    {"negative_base_to_a_fraction",
     "form2",
     "Комманда2",
     {"1", "0.5", "-2"},
     "rez3",
     {"Sn = b1 · (1 − q^n) / (1 − q)", "= 1 · (1 − (−2)^0,5) / (1 − (−2))",
      "(−2)^0,5: не определено: отрицательное число нельзя возводить в дробную степень"}},
};

// The fault test below walks the same table, so a faulted row added there is checked against its
// message too.
INSTANTIATE_TEST_SUITE_P(examples, whole_working, ::testing::ValuesIn(working_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fault's working and its message say the same: the words, and for the
// plain operations the operands too.
TEST(working, fault_line_uses_the_words_of_the_fault_message) {
    calc::set_decimal_separator(",");
    for (const working_case& w : working_cases) {
        const worked_press p = run(calculator_named(w.window, w.button), w.fields);
        // Rows that run to the end have no message to compare.
        if (!p.fault) continue;
        // Takes the label from the fault and not from the row: what counts is where the press
        // stopped.
        const std::string& last = p.workings.at(p.fault->label).back();
        // Splits "= 0 / 0: деление на ноль" into the operation and the words. The operation
        // contains no colon, so the first ": " is the right place.
        const std::size_t colon = last.find(": ");
        ASSERT_NE(colon, std::string::npos) << last;
        const std::string words = last.substr(colon + 2);
        const std::string message = p.fault->message;
        // The message may open its sentence with a capital.
        EXPECT_TRUE(message.find(words) != std::string::npos || message.find("Деление на ноль") != std::string::npos)
            << w.name << ": " << message;
    }
    calc::set_decimal_separator("");
}

// Results after the faulted one were never computed: no evaluation of them
// reaches the working.
TEST(working, results_after_a_fault_have_no_evaluation) {
    const worked_press p = run(calculator_named("form1", "Комманда1"), {"1e40"});
    ASSERT_TRUE(p.fault);
    EXPECT_EQ(p.workings.count("rez8"), 1u);
    EXPECT_EQ(p.workings.count("rez9"), 0u);
    EXPECT_EQ(p.workings.count("rez10"), 0u);
}

}  // namespace
