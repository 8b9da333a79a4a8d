// The windows under C, en_US, ru_RU and de_DE: result captions use the
// locale's decimal separator, fields are read with a full stop in each.

#include "windows.h"

#include <clocale>

using namespace kvamel;
using namespace kvamel::tests;

// Runs the same four presses under each locale and checks chosen captions against literal values,
// then all captions against the library's results. One desktop serves all rows: it is built before
// the first and dropped after the last, so the windows live through each change of locale.
class window_locales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { desktop_ = std::make_unique<desktop>(); }
    void cleanupTestCase() { desktop_.reset(); }

    void captions_follow_the_locale_data();
    void captions_follow_the_locale();

private:
    std::unique_ptr<desktop> desktop_;
};

void window_locales::captions_follow_the_locale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("point");
    QTest::newRow("C") << QStringLiteral("C") << QStringLiteral(".");
    QTest::newRow("en_US") << QStringLiteral("en_US.UTF-8") << QStringLiteral(".");
    QTest::newRow("ru_RU") << QStringLiteral("ru_RU.UTF-8") << QStringLiteral(",");
    QTest::newRow("de_DE") << QStringLiteral("de_DE.UTF-8") << QStringLiteral(",");
}

void window_locales::captions_follow_the_locale() {
    QFETCH(QString, locale);
    QFETCH(QString, point);
    // setlocale returns null for a locale that is not installed, which fails the row rather than
    // skipping it.
    QVERIFY2(std::setlocale(LC_ALL, locale.toUtf8().constData()), qPrintable(locale + " is not installed"));

    struct expectation {
        const char* window;
        const char* label;
        const char* in_c;
    };
    // Inputs and expected values are both written with a full stop. The last press gives 1 *
    // (2^0.5 - 1) / (2 - 1) = 0.414213562373095, to 15 significant digits.
    const struct {
        std::size_t which;
        std::vector<const char*> texts;
        std::vector<expectation> shown;
    } presses[] = {
        {0, {"2.5"}, {{"form1", "rez2", "6.25"}, {"form1", "rez10", "9536.7431640625"}}},
        {1, {"0.5", "-2.25"}, {{"form1", "r1", "3.0625"}, {"form1", "r12", "-25.56640625"}}},
        {2, {"1", "1e6", "1"}, {{"form2", "rez1", "500000500000"}, {"form2", "rez2", "1000000"}}},
        {3, {"1", "0.5", "2"}, {{"form2", "rez3", "0.414213562373095"}, {"form2", "rez4", "0.707106781186548"}}},
    };
    // Built afresh for each row, because the labels still hold what the previous row left and the
    // model takes its starting captions from them.
    caption_model model;
    for (const auto& p : presses) {
        const calculator& c = calculators()[p.which];
        for (std::size_t i = 0; i < c.fields.size(); ++i)
            desktop::paste(desktop::field(c.window, c.fields[i]), QString::fromUtf8(p.texts[i]));
        QVERIFY(!press(p.which, model).fault);
        for (const expectation& e : p.shown) {
            // Under ru_RU, 6.25 becomes 6,25; whole numbers such as 1000000 stay the same.
            const QString want = QString::fromUtf8(e.in_c).replace(u'.', point);
            QCOMPARE(desktop::label(e.window, e.label)->caption(), want);
            // What the label shows, whole or shortened, uses the same separator.
            const QString shown = desktop::label(e.window, e.label)->text();
            // Skipped where a full stop is the right separator, and for whole numbers, which have
            // none to check.
            if (want.contains(point) && point != QStringLiteral("."))
                QVERIFY2(!shown.contains(u'.'), qPrintable(shown));
        }
        const QString wrong = model.mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

QTEST_MAIN(window_locales)
#include "window_locale_test.moc"
