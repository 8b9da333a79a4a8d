// The four "Решить" buttons: what a click writes, what it leaves alone, and
// the reaction to an arithmetic fault.

#include "support.h"

#include "model/layout.h"
#include "qt/start_window.h"
#include "qt/tests/form_access.h"

#include <QTest>

#include <map>
#include <memory>

using namespace kvamel::qt;
namespace model = kvamel::model;
using namespace kvamel::qt::testing;

namespace {

using texts = std::map<QString, QString>;  // control name to text

// Which labels belong to which button. A window other than form1 is taken for form2, and a button
// other than the first for the second, so a new window needs a branch of its own.
QStringList frame_results(const QString& window, const QString& button) {
    if (window == q("form1")) return button == q("Комманда1") ? names("rez", 2, 10) : names("r", 1, 12);
    return button == q("Комманда1") ? QStringList{q("rez1"), q("rez2")} : QStringList{q("rez3"), q("rez4")};
}

QStringList all_results(const QString& window) {
    return frame_results(window, q("Комманда1")) + frame_results(window, q("Комманда2"));
}

// Every text of the window that a click must not touch unless it is the click's.
texts snapshot(const form& w) {
    // Keyed by control name, so two controls with one name would hide each other here.
    texts out;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        // findChildren goes down into dialogs as well, and a fault box is a child of the form; its
        // labels and buttons would otherwise get in.
        if (c->window() != &w) continue;  // a message box
        // A result gives its caption, the whole text, since text() may hold the rounded form. This
        // case is asked for before the plain label.
        if (const auto* r = qobject_cast<const result_label*>(c))
            out[c->objectName()] = r->caption();
        else if (const auto* l = qobject_cast<const QLabel*>(c))
            out[c->objectName()] = l->text();
        else if (const auto* e = qobject_cast<const QLineEdit*>(c))
            out[c->objectName()] = e->text();
        else if (const auto* b = qobject_cast<const QPushButton*>(c))
            out[c->objectName()] = b->text();
    }
    return out;
}

void fill(form& w, const texts& fields) {
    // The map is ordered by name, so the fields are typed in that order and not as a row lists
    // them.
    for (const auto& [field, text] : fields) type(w, field, text);
}

}  // namespace

class solving_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pin_c_locale(); }
    void cleanup();
    void click_writes_only_its_frame_data();
    void click_writes_only_its_frame();
    void empty_fields_give_zero_data();
    void empty_fields_give_zero();
    void results_stay_until_the_next_click();
    void same_names_in_two_windows_stay_apart();
    void fault_data();
    void fault();
    void fault_box_is_window_modal_and_leaves_others_usable();
};

// Runs after each row, also after a failed one: a failed check returns early and can leave a box
// open. Windows that are no form give null in the cast and are passed over.
void solving_test::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<form*>(w)) close_fault_boxes(*f);
}

// Each row fills fields the pressed button does not use as well, so that a button reading the
// wrong field gives a wrong number.
void solving_test::click_writes_only_its_frame_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<texts>("fields");
    QTest::addColumn<texts>("results");
    // A negative base shows up a lost sign: even powers of -2 are positive, odd ones negative.
    QTest::newRow("form1 powers") << q("form1") << q("Комманда1")
                                  << texts{{q("s"), q("-2")}, {q("st1"), q("5")}, {q("st2"), q("6")}}
                                  << texts{{q("rez2"), q("4")},   {q("rez3"), q("-8")},   {q("rez4"), q("16")},
                                           {q("rez5"), q("-32")}, {q("rez6"), q("64")},   {q("rez7"), q("-128")},
                                           {q("rez8"), q("256")}, {q("rez9"), q("-512")}, {q("rez10"), q("1024")}};
    // With a = -2 and b = 3 the sum is 1 and the difference -5, so r1 to r6 are their squares,
    // cubes and fourth powers: 1, 25, 1, -125, 1, 625. The rest are sums and differences of
    // powers, such as 4 + 9 = 13 and 16 - 81 = -65.
    QTest::newRow("form1 formulas") << q("form1") << q("Комманда2")
                                    << texts{{q("s"), q("9")}, {q("st1"), q("-2")}, {q("st2"), q("3")}}
                                    << texts{{q("r1"), q("1")},    {q("r2"), q("25")},  {q("r3"), q("1")},
                                             {q("r4"), q("-125")}, {q("r5"), q("1")},   {q("r6"), q("625")},
                                             {q("r7"), q("13")},   {q("r8"), q("-5")},  {q("r9"), q("19")},
                                             {q("r10"), q("-35")}, {q("r11"), q("97")}, {q("r12"), q("-65")}};
    // Ten terms from 3 in steps of 4: the last is 3 + 9·4 = 39, the sum (3 + 39)·10/2 = 210.
    QTest::newRow("form2 arithmetic") << q("form2") << q("Комманда1")
                                      << texts{{q("s"), q("3")},  {q("s1"), q("10")}, {q("s2"), q("4")},
                                               {q("s4"), q("2")}, {q("s5"), q("3")},  {q("s6"), q("3")}}
                                      << texts{{q("rez1"), q("210")}, {q("rez2"), q("39")}};
    // Three terms from 2 with ratio 3 are 2, 6 and 18, which add up to 26.
    QTest::newRow("form2 geometric") << q("form2") << q("Комманда2")
                                     << texts{{q("s"), q("3")},  {q("s1"), q("10")}, {q("s2"), q("4")},
                                              {q("s4"), q("2")}, {q("s5"), q("3")},  {q("s6"), q("3")}}
                                     << texts{{q("rez3"), q("26")}, {q("rez4"), q("18")}};
}

void solving_test::click_writes_only_its_frame() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(texts, fields);
    QFETCH(texts, results);
    const auto w = make_window(window);
    w->show();
    // Each result gets a text of its own first, so that a label cleared or overwritten by mistake
    // differs from one left alone.
    for (const QString& r : all_results(window)) form_test_access::set_caption(*w, r.toStdString(), q("old ") + r);
    fill(*w, fields);
    // Taken after the fields are filled and before the click, so the typed texts are part of what
    // must stay.
    texts expected = snapshot(*w);
    for (const auto& [label, text] : results) expected[label] = text;

    click(*w, button);
    // Compares the whole window at once: a missing result, a stray write and a changed field all
    // fail here.
    QCOMPARE(snapshot(*w), expected);
    QCOMPARE(fault_box(*w), nullptr);
}

void solving_test::empty_fields_give_zero_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("zeros");
    QTest::newRow("form1 powers") << q("form1") << q("Комманда1") << names("rez", 2, 10);
    QTest::newRow("form1 formulas") << q("form1") << q("Комманда2") << names("r", 1, 12);
    QTest::newRow("form2 arithmetic") << q("form2") << q("Комманда1") << QStringList{q("rez1"), q("rez2")};
    // Bn of empty fields is 0 raised to -1: see the fault rows.
    QTest::newRow("form2 geometric Sn") << q("form2") << q("Комманда2") << QStringList{q("rez3")};
}

void solving_test::empty_fields_give_zero() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QStringList, zeros);
    const auto w = make_window(window);
    w->show();
    click(*w, button);
    // No check for a fault box here, because the geometric row does raise one after its first
    // result.
    for (const QString& label : zeros) QCOMPARE(caption(*w, label), q("0"));
}

void solving_test::results_stay_until_the_next_click() {
    form w{model::powers_layout()};
    w.show();
    type(w, q("s"), q("3"));
    click(w, q("Комманда1"));
    type(w, q("s"), q("5"));
    // Typing alone calculates nothing: the square of 3 stays beside the new 5 until the button is
    // pressed.
    QCOMPARE(caption(w, q("rez2")), q("9"));
    click(w, q("Комманда1"));
    QCOMPARE(caption(w, q("rez2")), q("25"));
    QCOMPARE(w.named<QLineEdit>("s")->text(), q("5"));
}

void solving_test::same_names_in_two_windows_stay_apart() {
    start_window start;
    start.show_window();
    click(start, q("Комманда1"));
    click(start, q("Комманда2"));
    // Both windows come from the start window and are looked up by layout; the pointers are used
    // unchecked, so the two clicks above must come first.
    form& form1 = *made_window(model::powers_layout());
    form& form2 = *made_window(model::progressions_layout());
    type(form1, q("s"), q("3"));
    click(form1, q("Комманда1"));
    QCOMPARE(form2.named<QLineEdit>("s")->text(), QString());
    // form1 has just written its own rez2, so a lookup by name across windows would leave a 9
    // here.
    QCOMPARE(caption(form2, q("rez2")), QString());
    type(form2, q("s"), q("1"));
    type(form2, q("s1"), q("5"));
    type(form2, q("s2"), q("2"));
    click(form2, q("Комманда1"));
    QCOMPARE(caption(form1, q("rez2")), q("9"));
    // Both are 9 by chance, 3 squared and 1 + 4·2, so this pair alone would not tell the windows
    // apart. The next click does: form1 goes to 16 and form2 stays at 9.
    QCOMPARE(caption(form2, q("rez2")), q("9"));
    QCOMPARE(form1.named<QLineEdit>("s")->text(), q("3"));
    type(form1, q("s"), q("4"));
    click(form1, q("Комманда1"));
    QCOMPARE(caption(form2, q("rez2")), q("9"));
    QCOMPARE(caption(form1, q("rez2")), q("16"));
}

void solving_test::fault_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    // The first click must leave other results than the faulting one writes, because a written
    // label is recognised by its changed text.
    QTest::addColumn<texts>("before");    // fields of a click that succeeds first
    // Must name each field that "before" fills: the window keeps the old text of a field left out,
    // while the model is asked below with an empty one.
    QTest::addColumn<texts>("faulting");  // fields of the click that faults
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("kept");

    // 1e40 to the 7th is 1e280; to the 8th it would be 1e320, above the largest double of about
    // 1.8e308.
    QTest::newRow("powers overflow at x8") << q("form1") << q("Комманда1") << texts{{q("s"), q("2")}}
                                           << texts{{q("s"), q("1e40")}} << names("rez", 2, 7) << names("rez", 8, 10);
    // The 9th power is -1e279 and fits, the 10th would be 1e310. Only the last label keeps its old
    // text.
    QTest::newRow("powers overflow at x10 only")
        << q("form1") << q("Комманда1") << texts{{q("s"), q("2")}} << texts{{q("s"), q("-1e31")}} << names("rez", 2, 9)
        << names("rez", 10, 10);
    // 2e154 squared is 4e308, just over the limit, so nothing at all is written.
    QTest::newRow("powers overflow at the first result")
        << q("form1") << q("Комманда1") << texts{{q("s"), q("2")}} << texts{{q("s"), q("2e154")}} << QStringList{}
        << names("rez", 2, 10);
    QTest::newRow("formulas overflow at (a+b)^2")
        << q("form1") << q("Комманда2") << texts{{q("st1"), q("1")}, {q("st2"), q("1")}}
        << texts{{q("st1"), q("1e200")}, {q("st2"), q("1")}} << QStringList{} << names("r", 1, 12);
    // With b = 0 the squares are 1e160 and the cubes 1e240, so four results are written; the
    // fourth power of 1e80 would be 1e320.
    QTest::newRow("formulas overflow at (a+b)^4")
        << q("form1") << q("Комманда2") << texts{{q("st1"), q("1")}, {q("st2"), q("1")}}
        << texts{{q("st1"), q("1e80")}, {q("st2"), q("0")}} << names("r", 1, 4) << names("r", 5, 12);
    // An alone would be 1e200 and fit, but Sn comes first and needs about 1e400. After a fault
    // nothing further is tried, so An keeps its old text too.
    QTest::newRow("arithmetic overflow in Sn")
        << q("form2") << q("Комманда1") << texts{{q("s"), q("1")}, {q("s1"), q("5")}, {q("s2"), q("2")}}
        << texts{{q("s"), q("1e200")}, {q("s1"), q("1e200")}, {q("s2"), q("0")}} << QStringList{}
        << QStringList{q("rez1"), q("rez2")};
    // The sum is 5·(1 - 1) over 1 - 1.
    QTest::newRow("geometric q = 1 divides zero by zero")
        << q("form2") << q("Комманда2") << texts{{q("s4"), q("1")}, {q("s5"), q("5")}, {q("s6"), q("2")}}
        << texts{{q("s4"), q("5")}, {q("s5"), q("3")}, {q("s6"), q("1")}} << QStringList{}
        << QStringList{q("rez3"), q("rez4")};
    // The fields are given as empty texts, not left out, so that the values of the first click are
    // cleared from the window.
    QTest::newRow("geometric empty fields: 0 raised to -1 in Bn")
        << q("form2") << q("Комманда2") << texts{{q("s4"), q("1")}, {q("s5"), q("5")}, {q("s6"), q("2")}}
        << texts{{q("s4"), q("")}, {q("s5"), q("")}, {q("s6"), q("")}} << QStringList{q("rez3")}
        << QStringList{q("rez4")};
    // Half a power of -2 is no real number, so the sum already fails.
    QTest::newRow("geometric negative ratio, fractional n")
        << q("form2") << q("Комманда2") << texts{{q("s4"), q("1")}, {q("s5"), q("5")}, {q("s6"), q("2")}}
        << texts{{q("s4"), q("1")}, {q("s5"), q("0.5")}, {q("s6"), q("-2")}} << QStringList{}
        << QStringList{q("rez3"), q("rez4")};
    // The text is a well-formed number but too large for a double, so the fault comes before there
    // is anything to multiply.
    QTest::newRow("field beyond the range of numbers")
        << q("form1") << q("Комманда1") << texts{{q("s"), q("2")}} << texts{{q("s"), q("1e400")}} << QStringList{}
        << names("rez", 2, 10);
}

void solving_test::fault() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(texts, before);
    QFETCH(texts, faulting);
    QFETCH(QStringList, written);
    QFETCH(QStringList, kept);

    const auto w = make_window(window);
    w->show();
    fill(*w, before);
    click(*w, button);
    // The first click has to succeed, otherwise the labels would hold no old results to compare
    // with.
    QCOMPARE(fault_box(*w), nullptr);
    const texts old = snapshot(*w);

    fill(*w, faulting);
    click(*w, button);
    QMessageBox* box = fault_box(*w);
    QVERIFY(box);
    // The wording is the model's; here, that the box shows it whole.
    const model::window_layout& layout = *model::find_layout(window.toStdString());
    const model::calculator& calculator = *model::calculator_for(layout, button.toStdString());
    // Runs the same press on the model alone, to learn which message to expect. Fields come from
    // the row, with an empty text for a field it does not name, and the results are thrown away.
    const auto report = model::press(
                            layout, calculator,
                            [&](std::string_view f) {
                                return faulting.count(q(std::string(f).c_str()))
                                           ? faulting.at(q(std::string(f).c_str())).toStdString()
                                           : std::string();
                            },
                            [](std::string_view, std::string_view) {})
                            .fault;
    // The report is optional, so it is checked before its message is read.
    QVERIFY(report);
    QCOMPARE(box->text(), QString::fromStdString(report->message));
    QCOMPARE(box->windowTitle(),
             QString::fromUtf8(model::message_title.data(), qsizetype(model::message_title.size())));
    const texts now = snapshot(*w);
    for (const QString& label : written) {
        // Compared with the old text, not with a number: the row says which labels changed, and
        // the values are checked in other tests.
        QVERIFY2(now.at(label) != old.at(label), qPrintable(label));
        QVERIFY(!now.at(label).isEmpty());
    }
    for (const QString& label : kept) QCOMPARE(now.at(label), old.at(label));
    // What is left over after the written labels and the typed fields: buttons, headings and the
    // other frame's results must be as before the click.
    for (const auto& [name, text] : now)
        if (!written.contains(name) && !faulting.count(name)) QCOMPARE(text, old.at(name));

    box->close();
    QApplication::processEvents();
    QCOMPARE(fault_box(*w), nullptr);

    // The next click works again.
    fill(*w, before);
    click(*w, button);
    QCOMPARE(fault_box(*w), nullptr);
    texts again = snapshot(*w);
    // The fields are filled as at first, so the whole window must return to its first state,
    // results kept by the fault included.
    for (const auto& [name, text] : old) QCOMPARE(again.at(name), text);
}

// Window modal means the box holds up its own form only; the start window and the second form go
// on working while it is open.
void solving_test::fault_box_is_window_modal_and_leaves_others_usable() {
    start_window start;
    start.show_window();
    click(start, q("Комманда1"));
    form& form1 = *made_window(model::powers_layout());
    // The square would be 1e400, so the fault comes at the first result.
    type(form1, q("s"), q("1e200"));
    click(form1, q("Комманда1"));
    QMessageBox* box = fault_box(form1);
    QVERIFY(box);
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QCOMPARE(box->parentWidget(), &form1);
    QCOMPARE(box->icon(), QMessageBox::Warning);

    // Pressed while the box of form1 is still open.
    click(start, q("Комманда2"));
    form& form2 = *made_window(model::progressions_layout());
    type(form2, q("s"), q("1"));
    type(form2, q("s1"), q("5"));
    type(form2, q("s2"), q("2"));
    click(form2, q("Комманда1"));
    QCOMPARE(caption(form2, q("rez1")), q("25"));
    QCOMPARE(fault_box(form2), nullptr);
    // Calculating in the other window has neither closed nor replaced this box.
    QVERIFY(fault_box(form1));
}

QTEST_MAIN(solving_test)
#include "solving_test.moc"
