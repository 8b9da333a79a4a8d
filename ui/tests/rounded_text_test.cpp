// Shortened readings of result texts: decimal rounding on the digits, with
// both separators and the E form.

#include "ui/rounded_text.h"

#include <QTest>

using kvamel::ui::reading;
using kvamel::ui::shorter_readings;

namespace {

QStringList texts(const std::vector<reading>& rs) {
    QStringList out;
    for (const reading& r : rs) out << QString::fromStdString(r.text);
    return out;
}

}  // namespace

// Qt Test runs each slot once per row of the table filled by the slot of the same name with _data
// added, so the names must stay paired.
class rounded_text_test : public QObject {
    Q_OBJECT
private slots:
    void readings_data();
    void readings();
    void exactness_data();
    void exactness();
    void not_numbers_data();
    void not_numbers();
};

// The expected lists are complete and ordered: a reading missing, repeated or out of place fails
// the row. The source text itself is not among its readings.
void rounded_text_test::readings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("trailing zeros dropped after rounding")
        << "1.2100000000000002" << "." << QStringList{"1.21", "1.2", "1"};
    // The comma in the text wins over the "." passed in. Sixteen digits give -2,593742460100002;
    // fifteen down to eleven all end in zeros that are dropped, so they share the one entry
    // -2,5937424601.
    QTest::newRow("decimal comma kept, negative")
        << "-2,5937424601000023" << "."
        << QStringList{"-2,593742460100002", "-2,5937424601", "-2,59374246", "-2,5937425", "-2,593742",
                       "-2,59374", "-2,5937", "-2,594", "-2,59", "-2,6", "-3"};
    QTest::newRow("half rounds up") << "0.125" << "." << QStringList{"0.13", "0.1"};
    QTest::newRow("below half rounds down") << "2.1435888100000016" << "."
                                            << QStringList{"2.143588810000002", "2.14358881", "2.1435888",
                                                           "2.143589", "2.14359", "2.1436", "2.144", "2.14",
                                                           "2.1", "2"};
    // Two digits of 9.96 round to 10, which is still plain; one digit would need a placeholder
    // zero there, hence 1E+1.
    QTest::newRow("carry into a new integer digit") << "9.96" << "." << QStringList{"10", "1E+1"};
    QTest::newRow("carry through nines") << "1.9999999999999998" << "."
                                         << QStringList{"2"};
    QTest::newRow("E form keeps its exponent")
        << "1,7976931348623157E+308" << ","
        << QStringList{"1,797693134862316E+308", "1,79769313486232E+308", "1,7976931348623E+308",
                       "1,797693134862E+308", "1,79769313486E+308", "1,7976931349E+308",
                       "1,797693135E+308", "1,79769313E+308", "1,7976931E+308", "1,797693E+308",
                       "1,79769E+308", "1,7977E+308", "1,798E+308", "1,8E+308", "2E+308"};
    // Rounding to two digits gives 10E-6, written 1E-5; one digit gives the same text, which is
    // listed once.
    QTest::newRow("E form carry moves the exponent") << "9.96E-6" << "." << QStringList{"1E-5"};
    // Half goes away from zero for a negative number too: -1.25 becomes -1.3.
    QTest::newRow("negative E form") << "-1.25E+20" << "." << QStringList{"-1.3E+20", "-1E+20"};
    // A rounding can give two readings, plain first: 0.0001235 takes nine characters and 1.235E-4
    // eight.
    QTest::newRow("small plain number also offered in the shorter E form")
        << "0.00012345" << "."
        << QStringList{"1.2345E-4", "0.0001235", "1.235E-4", "0.000123", "1.23E-4", "0.00012", "1.2E-4",
                       "0.0001", "1E-4"};
    // Fourteen digits of this fifteen-digit integer would need a placeholder zero, so even the
    // first reading is in E form. The text has no separator, so the comma comes from the argument.
    QTest::newRow("long integer goes to E form with the locale separator")
        << "123456789012345" << ","
        << QStringList{"1,2345678901235E+14", "1,234567890123E+14", "1,23456789012E+14",
                       "1,2345678901E+14", "1,23456789E+14", "1,2345679E+14", "1,234568E+14",
                       "1,23457E+14", "1,2346E+14", "1,235E+14", "1,23E+14", "1,2E+14", "1E+14"};
    QTest::newRow("round integer written shorter") << "100000000000000" << "." << QStringList{"1E+14"};
    // Each reading is rounded from the source digits, not from the reading before: .345 gives .35
    // and then .3, where rounding .35 again would give .4. Plain form ends at twelve digits, the
    // length of the integer part.
    QTest::newRow("integer with a fraction keeps its integer digits")
        << "123456789012.345" << "."
        << QStringList{"123456789012.35", "123456789012.3", "123456789012", "1.2345678901E+11",
                       "1.23456789E+11",
                       "1.2345679E+11", "1.234568E+11", "1.23457E+11", "1.2346E+11", "1.235E+11",
                       "1.23E+11", "1.2E+11", "1E+11"};
}

void rounded_text_test::readings() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, expected);
    QCOMPARE(texts(shorter_readings(text.toStdString(), separator.toStdString())), expected);
}

// The flag tells a mere change of notation from a loss of digits; the label puts its approximation
// mark on readings where it is false.
void rounded_text_test::exactness_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("exact");
    QTest::newRow("same number in E form") << "100000000000000" << "1E+14" << true;
    QTest::newRow("rounded") << "1.2100000000000002" << "1.21" << false;
    QTest::newRow("rounded E form") << "1.5E+300" << "2E+300" << false;
}

void rounded_text_test::exactness() {
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QFETCH(bool, exact);
    const auto rs = shorter_readings(text.toStdString(), ".");
    // The local QString named reading hides the type of that name, so the lambda spells the type
    // in full.
    const auto found = std::find_if(rs.begin(), rs.end(),
                                    [&](const kvamel::ui::reading& r) { return r.text == reading.toStdString(); });
    // QVERIFY leaves the slot on failure, so the end iterator is not dereferenced below.
    QVERIFY(found != rs.end());
    QCOMPARE(found->exact, exact);
}

// Besides malformed texts, the rows hold numbers with nothing shorter to offer: zero with either
// sign, and a single digit, whose one-digit rounding is the text itself.
void rounded_text_test::not_numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative zero") << "-0";
    QTest::newRow("word") << "abc";
    QTest::newRow("two separators") << "1.2.3";
    QTest::newRow("exponent without digits") << "1E+";
    QTest::newRow("trailing text") << "12abc";
    QTest::newRow("single digit") << "7";
}

void rounded_text_test::not_numbers() {
    QFETCH(QString, text);
    QVERIFY(shorter_readings(text.toStdString(), ".").empty());
}

// Only strings are handled, so the test runs without a GUI application. The moc output is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(rounded_text_test)
#include "rounded_text_test.moc"
