// Long results: the label shows as many digits as fit, marked "≈", and never
// cut-off digits; tooltip, accessible name and "Копировать" give the whole text.

#include "qt/tests/form_access.h"
#include "support.h"

#include "model/layout.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QTest>

#include <clocale>
#include <cmath>

using namespace kvamel::qt;
namespace model = kvamel::model;
using namespace kvamel::qt::testing;

namespace {

result_label& label(form& w, const char* name) { return *w.named<result_label>(name); }

// Measured in the label's present font, so a text that was condensed counts as fitting at its
// smaller size. Exactly as wide as the box still fits.
bool fits(const result_label& l) {
    return QFontMetrics(l.font()).horizontalAdvance(l.text()) <= l.contentsRect().width();
}

// The shown text without its marker, read back as a number.
double shown_value(const result_label& l) {
    QString t = l.text();
    t.remove(approx);
    t.replace(',', '.');
    return t.toDouble();
}

// The menu is looked up as a child of the label and stays open on return, so the caller closes it.
// Null if no menu came up.
QMenu* open_context_menu(result_label& l) {
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, l.mapToGlobal(at));
    QApplication::sendEvent(&l, &event);
    return l.findChild<QMenu*>();
}

// Found by object name, so the wording of the menu can be checked apart from finding the entry.
// Null when the menu has no such entry.
QAction* copy_action(QMenu& menu) {
    for (QAction* a : menu.actions())
        if (a->objectName() == QStringLiteral("copy")) return a;
    return nullptr;
}

}  // namespace

class result_label_test : public QObject {
    Q_OBJECT
private slots:
    // Samples and expected texts are mostly written with a dot. Two tests switch to a Russian
    // number format and pin the C locale again themselves.
    void initTestCase() { pin_c_locale(); }
    void long_results_are_rounded_and_marked_data();
    void long_results_are_rounded_and_marked();
    void condensed_before_rounded();
    void short_results_are_shown_whole();
    void box_never_changes();
    void copy_gives_the_whole_text();
    void copy_of_an_empty_label_is_off();
    void decimal_comma_locale();
    void a_long_integer_is_shortened_with_the_locale_separator();
    void a_new_font_fits_the_text_again();
};

void result_label_test::long_results_are_rounded_and_marked_data() {
    QTest::addColumn<QString>("whole");
    QTest::addColumn<bool>("e_form");
    // Too long for a narrowed box at any font down to the floor.
    QTest::newRow("large") << q("1.2345678901234567E+300") << true;
    // The exponent has to survive the shortening as it stands; only digits of the mantissa may go.
    QTest::newRow("negative smallest normal") << q("-2.2250738585072014E-308") << true;
    // No exponent here: the number must be shortened by dropping decimals and stay in plain form.
    QTest::newRow("long plain") << q("-2.5937424601000023") << false;
}

void result_label_test::long_results_are_rounded_and_marked() {
    QFETCH(QString, whole);
    QFETCH(bool, e_form);
    form w{model::powers_layout()};
    w.show();
    result_label& l = label(w, "rez2");
    // Narrowed before the caption is set, because the fitting goes by the width the box has at
    // that moment.
    l.resize(45, l.height());
    form_test_access::set_caption(w, "rez2", whole);
    QCOMPARE(l.caption(), whole);
    // Measured in the font the label has chosen by now, so this holds only if condensing alone was
    // not enough.
    QVERIFY2(QFontMetrics(l.font()).horizontalAdvance(l.caption()) > l.contentsRect().width(),
             "the sample must be too wide");

    QVERIFY(l.text().startsWith(approx));
    QVERIFY(fits(l));
    QCOMPARE(l.text().contains('E'), e_form);
    // Everything after the E, for the first sample "+300", must match the whole text. Neither
    // sample rounds up to a further digit before the separator, so the exponent cannot shift.
    if (e_form) QCOMPARE(l.text().section('E', 1), l.caption().section('E', 1));
    QCOMPARE(l.toolTip(), l.caption());
    QCOMPARE(l.accessibleName(), l.caption());

    // Rounded, not cut: within half a unit of the last shown digit.
    QString shown = l.text();
    shown.remove(approx);
    const QString mantissa = shown.section('E', 0, 0);
    const int exponent = e_form ? shown.section('E', 1).toInt() : 0;
    const int decimals = mantissa.contains('.') ? int(mantissa.size() - mantissa.indexOf('.') - 1) : 0;
    // The value of one step in the last shown digit. A text of 1.23E+300 has two decimals, so the
    // unit is 1e298; the whole value is about 4.6e297 away, within the allowed 5e297.
    const double unit = std::pow(10.0, exponent - decimals);
    // The tiny extra factor covers the rounding of pow and of the two conversions.
    QVERIFY2(std::abs(shown_value(l) - l.caption().toDouble()) <= 0.5 * unit * (1 + 1e-9), qPrintable(shown));
    QString digits = mantissa;
    // Sign, separator and leading zeros carry no precision: -0.0123 counts as 123, three digits.
    // Fewer than three would tell a reader too little.
    digits.remove('-').remove('.');
    while (digits.startsWith('0')) digits.remove(0, 1);
    QVERIFY2(digits.size() >= 3, qPrintable(shown));
}

void result_label_test::condensed_before_rounded() {
    form w{model::powers_layout()};
    w.show();
    // Kept before any result is shown, as the font that short results must come back to.
    const QFont base = w.font();
    type(w, q("s"), q("0.0123456789"));
    click(w, q("Комманда1"));
    // Every power of 0.0123456789 has 15 digits and a long zero or exponent
    // part: all shown whole, in one smaller font.
    const QFont shared = label(w, "rez2").font();
    QVERIFY(shared != base);
    // pointSizeF() is -1 for a font set in pixels, so this also requires that condensing works in
    // points.
    QVERIFY(shared.pointSizeF() >= 6.0);
    for (const QString& name : names("rez", 2, 10)) {
        result_label& l = label(w, qPrintable(name));
        QCOMPARE(l.text(), l.caption());
        QVERIFY2(fits(l), qPrintable(name));
        // One font for all nine results, so that no line of the frame stands out by its size.
        QCOMPARE(l.font(), shared);
    }
    // A short result goes back to the window's font.
    type(w, q("s"), q("2"));
    click(w, q("Комманда1"));
    for (const QString& name : names("rez", 2, 10)) QCOMPARE(label(w, qPrintable(name)).font(), base);
    // Only the results that do not fit are condensed.
    type(w, q("s"), q("1.5"));
    click(w, q("Комманда1"));
    QCOMPARE(label(w, "rez2").text(), q("2.25"));
    // Checked against the window's font, so a longer result in the same frame does not make this
    // short one smaller.
    QCOMPARE(label(w, "rez2").font(), base);
    QCOMPARE(label(w, "rez9").text(), q("38.443359375"));
}

void result_label_test::short_results_are_shown_whole() {
    form w{model::powers_layout()};
    w.show();
    type(w, q("s"), q("2"));
    click(w, q("Комманда1"));
    QCOMPARE(label(w, "rez10").text(), q("1024"));
    type(w, q("s"), q("1e20"));
    click(w, q("Комманда1"));
    // The square of 1e20 has 41 digits when written out, but its exponent form is short and must
    // appear without the marker.
    QCOMPARE(label(w, "rez2").caption(), q("1E+40"));
    QCOMPARE(label(w, "rez2").text(), q("1E+40"));
}

void result_label_test::box_never_changes() {
    form w{model::powers_layout()};
    w.show();
    // Keyed by object name, so each control needs a name of its own; two sharing one would share
    // an entry. A control that appears later would be compared with an empty rectangle.
    QMap<QString, QRect> before;
    for (const QWidget* c : w.findChildren<QWidget*>()) before[c->objectName()] = c->geometry();
    type(w, q("s"), q("1.1"));
    click(w, q("Комманда1"));
    type(w, q("st1"), q("0.1"));
    type(w, q("st2"), q("0.7"));
    click(w, q("Комманда2"));
    // Far longer than a calculation gives, so the label has to shorten it; the box must not grow
    // instead.
    form_test_access::set_caption(w, "r1", QString(200, '7'));
    // A layout change would come with a posted event, so pending events are handled before
    // measuring.
    QApplication::processEvents();
    for (const QWidget* c : w.findChildren<QWidget*>()) QCOMPARE(c->geometry(), before.value(c->objectName()));
}

void result_label_test::copy_gives_the_whole_text() {
    form w{model::progressions_layout()};
    w.show();
    type(w, q("s4"), q("1"));
    type(w, q("s5"), q("0.5"));
    type(w, q("s6"), q("2"));
    click(w, q("Комманда2"));
    result_label& l = label(w, "rez3");

    // Some other text goes in first, so that a copy that does nothing is noticed.
    QGuiApplication::clipboard()->setText(q("something else"));
    QMenu* menu = open_context_menu(l);
    QVERIFY(menu);
    QAction* copy = copy_action(*menu);
    QVERIFY(copy);
    QCOMPARE(copy->text(), q("Копировать"));
    QVERIFY(copy->isEnabled());
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), l.caption());
    // Half a term at ratio 2 gives (2^0.5 - 1)/(2 - 1), about 0.41421356. This also rules out that
    // two empty texts were compared above.
    QVERIFY(l.caption().startsWith(q("0.4142135623")));
    menu->close();
}

void result_label_test::copy_of_an_empty_label_is_off() {
    form w{model::progressions_layout()};
    w.show();
    // Nothing was calculated, so the label is empty. The menu still opens, with its entry
    // disabled.
    QMenu* menu = open_context_menu(label(w, "rez1"));
    QVERIFY(menu);
    QAction* copy = copy_action(*menu);
    QVERIFY(copy);
    QVERIFY(!copy->isEnabled());
    menu->close();
}

void result_label_test::decimal_comma_locale() {
    // setlocale gives null when the locale is missing; stopping here keeps that from looking like
    // a fault of the labels.
    QVERIFY2(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), "the ru_RU.UTF-8 locale is not installed (make deps)");
    form w{model::powers_layout()};
    w.show();
    type(w, q("s"), q("1.1"));
    click(w, q("Комманда1"));
    // Narrowed so that no font down to the floor shows it whole: every
    // result of the frame, as a frame's results have boxes of one size.
    for (result_label* r : label(w, "rez3").parentWidget()->findChildren<result_label*>()) r->resize(45, r->height());
    // The caption is handed over as finished text, so it already carries the comma the locale
    // would give.
    form_test_access::set_caption(w, "rez3", q("-1,7976931348623157E+308"));
    pin_c_locale();
    // The field was typed with a dot and still read as 1.1; only the result, 1.1 squared, takes
    // the comma. It is short enough to stay whole in the narrow box.
    QCOMPARE(label(w, "rez2").caption(), q("1,21"));
    QCOMPARE(label(w, "rez2").text(), q("1,21"));
    QVERIFY2(label(w, "rez3").text().startsWith(approx + q("-1,")), qPrintable(label(w, "rez3").text()));
    QVERIFY(fits(label(w, "rez3")));
}

void result_label_test::a_long_integer_is_shortened_with_the_locale_separator() {
    // A plain integer has no separator of its own to keep; the box is made
    // narrow so that it cannot be shown whole.
    QVERIFY2(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), "the ru_RU.UTF-8 locale is not installed (make deps)");
    form w{model::powers_layout()};
    w.show();
    result_label& l = label(w, "rez2");
    // Digits before the separator cannot simply be dropped, so the number has to change to an
    // exponent form such as 1,88E+14, and that brings in a separator.
    l.resize(40, l.height());
    form_test_access::set_caption(w, "rez2", q("188136596362500"));
    // Read while the locale is still set, and checked only after it is pinned: a failed check
    // returns at once and would otherwise leave the comma to the tests that follow.
    const QString shown = l.text();
    pin_c_locale();
    QVERIFY2(shown.startsWith(approx + q("1,")), qPrintable(shown));
    QVERIFY2(!shown.contains('.'), qPrintable(shown));
    QVERIFY(fits(l));
}

void result_label_test::a_new_font_fits_the_text_again() {
    form w{model::powers_layout()};
    w.show();
    result_label& l = label(w, "rez2");
    l.resize(60, l.height());
    form_test_access::set_caption(w, "rez2", q("-2.2250738585072014E-308"));
    const QString at_start = l.text();
    QVERIFY(at_start.startsWith(approx));

    // A new window font reaches the results.
    QFont tiny = w.font();
    tiny.setPixelSize(4);
    w.setFont(tiny);
    // At 4 pixels the whole text fits again, which is possible only if the fitting starts from the
    // caption and not from the text already rounded.
    QCOMPARE(l.text(), l.caption());

    QFont large = w.font();
    large.setPixelSize(12);
    w.setFont(large);
    QVERIFY2(fits(l), qPrintable(l.text()));
    // Whether 12 pixels are enough depends on the font of the machine, so both outcomes are
    // accepted. What may not appear is a shortened text without its marker.
    QVERIFY2(l.text() == l.caption() || l.text().startsWith(approx), qPrintable(l.text()));
}

QTEST_MAIN(result_label_test)
#include "result_label_test.moc"
