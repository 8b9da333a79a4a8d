// One calculation in each calculator window, and one fault with its message
// box; run under valgrind's memcheck by ctest.

#include "windows.h"

#include <clocale>

using namespace kvamel;
using namespace kvamel::tests;

// Fills and presses four calculators in turn under ru_RU, comparing every result caption after
// each press with a model fed by the calculation library. The windows stay open throughout, so
// results of earlier presses must survive later ones, including the last, which faults.
class memcheck_clicks : public QObject {
    Q_OBJECT

private slots:
    void one_calculation_per_window();
};

void memcheck_clicks::one_calculation_per_window() {
    QVERIFY2(std::setlocale(LC_ALL, "ru_RU.UTF-8"), "ru_RU.UTF-8 is not installed");
    desktop d;
    caption_model model;
    struct click {
        std::size_t which;
        std::vector<const char*> texts;
        bool fault;
    };
    const click clicks[] = {
        {0, {"1.1"}, false},
        {1, {"-2", "3"}, false},
        {2, {"1", "5", "2"}, false},
        {3, {"5", "3", "1"}, true},
    };
    for (const click& c : clicks) {
        const calculator& calc = calculators()[c.which];
        for (std::size_t i = 0; i < calc.fields.size(); ++i)
            desktop::paste(desktop::field(calc.window, calc.fields[i]), QString::fromUtf8(c.texts[i]));
        QCOMPARE(press(c.which, model).fault, c.fault);
        const QString wrong = model.mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    // 1.1 to the fourth power is 1.4641, written here with the decimal comma of ru_RU.
    QCOMPARE(desktop::label("form1", "rez4")->caption(), QStringLiteral("1,4641"));
    // Five terms from 1 in steps of 2: 1 + 3 + 5 + 7 + 9 = 25.
    QCOMPARE(desktop::label("form2", "rez1")->caption(), QStringLiteral("25"));
}

QTEST_MAIN(memcheck_clicks)
#include "memcheck_clicks.moc"
