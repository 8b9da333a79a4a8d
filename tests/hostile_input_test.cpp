// Hostile texts pasted into every field of both calculator windows, then a
// click of every "Решить": huge pastes, control characters, invalid UTF-8,
// right-to-left marks and emoji. Each must read as the number at its start.

#include "windows.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace kvamel;
using namespace kvamel::tests;

namespace {

// Has QString's own size type, so the sums and halves below need no conversion.
constexpr qsizetype million = 1'000'000;

// A plain text that reads as the same Number: what the hostile text must
// give in every calculation.
std::string plain(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Serves as a marker in the rows, not as a number to be read: the press must fault before it
// writes anything.
constexpr double beyond_range = std::numeric_limits<double>::infinity();

}  // namespace

// Qt Test runs each private slot as a test, and a slot named like another with _data added
// supplies its rows. The two tables share one body, paste_into_every_field_then_click, while the
// last two slots bring their own texts. All use the same windows, so what one press leaves behind
// is there for the next.
class hostile_input : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void a_million_characters_in_every_field_data();
    void a_million_characters_in_every_field() { paste_into_every_field_then_click(); }
    void hostile_characters_in_every_field_data();
    void hostile_characters_in_every_field() { paste_into_every_field_then_click(); }

    void different_hostile_texts_in_neighbouring_fields();
    void clicks_alternate_with_faults();

private:
    void paste_into_every_field_then_click();

    // Windows and model live through the whole run and are not rebuilt for each test, so every
    // press meets the state of the ones before.
    std::unique_ptr<desktop> desktop_;
    std::unique_ptr<caption_model> model_;
    int pasted_ = 0;
    int clicks_ = 0;
};

void hostile_input::initTestCase() {
    // A decimal comma in the labels, a full stop in the fields.
    QVERIFY2(std::setlocale(LC_ALL, "ru_RU.UTF-8"), "ru_RU.UTF-8 is not installed");
    desktop_ = std::make_unique<desktop>();
    QVERIFY(desktop::window("form1") && desktop::window("form2"));
    model_ = std::make_unique<caption_model>();
}

void hostile_input::cleanupTestCase() {
    std::printf("hostile texts pasted: %d, clicks: %d\n", pasted_, clicks_);
    // The reverse of the order in which they were made.
    model_.reset();
    desktop_.reset();
}

// Each row: the text, and the Number it must read as; an infinite value means
// beyond range, a fault before any result.
void hostile_input::a_million_characters_in_every_field_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("million ones") << QString(million, u'1') << beyond_range;
    QTest::newRow("million zeros then 7") << QString(million - 1, u'0') + u'7' << 7.0;
    QTest::newRow("point and a million threes") << QStringLiteral("0.") + QString(million - 2, u'3') << 1.0 / 3.0;
    QTest::newRow("million letters") << QString(million, u'a') << 0.0;
    QTest::newRow("million blanks then 2.5") << QString(million - 3, u' ') + QStringLiteral("2.5") << 2.5;
    QTest::newRow("4 then a million crosses") << u'4' + QString(million - 1, u'x') << 4.0;
    QTest::newRow("exponent of a million digits") << QStringLiteral("1e") + QString(million - 3, u'0') + u'2' << 100.0;
    QTest::newRow("negative exponent of a million nines") << QStringLiteral("5e-") + QString(million - 3, u'9') << 0.0;
    QTest::newRow("million minus signs") << QString(million, u'-') << 0.0;
    QTest::newRow("million commas after 6") << u'6' + QString(million - 1, u',') << 6.0;
    QTest::newRow("half a million emoji") << QString::fromUtf8("😀").repeated(million / 2) << 0.0;
    QTest::newRow("million right-to-left marks then 3") << QString(million, QChar(0x200F)) + u'3' << 0.0;
}

// Reading skips tabs and blanks, then stops at the first character that cannot continue a number;
// with nothing read the value is 0. So "1.5e😀3" gives 1.5 because the exponent has no digits, and
// a no-break space or a mark in front gives 0. "inf", "-nan" and "0x1p4" are forms that strtod
// would accept, but here they count as 0 as well.
void hostile_input::hostile_characters_in_every_field_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("tabs before a number") << QStringLiteral("\t\t-3") << -3.0;
    // The literal is split because a \x escape takes all hexadecimal digits that follow: unsplit,
    // "\x021" would be one character.
    QTest::newRow("control characters before") << QStringLiteral("\x01\x02"
                                                                 "1.5")
                                               << 0.0;
    QTest::newRow("escape sequence after") << QStringLiteral("1.5\x07\x1b[0m") << 1.5;
    QTest::newRow("nul inside") << QStringLiteral("2") + QChar(0) + QStringLiteral("5") << 2.0;
    QTest::newRow("delete after the point") << QStringLiteral("7.\x7f"
                                                              "5")
                                            << 7.0;
    // fromUtf8 turns bytes that are not valid UTF-8 into replacement characters, so that is what
    // reaches the field.
    QTest::newRow("invalid lead bytes") << QString::fromUtf8("\xff\xfe"
                                                             "7")
                                        << 0.0;
    QTest::newRow("invalid continuation after 8") << QString::fromUtf8("8\xc3\x28") << 8.0;
    QTest::newRow("truncated sequence after the point") << QString::fromUtf8("1.\xe2\x82"
                                                                             "5")
                                                        << 1.0;
    QTest::newRow("overlong slash") << QString::fromUtf8("\xc0\xaf"
                                                         "3")
                                    << 0.0;
    QTest::newRow("encoded surrogate") << QString::fromUtf8("\xed\xa0\x80"
                                                            "3")
                                       << 0.0;
    // The surrogate is added as a QChar because decoding UTF-8 would not produce a lone one.
    QTest::newRow("lone high surrogate after 9") << QStringLiteral("9") + QChar(0xD800) << 9.0;
    QTest::newRow("lone low surrogate before 9") << QChar(0xDC00) + QStringLiteral("9") << 0.0;
    QTest::newRow("right-to-left mark before") << QString::fromUtf8("\u200F2.5") << 0.0;
    QTest::newRow("right-to-left mark inside") << QString::fromUtf8("2\u200F.5") << 2.0;
    QTest::newRow("right-to-left mark after") << QString::fromUtf8("2.5\u200F") << 2.5;
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202E1.5") << 0.0;
    QTest::newRow("arabic text then digits") << QString::fromUtf8("العدد 5") << 0.0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0663\u0664") << 0.0;
    QTest::newRow("emoji") << QString::fromUtf8("😀") << 0.0;
    QTest::newRow("emoji after 3") << QString::fromUtf8("3😀") << 3.0;
    QTest::newRow("emoji as exponent") << QString::fromUtf8("1.5e😀3") << 1.5;
    QTest::newRow("family emoji") << QString::fromUtf8("👨‍👩‍👧‍👦12") << 0.0;
    QTest::newRow("flag") << QString::fromUtf8("🇷🇺") << 0.0;
    QTest::newRow("fullwidth digits") << QString::fromUtf8("１２") << 0.0;
    QTest::newRow("minus sign") << QString::fromUtf8("−3") << 0.0;
    QTest::newRow("no-break space before") << QString::fromUtf8("\u00A04") << 0.0;
    QTest::newRow("byte order mark before") << QChar(0xFEFF) + QStringLiteral("4") << 0.0;
    QTest::newRow("combining accent after 5") << QString::fromUtf8("5\u0301") << 5.0;
    QTest::newRow("inf") << QStringLiteral("inf") << 0.0;
    QTest::newRow("nan") << QStringLiteral("-nan") << 0.0;
    QTest::newRow("hexadecimal") << QStringLiteral("0x1p4") << 0.0;
    QTest::newRow("beyond range") << QStringLiteral("-1e309") << -beyond_range;
    QTest::newRow("largest number") << QStringLiteral("1.7976931348623157e308") << std::numeric_limits<double>::max();
    QTest::newRow("smallest subnormal") << QStringLiteral("4.9406564584124654e-324")
                                        << std::numeric_limits<double>::denorm_min();
}

// QFETCH reads the current row, whichever slot is running, and so both tables can use this body.
// For each calculator it fills all fields with one text, clicks, and compares the outcome with
// that of the number written plainly.
void hostile_input::paste_into_every_field_then_click() {
    QFETCH(QString, text);
    QFETCH(double, value);

    model_->mark_all(QStringLiteral("до"));
    for (std::size_t which = 0; which < calculators().size(); ++which) {
        const calculator& c = calculators()[which];
        for (const char* name : c.fields) {
            QLineEdit* field = desktop::field(c.window, name);
            QVERIFY(field);
            desktop::paste(field, text);
            // A QLineEdit cuts its text at 32767 characters unless told otherwise. If the paste
            // were cut, the million-character rows would pass without testing their length.
            QCOMPARE(field->text().size(), text.size());
            ++pasted_;
        }
        const outcome o = press(which, *model_);
        ++clicks_;
        // A failed check inside a called function returns from that function only, so the loop has
        // to ask and stop by itself.
        if (QTest::currentTestFailed()) return;

        // The same press with the number written plainly.
        const std::vector<std::string> same(c.fields.size(), std::isinf(value) ? "1e400" : plain(value));
        const outcome want = expected_outcome(which, same);
        QCOMPARE(o.fault, want.fault);
        QCOMPARE(o.written, want.written);
        // The two outcomes could agree and still both contain results; beyond range none may be
        // written.
        if (std::isinf(value)) QVERIFY(o.written.empty());
        const QString wrong = model_->mismatches();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
}

void hostile_input::different_hostile_texts_in_neighbouring_fields() {
    // form2's fields all at once, each with another kind of text: the
    // arithmetic frame must read "1", "5" and "2" through the noise.
    model_->mark_all(QStringLiteral("до"));
    const std::vector<std::pair<const char*, QString>> texts = {
        {"s", QString::fromUtf8("1\u200F😀")},
        {"s1", QStringLiteral("5") + QString(million, u'\x01')},
        {"s2", QStringLiteral("\t2,9") + QString::fromUtf8("\xff")},
        {"s4", QString(million, u'9')},
        {"s5", QString::fromUtf8("\u202E3")},
        {"s6", QStringLiteral("1")},
    };
    // All six fields are filled before the first click, so a frame that read its neighbour's field
    // would give another result.
    for (const auto& [name, text] : texts) {
        desktop::paste(desktop::field("form2", name), text);
        ++pasted_;
    }
    const outcome arithmetic = press(2, *model_);
    ++clicks_;
    QVERIFY(!arithmetic.fault);
    // From 1, 5 and 2 the sum is (2 · 1 + 2 · 4) / 2 · 5 = 25 and the last term 1 + 2 · 4 = 9.
    // "2,9" has to stop at the comma for this.
    const decltype(arithmetic.written) sums = {{"rez1", "25"}, {"rez2", "9"}};
    QCOMPARE(arithmetic.written, sums);
    const outcome geometric = press(3, *model_);  // a million nines: beyond range
    ++clicks_;
    QVERIFY(geometric.fault);
    QVERIFY(geometric.written.empty());
    const QString wrong = model_->mismatches();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Faults and good presses follow each other in the same windows, so anything a fault left behind
// would show up in the next press.
void hostile_input::clicks_alternate_with_faults() {
    struct case_texts {
        std::vector<QString> ok;
        std::vector<QString> fault;
        // How many results the press writes before the one that faults.
        std::size_t written_before_fault;
    };
    // Rows follow the order of calculators() and texts the order of c.fields; a new calculator
    // needs a row, since one index serves both. The counts: 1e31 reaches 1e279 at x⁹ and overflows
    // at x¹⁰, after eight results. 1e80 to the fourth is 1e320, which stops r5 after four. 1e200 ·
    // 1e200 stops the first sum, so none. With 5, 0.5 and 0 the sum is 5 · (1 − 0) / 1 = 5, and
    // then the term fails, after one.
    const case_texts cases[] = {
        {{QStringLiteral("1.1")}, {QStringLiteral("1e31")}, 8},  // x¹⁰ overflows
        {{QStringLiteral("-2"), QStringLiteral("3")}, {QStringLiteral("1e80"), QStringLiteral("-1e80")}, 4},
        {{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2")},
         {QStringLiteral("1e200"), QStringLiteral("1e200"), QStringLiteral("0")},
         0},
        {{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2")},
         {QStringLiteral("5"), QStringLiteral("0.5"), QStringLiteral("0")},  // Bn: zero to the power -0.5
         1},
    };
    model_->mark_all(QStringLiteral("до"));
    // From the second round on, each good press also comes after the fault of the round before,
    // not just each fault after a good press.
    for (int round = 0; round < 25; ++round) {
        for (std::size_t which = 0; which < calculators().size(); ++which) {
            const calculator& c = calculators()[which];
            const case_texts& t = cases[which];
            for (const auto* texts : {&t.ok, &t.fault}) {
                for (std::size_t i = 0; i < c.fields.size(); ++i)
                    desktop::paste(desktop::field(c.window, c.fields[i]), (*texts)[i]);
                const outcome o = press(which, *model_);
                ++clicks_;
                if (QTest::currentTestFailed()) return;
                // Compares addresses, not texts, to tell which of the two sets was pasted.
                if (texts == &t.fault) {
                    QVERIFY(o.fault);
                    QCOMPARE(o.written.size(), t.written_before_fault);
                }
                const QString wrong = model_->mismatches();
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
    }
}

// The class with Q_OBJECT is declared in a source file, not a header, so moc's output has to be
// included below it; without that the class would not link.
QTEST_MAIN(hostile_input)
#include "hostile_input_test.moc"
