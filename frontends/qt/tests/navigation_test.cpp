// The keyboard: tab chain and first focus of each window, Enter and Esc in a
// field press nothing, Space presses the focused button.

#include "support.h"

#include "model/layout.h"
#include "qt/start_window.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kvamel::qt;
namespace model = kvamel::model;
using namespace kvamel::qt::testing;

namespace {

// The expected order is written out by hand, so a wrong order in the layout cannot confirm itself.
// The first name is also where the focus must start. Any name other than the first two gets
// form2's chain.
QStringList chain(const QString& window) {
    if (window == q("Форма3")) return {q("Комманда1"), q("Комманда2")};
    if (window == q("form1")) return {q("s"), q("Комманда1"), q("st1"), q("st2"), q("Комманда2")};
    return {q("s"), q("s1"), q("s2"), q("Комманда1"), q("s4"), q("s5"), q("s6"), q("Комманда2")};
}

// Focus in another window, or none at all, becomes a plain text, so a comparison fails with a
// readable value instead of following a null pointer.
QString focused(const QWidget& w) {
    const QWidget* f = QApplication::focusWidget();
    return f && f->window() == &w ? f->objectName() : QStringLiteral("(none)");
}

// Until its window is active no widget has the application's focus, and focused would answer
// "(none)". The result is false if activation does not come in time, so callers must check it.
bool shown_and_active(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

}  // namespace

// The window and field rows are shared by several tests through their _data slots; each test makes
// its own window, so no focus or text carries over.
class navigation_test : public QObject {
    Q_OBJECT
    static void window_rows() {
        QTest::addColumn<QString>("window");
        for (const char* w : {"Форма3", "form1", "form2"}) QTest::newRow(w) << q(w);
    }
    // Crosses fields with keys: form1 has 3 fields and form2 has 6, which with three keys makes 27
    // rows. The start window is absent as it has no fields. Return and Enter are separate key
    // codes in Qt, the second being the keypad's, so both are tried.
    static void field_rows() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        for (const char* w : {"form1", "form2"})
            for (const QString& f : chain(q(w)))
                if (!f.startsWith(q("Комманда")))
                    for (const auto& [key, name] :
                         {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"},
                          std::pair{Qt::Key_Escape, "Esc"}})
                        QTest::newRow(qPrintable(q(w) + '/' + f + '/' + q(name))) << q(w) << f << int(key);
    }
private slots:
    void initTestCase() { pin_c_locale(); }
    void first_focus_data() { window_rows(); }
    void first_focus();
    void tab_goes_round_data() { window_rows(); }
    void tab_goes_round();
    void backtab_goes_back_data() { window_rows(); }
    void backtab_goes_back();
    void only_fields_and_buttons_take_focus_data() { window_rows(); }
    void only_fields_and_buttons_take_focus();
    void enter_and_esc_press_nothing_data() { field_rows(); }
    void enter_and_esc_press_nothing();
    void space_presses_the_focused_button();
};

void navigation_test::first_focus() {
    QFETCH(QString, window);
    const auto w = make_window(window);
    QVERIFY(shown_and_active(*w));
    QCOMPARE(focused(*w), chain(window).first());
}

void navigation_test::tab_goes_round() {
    QFETCH(QString, window);
    const auto w = make_window(window);
    QVERIFY(shown_and_active(*w));
    const QStringList expected = chain(window);
    // The starting focus is the first entry, so one Tab per stop gives one entry more than the
    // chain. For form1 that is five presses and six names, the last being "s" again.
    QStringList visited{focused(*w)};
    for (int i = 0; i < expected.size(); ++i) {
        // The key goes to whichever widget has the focus now, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focused(*w);
    }
    QCOMPARE(visited, expected + QStringList{expected.first()});
}

void navigation_test::backtab_goes_back() {
    QFETCH(QString, window);
    const auto w = make_window(window);
    QVERIFY(shown_and_active(*w));
    QStringList expected = chain(window);
    // The first stop stays in front and the rest turn round: form1 gives s, Комманда2, st2, st1,
    // Комманда1, and then s again.
    std::reverse(expected.begin() + 1, expected.end());
    QStringList visited{focused(*w)};
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        visited << focused(*w);
    }
    QCOMPARE(visited, expected + QStringList{expected.first()});
}

void navigation_test::only_fields_and_buttons_take_focus() {
    QFETCH(QString, window);
    const auto w = make_window(window);
    QStringList taking;
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (c->focusPolicy() & Qt::TabFocus) taking << c->objectName();
    // Children are found in the order of the widget tree, not of the tab chain, so both lists are
    // sorted. Order is the other tests' business; here a missing or an extra widget shows up.
    taking.sort();
    QStringList expected = chain(window);
    expected.sort();
    QCOMPARE(taking, expected);
}

void navigation_test::enter_and_esc_press_nothing() {
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(int, key);
    const auto w = make_window(window);
    QVERIFY(shown_and_active(*w));
    auto* edit = w->named<QLineEdit>(field.toStdString());
    edit->setFocus();
    // Typed so that a key which clears or alters the field is noticed at the end.
    QTest::keyClicks(edit, QStringLiteral("12"));

    // Held by pointer because a QSignalSpy can be neither copied nor moved into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        spies.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    QTest::keyClick(edit, Qt::Key(key));
    // A reaction that was only queued by the key must run before the counts are read.
    QApplication::processEvents();

    for (const auto& spy : spies) QCOMPARE(spy->count(), 0);
    // Catches a calculation started by the key without any button's clicked signal.
    for (const result_label* r : w->findChildren<result_label*>()) QCOMPARE(r->caption(), QString());
    QVERIFY(w->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QCOMPARE(fault_box(*w), nullptr);
}

void navigation_test::space_presses_the_focused_button() {
    form w{model::powers_layout()};
    QVERIFY(shown_and_active(w));
    type(w, q("s"), q("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(w), q("Комманда1"));
    // Attached after the Tab, so the one click counted can only come from Space.
    QSignalSpy spy(w.named<QPushButton>("Комманда1"), &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(spy.count(), 1);
    // The results show that the press also calculated: 3 squared is 9 and 3 to the tenth is 59049.
    QCOMPARE(caption(w, q("rez2")), q("9"));
    QCOMPARE(caption(w, q("rez10")), q("59049"));
}

QTEST_MAIN(navigation_test)
#include "navigation_test.moc"
