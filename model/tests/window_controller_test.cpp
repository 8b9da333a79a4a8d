// A press from start to end through a fake front end: what the controller
// asks of it, what it tells it to draw, and the state it keeps between presses.

#include "model/window_controller.h"

#include "model/spoken.h"
#include "window_controller_probe.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace kvamel;
using namespace kvamel::model;

namespace kvamel::model {
// GoogleTest finds this by argument-dependent lookup when an assertion on a font fails, so it must
// stay in this namespace, outside the unnamed one below. A font of {12, true, 100} prints as "12
// px at 100 %".
void PrintTo(const font_choice& f, std::ostream* out) {
    *out << f.size << (f.pixels ? " px" : " pt") << " at " << f.stretch << " %";
}
}  // namespace kvamel::model

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a three-byte sign such as
// "−" counts once. The text must be well-formed UTF-8 for the count to mean characters.
std::size_t code_points(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A front end whose labels hold `room` characters at size 9 and normal
// width; smaller and narrower fonts hold proportionally more.
class fake_view : public window_view {
public:
    // What the user has typed, by field name. A name that a test leaves out reads as an empty
    // text.
    std::map<std::string, std::string> fields;
    double room = 40;
    bool condensed = true;

    std::map<std::string, result_view> shown;
    std::map<std::string, std::string> marks;
    std::vector<std::tuple<std::string, std::string, std::string>> messages;
    std::vector<std::string> clipboard;
    std::vector<std::pair<std::string, std::string>> notes;
    std::vector<std::string> read;
    std::vector<std::pair<std::string, std::string>> workings;  // title, text
    // Every measuring question, with the label it was asked of.
    std::vector<std::tuple<std::string, std::string, font_choice, double, double>> measured;
    std::vector<std::string> announced;

    std::string field_text(std::string_view field) override {
        read.emplace_back(field);
        return fields[std::string(field)];
    }
    bool result_fits(std::string_view label, std::string_view text, const font_choice& font, double wide,
                     double tall) override {
        measured.emplace_back(label, text, font, wide, tall);
        return double(code_points(text)) * font.size * font.stretch / 100 <= room * 9 / wide;
    }
    void show_result(std::string_view label, const result_view& result) override { shown[std::string(label)] = result; }
    void mark_field(std::string_view field, std::string_view note) override { marks[std::string(field)] = note; }
    void show_note(std::string_view field, std::string_view note) override { notes.emplace_back(field, note); }
    void show_message(std::string_view button, std::string_view title, std::string_view text) override {
        messages.emplace_back(button, title, text);
    }
    void put_on_clipboard(std::string_view text) override { clipboard.emplace_back(text); }
    bool draws_condensed() const override { return condensed; }
    void show_working(std::string_view title, std::string_view text) override { workings.emplace_back(title, text); }
    void announce(std::string_view text) override { announced.emplace_back(text); }
};

class window_controller_test : public ::testing::Test {
protected:
    // The separator is set through a free function and not on a controller, so it would outlast
    // the test; TearDown puts it back. The expected texts below are written with a point.
    void SetUp() override { calc::set_decimal_separator("."); }
    void TearDown() override { calc::set_decimal_separator({}); }

    // Declared before the controllers because they take it when they are constructed, and
    // destroyed after them. Both draw into this one view, and both windows have labels such as
    // rez3 and rez4, so pressing both in one test would mix their entries in `shown`.
    fake_view view;
    window_controller powers{powers_layout(), view};
    window_controller progressions{progressions_layout(), view};
};

TEST_F(window_controller_test, a_press_reads_its_fields_once_and_shows_every_result_whole) {
    view.fields = {{"s", "1.5"}, {"st1", "7"}};
    powers.press("Комманда1");
    EXPECT_EQ(view.read, std::vector<std::string>{"s"});
    EXPECT_EQ(view.shown.at("rez2").shown, "2.25");
    EXPECT_EQ(view.shown.at("rez10").shown, "57.6650390625");
    EXPECT_EQ(view.shown.at("rez10").font, powers.window_font());
    EXPECT_EQ(view.shown.at("rez2").tooltip, "2.25");
    EXPECT_EQ(view.shown.at("rez2").name, "2.25");
    EXPECT_EQ(view.shown.at("rez2").description, "x в квадрате (Степень)");
    EXPECT_FALSE(view.shown.at("rez2").stale);
    EXPECT_EQ(view.shown.count("r1"), 0u) << "the other frame's results are not touched";
    EXPECT_EQ(view.marks.at("s"), "") << "a field read whole is unmarked";
    EXPECT_TRUE(view.notes.empty()) << "no note shown for a field read whole";
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(window_controller_test, a_fault_after_a_field_read_in_part_reads_each_field_once_and_says_it_whole) {
    view.fields = {{"s4", "5"}, {"s5", "3"}, {"s6", "1/2"}};
    progressions.press("Комманда2");
    EXPECT_EQ(view.read, (std::vector<std::string>{"s4", "s5", "s6"}));
    EXPECT_EQ(view.marks.at("s6"), reading_note("1/2"));
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(std::get<2>(view.messages[0]),
              "Не удалось вычислить «Sn (Геометрическая прогрессия)». Деление на ноль: при q = 1 знаменатель формулы "
              "суммы Sₙ = b₁(1 − qⁿ) / (1 − q) равен нулю. При q = 1 все члены равны b₁, и сумму находят по формуле "
              "Sₙ = n · b₁. Поле «Введите Q» прочитано как 1.\n\n"
              "Этот и следующие результаты не пересчитаны и показывают прежние значения.");
}

TEST_F(window_controller_test, a_fault_leaves_later_results_over_and_reports_once) {
    view.fields = {{"s", "2"}};
    powers.press("Комманда1");
    view.fields = {{"s", "1e40"}};
    powers.press("Комманда1");

    EXPECT_NE(powers.result_text("rez7"), "256");
    EXPECT_FALSE(powers.is_stale("rez7"));
    for (const char* label : {"rez8", "rez9", "rez10"}) {
        EXPECT_TRUE(powers.is_stale(label)) << label;
        const result_view& r = view.shown.at(label);
        EXPECT_TRUE(r.stale) << label;
        EXPECT_EQ(r.shown, powers.result_text(label)) << "the earlier text stays: " << label;
        EXPECT_EQ(r.tooltip, powers.result_text(label) + "\n" + std::string(stale_note));
        EXPECT_EQ(r.description, spoken_result_name(powers_layout(), label) + ", не пересчитано");
    }
    EXPECT_EQ(powers.result_text("rez8"), "256");
    ASSERT_EQ(view.messages.size(), 1u);
    const auto& [button, title, text] = view.messages.front();
    EXPECT_EQ(button, "Комманда1");
    EXPECT_EQ(title, message_title);
    EXPECT_NE(text.find(result_name(powers_layout(), "rez8")), std::string::npos) << text;

    // Computed again, a result is current again.
    view.fields = {{"s", "3"}};
    powers.press("Комманда1");
    EXPECT_FALSE(powers.is_stale("rez8"));
    EXPECT_EQ(view.shown.at("rez8").tooltip, "6561");
}

// A ratio of 1 makes the first result 0 / 0, so the fault comes before anything is written. To be
// stale a label needs an earlier text, and here neither has one.
TEST_F(window_controller_test, a_fault_before_any_result_leaves_nothing_stale_that_was_never_shown) {
    view.fields = {{"s4", "1"}, {"s5", "5"}, {"s6", "1"}};
    progressions.press("Комманда2");
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(progressions.result_text("rez3"), "");
    EXPECT_FALSE(progressions.is_stale("rez3")) << "an empty label has nothing left over";
    // at() shows that a label with no text is still drawn after a faulted press.
    EXPECT_FALSE(view.shown.at("rez4").stale);
}

// Fields take a full stop as the decimal point, so "1,5" is read up to the comma as 1, and its
// square is 1.
TEST_F(window_controller_test, a_field_read_in_part_is_marked_until_it_is_edited) {
    view.fields = {{"s", "1,5"}};
    powers.press("Комманда1");
    const std::string note = reading_note("1,5");
    // Without this the comparisons below could pass with both sides empty.
    ASSERT_FALSE(note.empty());
    EXPECT_EQ(view.marks.at("s"), note);
    EXPECT_EQ(powers.field_note("s"), note);
    EXPECT_EQ(view.shown.at("rez2").shown, "1");

    powers.field_edited("s");
    EXPECT_EQ(view.marks.at("s"), "");
    EXPECT_EQ(powers.field_note("s"), "");

    // Edited again without a mark: nothing to take away.
    view.marks.clear();
    // The map was just cleared, so any call of mark_field, even with an empty note, would leave an
    // entry.
    powers.field_edited("s");
    EXPECT_TRUE(view.marks.empty());
}

// The field s is read whole and passed over; s1 and s2 are both read in part, but one note pops
// up, for the earlier of the two.
TEST_F(window_controller_test, the_first_field_read_in_part_in_tab_order_shows_its_note_at_once) {
    view.fields = {{"s", "1"}, {"s1", "1 000"}, {"s2", "2,5"}};
    progressions.press("Комманда1");
    ASSERT_EQ(view.notes.size(), 1u);
    EXPECT_EQ(view.notes[0].first, "s1");
    EXPECT_EQ(view.notes[0].second, reading_note("1 000"));
    EXPECT_EQ(view.marks.at("s2"), reading_note("2,5")) << "the others keep their marks";

    // The other frame's marks play no part.
    view.notes.clear();
    // s1 and s2 still hold texts that read in part, so a note here would have to come from the
    // frame that was not pressed.
    view.fields["s4"] = "1";
    view.fields["s5"] = "2";
    view.fields["s6"] = "3";
    progressions.press("Комманда2");
    EXPECT_TRUE(view.notes.empty());
}

// At room 6, "5.0625" has exactly the six characters that fit and keeps the window font. x⁵ is
// 7.59375, seven characters, so the longer results from there on must take a smaller one.
TEST_F(window_controller_test, long_results_share_one_smaller_font_and_the_rest_keep_the_window_font) {
    view.room = 6;
    view.fields = {{"s", "1.5"}};
    powers.press("Комманда1");
    const font_choice base = powers.window_font();
    const result_view& short_one = view.shown.at("rez4");
    EXPECT_EQ(short_one.font, base);
    EXPECT_EQ(short_one.shown, "5.0625");

    std::vector<font_choice> smaller;
    for (const char* label : calc::powers_labels) {
        const result_view& r = view.shown.at(label);
        // The whole text decides, not the one drawn, because the drawn one may already be rounded.
        if (code_points(powers.result_text(label)) > 6) {
            EXPECT_TRUE(smaller_than(r.font, base)) << label;
            smaller.push_back(r.font);
        }
        // Whole where it fits, else rounded and marked; the tooltip stays whole.
        EXPECT_TRUE(r.shown == powers.result_text(label) || r.shown.rfind(std::string(approx), 0) == 0)
            << label << ": " << r.shown;
        EXPECT_EQ(r.tooltip, powers.result_text(label));
        EXPECT_TRUE(view.result_fits(label, r.shown, r.font, 1, 1)) << label << ": " << r.shown;
    }
    // Guards the loop below, which would pass without checking anything if no label had shrunk.
    ASSERT_FALSE(smaller.empty());
    for (const font_choice& f : smaller) EXPECT_EQ(f, smaller.front()) << "one font for the column";
}

TEST_F(window_controller_test, a_platform_without_condensed_faces_gets_normal_width_only) {
    // Condensed, every result would fit at the window's size; at normal width
    // the longest need a smaller size, at which they still show whole.
    view.condensed = false;
    view.room = 10;
    view.fields = {{"s", "1.5"}};
    powers.press("Комманда1");
    for (const char* label : calc::powers_labels) {
        const result_view& r = view.shown.at(label);
        EXPECT_EQ(r.font.stretch, 100) << label;
        EXPECT_EQ(r.shown, powers.result_text(label)) << label;
    }
    EXPECT_TRUE(smaller_than(view.shown.at("rez10").font, powers.window_font()));
}

// No press follows the font change, so the entries in `shown` come from set_window_font alone. The
// count covers all labels of the window, also those of the button that was never pressed.
TEST_F(window_controller_test, a_new_window_font_fits_every_result_again) {
    view.fields = {{"s", "1.7"}};
    powers.press("Комманда1");
    view.shown.clear();
    powers.set_window_font({12, true, 100});
    EXPECT_EQ(view.shown.size(), powers_layout().results.size());
    EXPECT_EQ(view.shown.at("rez2").font, (font_choice{12, true, 100}));
}

// Labels of one box size stand for one another; a question comes again only
// after the window font changes.
TEST_F(window_controller_test, each_measuring_question_is_asked_once_until_the_font_changes) {
    const auto asked_once = [&] {
        std::set<std::tuple<int, int, std::string, double, bool, int, double, double>> seen;
        for (const auto& [label, text, font, wide, tall] : view.measured) {
            const control* box = find_control(powers_layout(), label);
            EXPECT_TRUE(
                seen.emplace(box->width, box->height, text, font.size, font.pixels, font.stretch, wide, tall).second)
                << label << " asked again: " << text;
        }
    };
    view.fields = {{"st1", "7"}, {"st2", "7"}};
    powers.press("Комманда2");
    asked_once();
    // Where every text fits at once, one question for each different text.
    std::set<std::string> texts;
    for (const char* label : calc::formulas_labels) texts.insert(powers.result_text(label));
    EXPECT_EQ(view.measured.size(), texts.size());

    view.room = 4;
    view.fields = {{"s", "1.7"}};
    powers.press("Комманда1");
    asked_once();
    const std::size_t first = view.measured.size();
    powers.press("Комманда1");
    EXPECT_EQ(view.measured.size(), first) << "the same texts are not measured again";

    powers.set_window_font({10});
    EXPECT_GT(view.measured.size(), first) << "a new font is measured anew";
}

// The same font choice may stand for another face (a family changed under
// it): the answers before it are not trusted.
TEST_F(window_controller_test, a_window_font_set_again_is_measured_anew) {
    view.fields = {{"s", "1.7"}};
    powers.press("Комманда1");
    EXPECT_EQ(view.shown.at("rez10").shown, powers.result_text("rez10"));
    view.room = 4;
    powers.set_window_font(powers.window_font());
    EXPECT_NE(view.shown.at("rez10").shown, powers.result_text("rez10"));
}

TEST_F(window_controller_test, results_that_may_not_shrink_keep_the_window_font_and_are_rounded) {
    view.room = 6;
    view.fields = {{"s", "1.5"}};
    powers.set_window_font({16, true, 100}, false);
    powers.press("Комманда1");
    for (const char* label : calc::powers_labels) {
        const result_view& r = view.shown.at(label);
        EXPECT_EQ(r.font, (font_choice{16, true, 100})) << label;
        EXPECT_TRUE(view.result_fits(label, r.shown, r.font, 1, 1)) << label << ": " << r.shown;
        EXPECT_EQ(r.tooltip, powers.result_text(label));
    }
    EXPECT_EQ(view.shown.at("rez10").shown, std::string(approx) + "58");
    EXPECT_EQ(view.shown.at("rez10").name, powers.result_text("rez10")) << "a screen reader hears it whole";
}

// Before a press the clipboard must stay untouched; an empty text put there would wipe what the
// user had copied.
TEST_F(window_controller_test, copies_give_whole_texts_and_nothing_before_a_result_exists) {
    powers.copy_result("rez2");
    powers.copy_results_of("Комманда1");
    EXPECT_TRUE(view.clipboard.empty());
    EXPECT_FALSE(powers.view_of("rez2").copyable);

    // Room for three characters forces 1.331 to be rounded on its label, so the copy can match
    // result_text only if it is not taken from what is drawn.
    view.room = 3;
    view.fields = {{"s", "1.1"}};
    powers.press("Комманда1");
    powers.copy_result("rez3");
    // Takes a field's name as well as a button's: both lead to the calculator they belong to.
    powers.copy_results_of("s");
    ASSERT_EQ(view.clipboard.size(), 2u);
    EXPECT_EQ(view.clipboard[0], powers.result_text("rez3"));
    EXPECT_EQ(view.clipboard[1], results_as_text(powers_layout(), *calculator_for(powers_layout(), "Комманда1"),
                                                 [&](std::string_view l) { return powers.result_text(l); }));
    EXPECT_EQ(view.clipboard[1].substr(0, view.clipboard[1].find('\n')), "x2 = " + powers.result_text("rez2"));
    EXPECT_TRUE(powers.view_of("rez2").copyable);
}

// The lookup of the calculator has to come before any read, since the view must see no call at
// all. One press comes from a window that does not calculate, the other names something in the
// powers window that is not a calculator's button.
TEST_F(window_controller_test, a_button_of_no_calculator_reads_nothing_and_shows_nothing) {
    window_controller start{start_layout(), view};
    start.press("Комманда1");
    powers.press("Метка16");
    EXPECT_TRUE(view.read.empty());
    EXPECT_TRUE(view.shown.empty());
    EXPECT_TRUE(view.messages.empty());
}

}  // namespace

namespace {

// Ends each line with a newline, the last one too, as the working window's text does. No lines
// give an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

TEST_F(window_controller_test, a_result_has_the_working_of_the_press_that_computed_it) {
    view.fields = {{"st1", "3"}, {"st2", "-2"}};
    powers.press("Комманда2");
    const std::vector<std::string> r1 = powers.working("r1");
    ASSERT_FALSE(r1.empty());
    EXPECT_EQ(r1.back(), "= " + powers.result_text("r1"));
    EXPECT_TRUE(view.shown.at("r1").has_working);

    // Another press with other texts gives the other working, not the first.
    view.fields = {{"st1", "4"}, {"st2", "1"}};
    powers.press("Комманда2");
    EXPECT_EQ(powers.working("r1").back(), "= 25");
    EXPECT_NE(powers.working("r1"), r1);

    powers.show_working("r1");
    ASSERT_EQ(view.workings.size(), 1u);
    EXPECT_EQ(view.workings.back().first, working_title);
    // Titled by the result's name as a pupil writes it; the marks are where a line may break.
    EXPECT_EQ(plain_working(view.workings.back().second), "(a + b)²\n" + joined(powers.working("r1")));
    EXPECT_NE(view.workings.back().second.find(break_after_operator), std::string::npos);
}

TEST_F(window_controller_test, a_fault_ends_the_faulted_working_and_leaves_later_results_without_one) {
    view.fields = {{"s", "2"}};
    powers.press("Комманда1");
    ASSERT_FALSE(powers.working("rez9").empty());
    view.fields = {{"s", "1e40"}};
    powers.press("Комманда1");

    EXPECT_EQ(powers.working("rez7").back(), "= 1 · 10²⁸⁰");
    const std::vector<std::string> faulted = powers.working("rez8");
    ASSERT_FALSE(faulted.empty());
    EXPECT_EQ(faulted.back(),
              "= (1 · 10²⁸⁰) · (1 · 10⁴⁰): " + fault_words(calc::fault_kind::overflow, calc::operation::multiply));
    EXPECT_TRUE(view.shown.at("rez8").has_working);
    for (const char* label : {"rez9", "rez10"}) {
        EXPECT_TRUE(powers.working(label).empty()) << label << ": the earlier working is not this text's";
        EXPECT_FALSE(view.shown.at(label).has_working) << label;
    }
    powers.show_working("rez9");
    EXPECT_EQ(view.workings.back().second, "x⁹\n" + std::string(no_working_left_over) + "\n");
}

TEST_F(window_controller_test, results_after_a_fault_on_the_first_press_say_where_it_stopped) {
    view.fields = {{"s", "1e40"}};
    powers.press("Комманда1");
    for (const char* label : {"rez9", "rez10"}) {
        powers.show_working(label);
        EXPECT_EQ(view.workings.back().second.find(no_working_yet), std::string::npos) << label;
        EXPECT_NE(view.workings.back().second.find(std::string(no_working_stopped) + "x⁸»."), std::string::npos)
            << view.workings.back().second;
    }
    // Computed again, the result has its working; written from outside, none and no word of a fault.
    view.fields = {{"s", "2"}};
    powers.press("Комманда1");
    EXPECT_FALSE(powers.working("rez9").empty());
    window_controller_probe::write(powers, "rez10", "7");
    powers.show_working("rez10");
    EXPECT_EQ(view.workings.back().second, "x¹⁰\n" + std::string(no_working_yet) + "\n");
}

TEST_F(window_controller_test, the_working_shortcut_shows_every_result_of_the_frame_in_use) {
    progressions.show_working_of("s4");
    ASSERT_EQ(view.workings.size(), 1u);
    EXPECT_EQ(view.workings.back().second,
              "Sₙ\n" + std::string(no_working_yet) + "\n\n" + "bₙ\n" + std::string(no_working_yet) + "\n");

    view.fields = {{"s4", "1"}, {"s5", "5"}, {"s6", "2"}, {"s", "1"}};
    progressions.press("Комманда2");
    progressions.show_working_of("Комманда2");
    EXPECT_EQ(plain_working(view.workings.back().second),
              "Sₙ\n" + joined(progressions.working("rez3")) + "\n" + "bₙ\n" + joined(progressions.working("rez4")));
    EXPECT_TRUE(progressions.working("rez1").empty()) << "the other frame was not pressed";
}

TEST_F(window_controller_test, the_working_laid_out_ahead_is_the_one_the_shortcut_shows) {
    view.fields = {{"s4", "1"}, {"s5", "5"}, {"s6", "2"}, {"s", "1"}};
    progressions.press("Комманда2");
    for (const char* control : {"Комманда2", "s4", "Комманда1", "s"}) {
        const std::string ahead = progressions.working_text_of(control);
        progressions.show_working_of(control);
        EXPECT_EQ(ahead, view.workings.back().second) << control;
    }
    EXPECT_NE(progressions.working_text_of("Комманда2"), progressions.working_text_of("Комманда1"));
    const std::size_t shown = view.workings.size();
    EXPECT_EQ(progressions.working_text_of("нет_такого"), "") << "a name of no control";
    EXPECT_EQ(view.workings.size(), shown) << "asking shows nothing";
}

TEST_F(window_controller_test, a_text_written_from_outside_has_no_working) {
    view.fields = {{"s", "2"}};
    powers.press("Комманда1");
    window_controller_probe::write(powers, "rez2", "5");
    EXPECT_TRUE(powers.working("rez2").empty());
    EXPECT_FALSE(view.shown.at("rez2").has_working);
    EXPECT_FALSE(powers.working("rez3").empty());
}

TEST_F(window_controller_test, a_results_menu_offers_what_it_can_do_now_with_each_shortcut) {
    const auto texts = [](const std::vector<menu_item>& menu) {
        std::vector<std::pair<std::string_view, std::string_view>> shown;
        for (const menu_item& item : menu) shown.emplace_back(item.text, item.shortcut);
        return shown;
    };
    const std::vector<std::pair<std::string_view, std::string_view>> expected{
        {copy_command, ""},
        {copy_all_command, copy_all_shortcut.text},
        {working_command, working_shortcut.text},
    };
    const std::vector<menu_item> before = result_menu(powers.view_of("rez2"));
    EXPECT_EQ(texts(before), expected);
    EXPECT_FALSE(before[0].enabled) << "nothing to copy yet";
    EXPECT_TRUE(before[1].enabled);
    EXPECT_FALSE(before[2].enabled) << "no working yet";
    EXPECT_TRUE(before[2].separated);

    view.fields = {{"s", "2"}};
    powers.press("Комманда1");
    const std::vector<menu_item> after = result_menu(powers.view_of("rez2"));
    EXPECT_EQ(texts(after), expected);
    EXPECT_TRUE(after[0].enabled);
    EXPECT_TRUE(after[2].enabled);
    EXPECT_EQ(after[2].command, result_command::show_working);

    window_controller_probe::write(powers, "rez2", "5");
    EXPECT_FALSE(result_menu(powers.view_of("rez2"))[2].enabled) << "a text from outside has no working";
}

TEST_F(window_controller_test, a_menu_says_its_items_shortcuts_on_a_desktop_only) {
    const auto rows = [](const std::vector<menu_item>& menu) {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const menu_item& item : menu) shown.emplace_back(item.text, item.shortcut);
        return shown;
    };
    using rows_t = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(rows(progressions.menu_of("rez3")), (rows_t{{"Копировать", ""},
                                                          {"Копировать все результаты", "Ctrl+Shift+C"},
                                                          {"Показать решение", "Ctrl+Shift+H"}}));
    EXPECT_EQ(rows(progressions.menu_of("rez3", menu_screen::touch)),
              (rows_t{{"Копировать", ""}, {"Копировать все результаты", ""}, {"Показать решение", ""}}));
    EXPECT_TRUE(progressions.menu_of("s4").empty()) << "a field has no result menu";

    view.fields = {{"s4", "1"}, {"s5", "3"}, {"s6", "2"}};
    progressions.press("Комманда2");
    for (const menu_screen screen : {menu_screen::desktop, menu_screen::touch}) {
        const std::vector<menu_item> menu = progressions.menu_of("rez3", screen);
        ASSERT_EQ(menu.size(), 3u);
        EXPECT_TRUE(menu[0].enabled && menu[1].enabled && menu[2].enabled);
    }
    EXPECT_FALSE(progressions.menu_of("rez1")[0].enabled) << "the other frame has nothing to copy";
}

TEST_F(window_controller_test, a_chosen_item_does_its_command_for_its_label) {
    view.fields = {{"s4", "1"}, {"s5", "3"}, {"s6", "2"}};
    progressions.press("Комманда2");
    progressions.choose("rez4", result_command::copy);
    progressions.choose("rez4", result_command::copy_all);
    EXPECT_EQ(view.clipboard, (std::vector<std::string>{"4", "Sn = 7\nBn = 4\n"}));
    progressions.choose("rez4", result_command::show_working);
    ASSERT_EQ(view.workings.size(), 1u);
    EXPECT_EQ(view.workings.back().second, progressions.working_text("rez4"));
}

struct key_case {
    const char* name;
    key_press key;
    const char* focused;
    bool taken;
    std::size_t copies, workings;
};

class key_test : public window_controller_test, public ::testing::WithParamInterface<key_case> {};

TEST_P(key_test, the_shortcuts_go_to_the_frame_in_use) {
    view.fields = {{"s4", "1"}, {"s5", "3"}, {"s6", "2"}};
    progressions.press("Комманда2");
    const key_case& c = GetParam();
    EXPECT_EQ(progressions.key(c.key, c.focused), c.taken);
    ASSERT_EQ(view.clipboard.size(), c.copies);
    ASSERT_EQ(view.workings.size(), c.workings);
    if (c.copies) {
        EXPECT_EQ(view.clipboard.back(), "Sn = 7\nBn = 4\n");
    }
    if (c.workings) {
        EXPECT_EQ(view.workings.back().second.substr(0, 4), "Sₙ");
    }
}

const key_case key_cases[] = {
    {"ctrl_shift_c_copies_the_frames_results", {'C', true, true, false}, "s5", true, 1, 0},
    {"ctrl_shift_h_shows_the_frames_workings", {'H', true, true, false}, "Комманда2", true, 0, 1},
    {"ctrl_c_is_the_fields_own", {'C', true, false, false}, "s5", false, 0, 0},
    {"shift_c_is_a_letter", {'C', false, true, false}, "s5", false, 0, 0},
    {"with_alt_it_is_another_key", {'C', true, true, true}, "s5", false, 0, 0},
    {"another_letter_does_nothing", {'X', true, true, false}, "s5", false, 0, 0},
    {"outside_a_frame_it_is_taken_and_does_nothing", {'C', true, true, false}, "Метка16", true, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(keys, key_test, ::testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(shown_note, goes_at_the_next_key_click_or_tap) {
    EXPECT_TRUE(note_goes_at(user_act::key));
    EXPECT_TRUE(note_goes_at(user_act::click));
    EXPECT_TRUE(note_goes_at(user_act::tap));
}

// What one press tells screen readers, once, when it ends.
TEST_F(window_controller_test, a_press_says_each_result_by_its_spoken_name_once) {
    view.fields = {{"s", "2"}};
    powers.press("Комманда1");
    ASSERT_EQ(view.announced.size(), 1u);
    EXPECT_EQ(view.announced[0], "x в квадрате (Степень): 4\n"
                                 "x в кубе (Степень): 8\n"
                                 "x в степени 4 (Степень): 16\n"
                                 "x в степени 5 (Степень): 32\n"
                                 "x в степени 6 (Степень): 64\n"
                                 "x в степени 7 (Степень): 128\n"
                                 "x в степени 8 (Степень): 256\n"
                                 "x в степени 9 (Степень): 512\n"
                                 "x в степени 10 (Степень): 1024");

    view.fields = {{"st1", "1"}, {"st2", "1"}};
    powers.press("Комманда2");
    ASSERT_EQ(view.announced.size(), 2u);
    EXPECT_TRUE(view.announced[1].starts_with("a плюс b, всё в квадрате (Основные формулы): 4\n"
                                              "a минус b, всё в квадрате (Основные формулы): 0\n"))
        << view.announced[1];
    EXPECT_TRUE(view.announced[1].ends_with("\na в степени 4 минус b в степени 4 (Основные формулы): 0"))
        << view.announced[1];
    EXPECT_EQ(view.announced[1].find("(Степень)"), std::string::npos) << "the other frame is not said";
}

TEST_F(window_controller_test, a_press_says_the_note_shown_before_its_results) {
    view.fields = {{"s", "1,5"}, {"s1", "5"}, {"s2", "2"}};
    progressions.press("Комманда1");
    ASSERT_EQ(view.announced.size(), 1u);
    EXPECT_EQ(view.announced[0], "Прочитано как 1. Дробную часть отделяйте точкой: 1.5\n"
                                 "Sn (Арифметическая прогрессия): 25\n"
                                 "An (Арифметическая прогрессия): 9");
}

TEST_F(window_controller_test, a_fault_is_said_by_its_message_alone) {
    view.fields = {{"s", "1e40"}};
    powers.press("Комманда1");
    ASSERT_EQ(view.messages.size(), 1u);
    ASSERT_EQ(view.announced.size(), 1u);
    EXPECT_EQ(view.announced[0], std::get<2>(view.messages[0]));
    EXPECT_EQ(view.announced[0].find("(Степень): "), std::string::npos) << "no result is said beside it";

    // Said again when the same fault comes again.
    powers.press("Комманда1");
    EXPECT_EQ(view.announced.size(), 2u);
}

TEST_F(window_controller_test, nothing_is_said_outside_a_press) {
    powers.press("Метка1");
    window_controller_probe::write(powers, "rez2", "4");
    powers.refit();
    EXPECT_TRUE(view.announced.empty());
}
