// What a pupil sees around the results: fields read only in part are marked,
// results a fault left over look left over, the focus comes back after a
// fault, and the results can be copied whole.

#include "support.h"

#include "model/calculators.h"
#include "model/layout.h"
#include "model/reading.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTest>

#include <cmath>

using namespace kvamel::qt;
namespace model = kvamel::model;
using namespace kvamel::qt::testing;

namespace {

// Null when the field has no child action of this name, so a caller must know there is a mark
// before using the result.
QAction* mark_of(const form& w, const char* field) {
    return w.named<QLineEdit>(field)->findChild<QAction*>(q("partly_read"));
}

// The action may still exist as a child after it was taken off the field, so finding it is not
// enough: it must also stand in the field's own action list to count as shown. The const_cast is
// there because contains() takes a pointer to a non-const action.
bool marked(const form& w, const char* field) {
    const QAction* mark = mark_of(w, field);
    return mark && w.named<QLineEdit>(field)->actions().contains(const_cast<QAction*>(mark));
}

result_label& label(const form& w, const QString& name) { return *w.named<result_label>(name.toStdString()); }

// The tooltip Qt shows without hovering, if one is up.
QLabel* shown_tooltip() {
    // A tooltip is a top-level window of its own, not a child of the form, so it is looked for
    // among the application's windows. A hidden one may linger for a while, hence the visibility
    // check.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == q("qtooltip_label") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// The Active group is read explicitly, so the answer does not depend on whether the test window
// happens to be active.
QColor shown_colour(const result_label& l) { return l.palette().color(QPalette::Active, l.foregroundRole()); }
// Taken from the parent's palette, since the label's own palette is the thing under test.
QColor dimmed_colour(const result_label& l) {
    return l.parentWidget()->palette().color(QPalette::Disabled, l.foregroundRole());
}

}  // namespace

class pupil_view_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pin_c_locale(); }
    // Runs after each test function and each data row, so that events still pending from one
    // window are handled before the next one is made.
    void cleanup() { QApplication::processEvents(); }
    void fields_read_in_part_are_marked_data();
    void fields_read_in_part_are_marked();
    void the_mark_goes_when_the_text_changes_or_reads_whole();
    void the_note_shows_at_the_first_field_read_in_part_until_a_key();
    void results_left_over_look_left_over();
    void empty_results_are_not_marked_left_over();
    void focus_returns_to_the_pressed_button();
    void all_results_of_a_frame_are_copied();
    void the_contact_address_can_be_selected();
};

// The last column is the expectation. Blanks around a number, as in " 2.5 ", and an empty field do
// not count as read in part; a comma, an inner blank, a bar or a typographic minus does.
void pupil_view_test::fields_read_in_part_are_marked_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");
    QTest::newRow("comma") << q("form1") << q("Комманда1") << q("s") << q("2,5") << true;
    QTest::newRow("blank inside") << q("form1") << q("Комманда2") << q("st1") << q("1 000") << true;
    QTest::newRow("fraction bar") << q("form2") << q("Комманда1") << q("s2") << q("1/2") << true;
    // The escape takes exactly four hex digits, so this is the minus sign U+2212 followed by the
    // digit 3.
    QTest::newRow("typographic minus") << q("form2") << q("Комманда2") << q("s6") << q("\u22123") << true;
    QTest::newRow("whole number") << q("form1") << q("Комманда1") << q("s") << q(" 2.5 ") << false;
    QTest::newRow("empty") << q("form2") << q("Комманда1") << q("s") << QString() << false;
}

void pupil_view_test::fields_read_in_part_are_marked() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, marked);
    // The wording is the model's; here, that the field shows it.
    const QString note = QString::fromStdString(kvamel::model::reading_note(text.toStdString()));
    // Checks the row against the model before a window is involved: if they disagree, the failure
    // shows here and not as a fault of the field.
    QCOMPARE(note.isEmpty(), !marked);
    const auto w = make_window(window);
    w->show();
    type(*w, field, text);
    click(*w, button);
    QLineEdit* edit = w->named<QLineEdit>(field.toStdString());
    // The fetched bool hides the helper of the same name; the leading :: reaches the function.
    QCOMPARE(::marked(*w, qPrintable(field)), marked);
    // For an unmarked row the note is empty, so these two lines also check that no tooltip and no
    // description is left on the field.
    QCOMPARE(edit->toolTip(), note);
    QCOMPARE(edit->accessibleDescription(), note);
    if (!note.isEmpty()) {
        // Seen without colour: an icon in the field.
        QVERIFY(!mark_of(*w, qPrintable(field))->icon().isNull());
        QCOMPARE(mark_of(*w, qPrintable(field))->toolTip(), note);
    }
}

void pupil_view_test::the_mark_goes_when_the_text_changes_or_reads_whole() {
    form w{model::powers_layout()};
    w.show();
    type(w, q("s"), q("2,5"));
    click(w, q("Комманда1"));
    QVERIFY(marked(w, "s"));
    // No button is pressed between this key and the checks, so the edit alone has to take away
    // both the mark and the tooltip.
    QTest::keyClick(w.named<QLineEdit>("s"), Qt::Key_Backspace);
    QVERIFY(!marked(w, "s"));
    QVERIFY(w.named<QLineEdit>("s")->toolTip().isEmpty());

    type(w, q("s"), q("7x"));
    click(w, q("Комманда1"));
    QVERIFY(marked(w, "s"));
    // Another frame's press leaves this mark alone.
    click(w, q("Комманда2"));
    QVERIFY(marked(w, "s"));
    // With signals blocked setText emits no textChanged, so the edit cannot clear the mark as it
    // did above. What clears it is the press that reads 7 whole. The signals must be on again
    // before that press.
    w.named<QLineEdit>("s")->blockSignals(true);  // as if the text stayed, read whole this time
    w.named<QLineEdit>("s")->setText(q("7"));
    w.named<QLineEdit>("s")->blockSignals(false);
    click(w, q("Комманда1"));
    QVERIFY(!marked(w, "s"));
}

// The powers are written in order until one overflows. With 1e40 the 7th power is 1e280 and still
// fits a double, the 8th would be 1e320 and does not. So rez2 to rez7 are new, and rez8 to rez10
// keep the powers of 2.
void pupil_view_test::results_left_over_look_left_over() {
    form w{model::powers_layout()};
    w.show();
    type(w, q("s"), q("2"));
    click(w, q("Комманда1"));
    // Taken while the result is current, from a label that is left over after the next click.
    const QColor normal = shown_colour(label(w, q("rez8")));
    type(w, q("s"), q("1e40"));
    click(w, q("Комманда1"));
    close_fault_boxes(w);
    // Written before the fault was met, so they are current although the click as a whole failed.
    for (const QString& name : names("rez", 2, 7)) {
        QVERIFY(!label(w, name).stale());
        QCOMPARE(shown_colour(label(w, name)), normal);
    }
    const QStringList kept{q("256"), q("512"), q("1024")};
    for (int i = 0; i < 3; ++i) {
        result_label& l = label(w, names("rez", 8, 10)[i]);
        QVERIFY(l.stale());
        // Neither the whole text nor the drawn one changes; being left over shows only in colour,
        // tooltip and description.
        QCOMPARE(l.caption(), kept[i]);
        QCOMPARE(l.text(), kept[i]);
        QCOMPARE(shown_colour(l), dimmed_colour(l));
        // Without this the line above would also pass with a palette whose disabled colour equals
        // the normal one.
        QVERIFY(shown_colour(l) != normal);
        QVERIFY(l.toolTip().contains(q("не пересчитано")));
        // The notice is added at the end of the result's own description, which begins with x and
        // must survive.
        QVERIFY(l.accessibleDescription().endsWith(q(", не пересчитано")));
        QVERIFY(l.accessibleDescription().startsWith(q("x")));
    }
    // The next calculation that writes them makes them current again.
    type(w, q("s"), q("3"));
    click(w, q("Комманда1"));
    for (const QString& name : names("rez", 8, 10)) {
        QVERIFY(!label(w, name).stale());
        QCOMPARE(shown_colour(label(w, name)), normal);
        QVERIFY(!label(w, name).toolTip().contains(q("не пересчитано")));
    }
}

void pupil_view_test::empty_results_are_not_marked_left_over() {
    form w{model::progressions_layout()};
    w.show();
    click(w, q("Комманда2"));  // empty fields: 0 raised to -1 in Bn
    close_fault_boxes(w);
    // The fault kept rez4 from being written, but it never held a result, so nothing is left over
    // there. Sn comes before Bn and was written as 0.
    QVERIFY(!label(w, q("rez4")).stale());
    QCOMPARE(label(w, q("rez3")).caption(), q("0"));
}

void pupil_view_test::focus_returns_to_the_pressed_button() {
    form w{model::progressions_layout()};
    w.show();
    // focusWidget() is null while no window of the application is active, so the focus checks need
    // an active window first.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    type(w, q("s4"), q("1"));
    type(w, q("s5"), q("2"));
    // A ratio of 1 makes the sum divide 0 by 0, which is the fault this test needs.
    type(w, q("s6"), q("1"));
    auto* button = w.named<QPushButton>("Комманда2");
    // Pressed without taking the focus, as a screen reader's action does.
    w.named<QLineEdit>("s6")->setFocus();
    button->click();
    QMessageBox* box = fault_box(w);
    QVERIFY(box);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    QApplication::processEvents();
    // Retried, because the window system may give the activation back only some time after the box
    // has closed.
    QTRY_COMPARE(QApplication::focusWidget(), button);
}

void pupil_view_test::all_results_of_a_frame_are_copied() {
    form w{model::progressions_layout()};
    w.show();
    // Only the first element names its pair type; the others are converted to it. Both frames are
    // filled, so copying the wrong frame, or both, would show in the clipboard.
    for (const auto& [f, t] : {std::pair{"s", "1"}, {"s1", "5"}, {"s2", "2"}, {"s4", "1"}, {"s5", "3"}, {"s6", "2"}})
        type(w, q(f), q(t));
    click(w, q("Комманда1"));
    click(w, q("Комманда2"));

    result_label& sum = label(w, q("rez1"));
    const QPoint at(5, 5);
    // The event is sent straight to the label, so the real mouse position plays no part.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, sum.mapToGlobal(at));
    QApplication::sendEvent(&sum, &event);
    // The menu is still open when sendEvent returns, which lets the test reach its actions as
    // children of the label.
    QMenu* menu = sum.findChild<QMenu*>();
    QVERIFY(menu);
    QAction* copy_all = menu->findChild<QAction*>(q("copy_all"));
    QVERIFY(copy_all);
    QCOMPARE(copy_all->text(), q("Копировать все результаты"));
    // Its keys shown beside it, as the model gives them.
    QCOMPARE(copy_all->shortcut().toString(QKeySequence::PortableText),
             QString::fromUtf8(model::copy_all_shortcut.text.data(), qsizetype(model::copy_all_shortcut.text.size())));
    QAction* copy = menu->findChild<QAction*>(q("copy"));
    QVERIFY(copy);
    // Only the copying of the whole frame has keys; the single copy must not show any.
    QVERIFY(copy->shortcut().isEmpty());
    // Cleared first, so that text from an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    copy_all->trigger();
    // With first term 1, five terms and difference 2, An is 1 + 4·2 = 9 and Sn is (1 + 9)·5/2 =
    // 25. One line for each result, the last one ended too.
    QCOMPARE(QGuiApplication::clipboard()->text(), q("Sn = 25\nAn = 9\n"));
    menu->close();

    // The same from the keyboard, for the frame that has the focus.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // s5 belongs to the geometric frame, so the keys must copy that frame and not the one copied
    // from the menu: 1 + 2 + 4 = 7, and the last term is 4.
    w.named<QLineEdit>("s5")->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.named<QLineEdit>("s5"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), q("Sn = 7\nBn = 4\n"));
}

void pupil_view_test::the_contact_address_can_be_selected() {
    start_window start;
    // The window is not shown: both checks read properties it has once built.
    const auto* contact = start.named<QLabel>("Метка3");
    QVERIFY(contact->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(!(contact->focusPolicy() & Qt::TabFocus));  // stays out of the tab order
}

void pupil_view_test::the_note_shows_at_the_first_field_read_in_part_until_a_key() {
    const auto w = make_window(q("form2"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    type(*w, q("s"), q("1"));
    type(*w, q("s1"), q("1 000"));
    type(*w, q("s2"), q("2,5"));
    // Both s1 and s2 are read in part, but there is one tooltip, and it belongs to s1, the first
    // of them.
    click(*w, q("Комманда1"));
    QLabel* tip = shown_tooltip();
    QVERIFY(tip);
    QLineEdit* first = w->named<QLineEdit>("s1");
    QCOMPARE(tip->text(), first->toolTip());
    QCOMPARE(first->accessibleDescription(), first->toolTip());
    // The top of the note must lie less than one field height from the lower edge of the field.
    // For a field 20 pixels high, up to 19 pixels either way are allowed, since a style may shift
    // a tooltip a little.
    QVERIFY2(std::abs(tip->geometry().top() - first->mapToGlobal(QPoint(0, first->height())).y()) < first->height(),
             "the note stands at its field");
    QVERIFY(marked(*w, "s2"));

    // End moves the cursor and changes no text, so it is the key itself that hides the note.
    QTest::keyClick(first, Qt::Key_End);
    // Qt may hide a tooltip after a short delay, hence up to two seconds of waiting.
    QTRY_VERIFY_WITH_TIMEOUT(shown_tooltip() == nullptr, 2000);

    // Read whole: no note.
    type(*w, q("s1"), q("1000"));
    type(*w, q("s2"), q("2.5"));
    click(*w, q("Комманда1"));
    QVERIFY(shown_tooltip() == nullptr);
}

// The class with Q_OBJECT stands in a .cpp, so the code moc makes for it has to be included here,
// after the class; without it the test would not link.
QTEST_MAIN(pupil_view_test)
#include "pupil_view_test.moc"
