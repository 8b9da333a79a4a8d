// Clicks of each "Решить" on the offscreen platform, from the mouse press
// to the last result label holding its new caption; and the same click with
// the repaint that it asked for done, which is when the user sees them.

#include "calc/calc.h"
#include "model/layout.h"
#include "qt/form.h"
#include "qt/start_window.h"
#include "qt/tests/form_access.h"
#include "russian_numbers.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <clocale>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace kvamel::qt;
namespace calc = kvamel::calc;

QString text_of(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// One program's worth of windows, opened the way a user opens them.
struct program {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<start_window> start;

    program() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kvamel-bench-clicks";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        // QApplication takes the locale from the environment; the reports
        // between benchmarks need the C one.
        std::setlocale(LC_ALL, "C");
        start = std::make_unique<start_window>();
        start->show_window();
        QTest::mouseClick(start->named<QPushButton>("Комманда1"), Qt::LeftButton);
        QTest::mouseClick(start->named<QPushButton>("Комманда2"), Qt::LeftButton);
        QApplication::processEvents();
    }
    ~program() {
        start.reset();
        app.reset();
    }
};

program& the_program() {
    static program p;
    return p;
}

// The window of a layout, as the start window's buttons made it.
form* window_named(std::string_view name) {
    program& p = the_program();
    const kvamel::model::window_layout* layout = kvamel::model::find_layout(name);
    if (layout == &p.start->layout()) return p.start.get();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<form*>(w); f && &f->layout() == layout) return f;
    return nullptr;
}

struct click_case {
    const char* window;
    const char* button;
    std::vector<std::pair<const char*, std::string>> fields;
    std::vector<const char*> labels;  // every label the click writes
};

// Clears the labels, clicks once, and tells whether every label got a text.
bool writes_all(form& w, QPushButton& button, const click_case& c) {
    for (const char* label : c.labels) form_test_access::set_caption(w, label, QString());
    QTest::mouseClick(&button, Qt::LeftButton);
    for (const char* label : c.labels)
        if (w.caption(label).isEmpty()) return false;
    return true;
}

void run_clicks(benchmark::State& state, const click_case& c, bool paint) {
    const russian_numbers pinned;
    form* w = window_named(c.window);
    QPushButton* button = w ? w->named<QPushButton>(c.button) : nullptr;
    if (!button) {
        state.SkipWithError("window or button not found");
        return;
    }
    for (const auto& [field, text] : c.fields) w->named<QLineEdit>(field)->setText(text_of(text));
    if (!writes_all(*w, *button, c)) {
        state.SkipWithError("a result label got no text");
        return;
    }
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::mouseClick(button, Qt::LeftButton);
        if (paint) {
            QApplication::processEvents();  // the repaint of what changed
        } else {
            // Left undone, the repaints would pile up from click to click.
            state.PauseTiming();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

void click(benchmark::State& state, const click_case& c) { run_clicks(state, c, false); }

void click_and_paint(benchmark::State& state, const click_case& c) { run_clicks(state, c, true); }

const std::string million_digits = "0." + std::string(999'998, '3');

const click_case powers{"form1", "Комманда1", {{"s", "1.5"}}, {calc::powers_labels.begin(), calc::powers_labels.end()}};
const click_case powers_million{"form1", "Комманда1", {{"s", million_digits}}, powers.labels};
const click_case formulas{"form1",
                          "Комманда2",
                          {{"st1", "3.5"}, {"st2", "-1.25"}},
                          {calc::formulas_labels.begin(), calc::formulas_labels.end()}};
const click_case arithmetic{"form2",
                            "Комманда1",
                            {{"s", "1"}, {"s1", "1000000"}, {"s2", "1"}},
                            {calc::arithmetic_labels.begin(), calc::arithmetic_labels.end()}};
const click_case geometric{"form2",
                           "Комманда2",
                           {{"s4", "2"}, {"s5", "10"}, {"s6", "3"}},
                           {calc::geometric_labels.begin(), calc::geometric_labels.end()}};

BENCHMARK_CAPTURE(click, powers, powers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click, formulas, formulas)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click, arithmetic_progression, arithmetic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click, geometric_progression, geometric)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click, powers_of_a_million_character_field, powers_million)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click_and_paint, powers, powers)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click_and_paint, formulas, formulas)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click_and_paint, arithmetic_progression, arithmetic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(click_and_paint, geometric_progression, geometric)->Unit(benchmark::kMicrosecond);

// Reading a field holding a million characters, as a click does: the
// field's whole text as UTF-8, then its number.
void million_character_field(benchmark::State& state) {
    form* w = window_named("form1");
    auto* field = w ? w->named<QLineEdit>("s") : nullptr;
    if (!field) {
        state.SkipWithError("field not found");
        return;
    }
    field->setText(text_of(million_digits));
    for (auto _ : state) benchmark::DoNotOptimize(kvamel::calc::field_value(field->text().toStdString()));
    field->clear();
}
BENCHMARK(million_character_field)->Unit(benchmark::kMicrosecond);

}  // namespace
