// What screen readers are told: every caption's and every result's name in
// words, as every front end hands them over.

#include "model/layout.h"
#include "model/spoken.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using namespace kvamel::model;

namespace {

struct spoken_case {
    const char* window;
    const char* label;    // a result label
    const char* caption;  // its caption label, said so
    const char* name;     // the result, said so
};

const spoken_case every_result[] = {
    {"form1", "rez2", "x в квадрате", "x в квадрате (Степень)"},
    {"form1", "rez3", "x в кубе", "x в кубе (Степень)"},
    {"form1", "rez4", "x в степени 4", "x в степени 4 (Степень)"},
    {"form1", "rez5", "x в степени 5", "x в степени 5 (Степень)"},
    {"form1", "rez6", "x в степени 6", "x в степени 6 (Степень)"},
    {"form1", "rez7", "x в степени 7", "x в степени 7 (Степень)"},
    {"form1", "rez8", "x в степени 8", "x в степени 8 (Степень)"},
    {"form1", "rez9", "x в степени 9", "x в степени 9 (Степень)"},
    {"form1", "rez10", "x в степени 10", "x в степени 10 (Степень)"},
    {"form1", "r1", "a плюс b, всё в квадрате", "a плюс b, всё в квадрате (Основные формулы)"},
    {"form1", "r2", "a минус b, всё в квадрате", "a минус b, всё в квадрате (Основные формулы)"},
    {"form1", "r3", "a плюс b, всё в кубе", "a плюс b, всё в кубе (Основные формулы)"},
    {"form1", "r4", "a минус b, всё в кубе", "a минус b, всё в кубе (Основные формулы)"},
    {"form1", "r5", "a плюс b, всё в степени 4", "a плюс b, всё в степени 4 (Основные формулы)"},
    {"form1", "r6", "a минус b, всё в степени 4", "a минус b, всё в степени 4 (Основные формулы)"},
    {"form1", "r7", "a в квадрате плюс b в квадрате", "a в квадрате плюс b в квадрате (Основные формулы)"},
    {"form1", "r8", "a в квадрате минус b в квадрате", "a в квадрате минус b в квадрате (Основные формулы)"},
    {"form1", "r9", "a в кубе плюс b в кубе", "a в кубе плюс b в кубе (Основные формулы)"},
    {"form1", "r10", "a в кубе минус b в кубе", "a в кубе минус b в кубе (Основные формулы)"},
    {"form1", "r11", "a в степени 4 плюс b в степени 4", "a в степени 4 плюс b в степени 4 (Основные формулы)"},
    {"form1", "r12", "a в степени 4 минус b в степени 4", "a в степени 4 минус b в степени 4 (Основные формулы)"},
    // Nothing to put in words: said as written.
    {"form2", "rez1", "Sn", "Sn (Арифметическая прогрессия)"},
    {"form2", "rez2", "An", "An (Арифметическая прогрессия)"},
    {"form2", "rez3", "Sn", "Sn (Геометрическая прогрессия)"},
    {"form2", "rez4", "Bn", "Bn (Геометрическая прогрессия)"},
};

void PrintTo(const spoken_case& c, std::ostream* out) { *out << c.window << "." << c.label; }

class spoken_names : public ::testing::TestWithParam<spoken_case> {};

TEST_P(spoken_names, a_result_and_its_caption_are_said_in_words) {
    const spoken_case& c = GetParam();
    const window_layout& layout = *find_layout(c.window);
    const result* r = nullptr;
    for (const result& each : layout.results)
        if (std::string(each.label) == c.label) r = &each;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(spoken_caption(layout, r->named_by), c.caption);
    EXPECT_EQ(spoken_result_name(layout, c.label), c.name);
}

INSTANTIATE_TEST_SUITE_P(every_result, spoken_names, ::testing::ValuesIn(every_result),
                         [](const auto& info) { return std::string(info.param.window) + "_" + info.param.label; });

TEST(spoken_names, the_table_holds_every_result_of_every_window) {
    std::set<std::string> listed;
    for (const spoken_case& c : every_result) listed.insert(std::string(c.window) + "/" + c.label);
    for (const window_layout* layout : layouts())
        for (const result& r : layout->results)
            EXPECT_EQ(listed.count(std::string(layout->name) + "/" + r.label), 1u) << layout->name << " " << r.label;
}

TEST(spoken_names, other_captions_are_said_as_they_read_trimmed) {
    EXPECT_EQ(spoken_caption(powers_layout(), "Метка1"), "Введите число");
    EXPECT_EQ(spoken_caption(progressions_layout(), "Метка1"), "Введите  A1");
    EXPECT_EQ(spoken_caption(start_layout(), "Метка1"),
              "Данная программа предназначена для решения элементарных математических примеров.");
}

struct formula_case {
    const char* written;
    const char* said;
};

void PrintTo(const formula_case& c, std::ostream* out) { *out << c.written; }

class spoken_formulas : public ::testing::TestWithParam<formula_case> {};

TEST_P(spoken_formulas, a_formula_is_said_in_words) { EXPECT_EQ(spoken_formula(GetParam().written), GetParam().said); }

INSTANTIATE_TEST_SUITE_P(book_notation, spoken_formulas,
                         ::testing::Values(formula_case{"(a − b)³", "a минус b, всё в кубе"},
                                           formula_case{"a² + b²", "a в квадрате плюс b в квадрате"},
                                           formula_case{"x¹⁰", "x в степени 10"}, formula_case{"x²", "x в квадрате"},
                                           formula_case{"Sₙ", "Sn"}));

TEST(spoken_names, a_result_in_what_a_press_says) {
    EXPECT_EQ(spoken_result(powers_layout(), "rez3", "3,375"), "x в кубе (Степень): 3,375");
    EXPECT_EQ(spoken_result(powers_layout(), "r1", "4"), "a плюс b, всё в квадрате (Основные формулы): 4");
}

}  // namespace
