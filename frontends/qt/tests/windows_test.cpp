// The start window and its two calculator windows: shown on first click only,
// one of each, with no owner, independent of each other; prompts and results
// named for assistive technology.

#include "support.h"

#include "model/layout.h"
#include "model/spoken.h"
#include "qt/start_window.h"

#include <QTest>
#include <QWindow>

#include <memory>

using namespace kvamel::qt;
namespace model = kvamel::model;
using namespace kvamel::qt::testing;

namespace {

// Drives the start window with simulated clicks and checks what appears among the application's
// top-level widgets. The click tests go from a button name through the model's layout to the form
// made for it, while the buddy and naming tests build a single form with make_window and never
// click. The list of top-level widgets is shared by the whole run, so a count of one holds only if
// no earlier test or row left such a window behind. Counting by object name catches a duplicate
// that a search stopping at the first match would miss.
int top_levels_named(const QString& name) {
    int n = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) ++n;
    return n;
}

// Null until the window has been made, so a test clicks first. The button must be one that opens a
// window, because the layout pointer is dereferenced unchecked; made_window then compares layouts
// by address, not by name.
form* opened(start_window& start, const QString& button) {
    return made_window(*model::window_opened_by(start.layout(), button.toStdString()));
}

}  // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for the slot it is named after. button_rows stays outside the slots so that it is not run
// as a test itself.
class windows_test : public QObject {
    Q_OBJECT
    static void button_rows() {
        // The column names and types have to match the QFETCH lines of the tests that use these
        // rows, since values are looked up by name at run time.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        QTest::newRow("Степень+Основные формулы") << q("Комманда1") << q("form1");
        QTest::newRow("Прогрессии") << q("Комманда2") << q("form2");
    }
private slots:
    void initTestCase() { pin_c_locale(); }
    void start_shows_no_calculator_window();
    void each_click_shows_the_one_window_data() { button_rows(); }
    void each_click_shows_the_one_window();
    void a_second_click_brings_the_window_back_data() { button_rows(); }
    void a_second_click_brings_the_window_back();
    void calculator_windows_have_no_owner_data() { button_rows(); }
    void calculator_windows_have_no_owner();
    void closing_start_leaves_calculators_working();
    void closing_a_calculator_leaves_the_rest();
    void prompts_are_buddies_of_their_fields_data();
    void prompts_are_buddies_of_their_fields();
    void results_are_named_data();
    void results_are_named();
};

// Not even once it has made them ahead, while waiting for the pupil.
void windows_test::start_shows_no_calculator_window() {
    start_window start;
    start.show_window();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    // The macro keeps the event loop turning, which work done while idle needs. The two minutes
    // are only an upper limit; the wait ends as soon as the windows are ready.
    QTRY_VERIFY_WITH_TIMEOUT(start.openings_ready(), 120000);
    // Both windows must exist before the visibility loop, which would otherwise pass with nothing
    // made.
    QCOMPARE(top_levels_named(q("form1")), 1);
    QCOMPARE(top_levels_named(q("form2")), 1);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != &start) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void windows_test::each_click_shows_the_one_window() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    start_window start;
    start.show_window();
    click(start, button);
    form* first = opened(start, button);
    QVERIFY(first);
    QCOMPARE(first->objectName(), window);
    QVERIFY(QTest::qWaitForWindowExposed(first));

    // Both calculators have a field named s, so one line serves both rows.
    type(*first, q("s"), q("7"));
    click(start, button);
    // Closing may only hide the window: the same pointer is used afterwards and has to come back
    // from the next click.
    first->close();
    QVERIFY(!first->isVisible());
    click(start, button);
    QCOMPARE(opened(start, button), first);
    QVERIFY(first->isVisible());
    QCOMPARE(top_levels_named(window), 1);
    QVERIFY(start.isVisible());
}

namespace {

// Counts the times a window is raised above its siblings.
class raise_counter : public QObject {
public:
    int raised = 0;
    // Returning false passes the event on, so counting does not change how the window behaves.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ZOrderChange) ++raised;
        return false;
    }
};

}  // namespace

void windows_test::a_second_click_brings_the_window_back() {
    QFETCH(QString, button);
    start_window start;
    start.show_window();
    click(start, button);
    form* w = opened(start, button);
    QVERIFY(QTest::qWaitForWindowExposed(w));

    w->showMinimized();
    QApplication::processEvents();
    QVERIFY(w->isMinimized());
    // Activation moves to the start window first, so the wait for w at the end cannot pass just
    // because w was active all along.
    start.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&start));

    raise_counter counter;
    // Installed only now, so raises from the first opening are not counted.
    w->installEventFilter(&counter);
    click(start, button);
    QVERIFY(!w->isMinimized());
    QVERIFY(counter.raised > 0);
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->removeEventFilter(&counter);
}

void windows_test::calculator_windows_have_no_owner() {
    QFETCH(QString, button);
    start_window start;
    start.show_window();
    click(start, button);
    form* w = opened(start, button);
    // The native window has to exist before windowHandle() is used below; Qt keeps its transient
    // parent apart from the widget's parent, so both are checked.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->parentWidget(), nullptr);
    QCOMPARE(w->parent(), nullptr);
    QVERIFY(w->isWindow());
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QCOMPARE(w->windowHandle()->transientParent(), nullptr);
    QVERIFY(start.isVisible());
}

void windows_test::closing_start_leaves_calculators_working() {
    start_window start;
    start.show_window();
    click(start, q("Комманда1"));
    click(start, q("Комманда2"));
    // Closed but not destroyed: the object lives until the test returns, so this covers closing
    // alone.
    QVERIFY(start.close());
    QVERIFY(!start.isVisible());

    auto* form1 = made_window(model::powers_layout());
    auto* form2 = made_window(model::progressions_layout());
    QVERIFY(form1->isVisible());
    QVERIFY(form2->isVisible());
    type(*form1, q("s"), q("2"));
    click(*form1, q("Комманда1"));
    // Two to the tenth power is 1024.
    QCOMPARE(caption(*form1, q("rez10")), q("1024"));
    type(*form2, q("s"), q("1"));
    type(*form2, q("s1"), q("5"));
    type(*form2, q("s2"), q("2"));
    click(*form2, q("Комманда1"));
    // First term 1, five terms, step 2: 1, 3, 5, 7, 9, with the sum 25 and the last term 9.
    QCOMPARE(caption(*form2, q("rez1")), q("25"));
    QCOMPARE(caption(*form2, q("rez2")), q("9"));
}

void windows_test::closing_a_calculator_leaves_the_rest() {
    start_window start;
    start.show_window();
    click(start, q("Комманда1"));
    click(start, q("Комманда2"));
    QVERIFY(made_window(model::powers_layout())->close());
    QVERIFY(start.isVisible());
    QVERIFY(made_window(model::progressions_layout())->isVisible());
    click(start, q("Комманда1"));
    // made_window still finds a closed window, since Qt lists hidden top-level widgets too; only
    // isVisible tells the two states apart.
    QVERIFY(made_window(model::powers_layout())->isVisible());
}

void windows_test::prompts_are_buddies_of_their_fields_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    // The same label and field names occur in both forms, so each row needs its window as well.
    QTest::newRow("form1 number") << q("form1") << q("Метка1") << q("s");
    QTest::newRow("form1 A") << q("form1") << q("Метка3") << q("st1");
    QTest::newRow("form1 B") << q("form1") << q("Метка4") << q("st2");
    QTest::newRow("form2 A1") << q("form2") << q("Метка1") << q("s");
    QTest::newRow("form2 N arithmetic") << q("form2") << q("Метка2") << q("s1");
    QTest::newRow("form2 D") << q("form2") << q("Метка3") << q("s2");
    QTest::newRow("form2 B1") << q("form2") << q("Метка6") << q("s4");
    QTest::newRow("form2 N geometric") << q("form2") << q("Метка7") << q("s5");
    QTest::newRow("form2 Q") << q("form2") << q("Метка8") << q("s6");
}

void windows_test::prompts_are_buddies_of_their_fields() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, field);
    const std::unique_ptr<form> w = make_window(window);
    // A buddy ties the prompt to its field for mnemonics and assistive technology. Comparing
    // pointers proves it is this very field.
    QCOMPARE(w->named<QLabel>(label.toStdString())->buddy(), w->named(field.toStdString()));
}

// Heard by the names the model words: a formula caption in words, its
// result by that and its frame; the caption drawn as written.
void windows_test::results_are_named_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    // Rows come from the model's layouts, so a result added there is tested without a change here.
    // The layout name in the row title keeps rows of the two windows apart.
    for (const model::window_layout* layout : {&model::powers_layout(), &model::progressions_layout()})
        for (const model::result& r : layout->results)
            QTest::newRow(qPrintable(q(layout->name) + q(" ") + q(r.label)))
                << q(layout->name) << q(r.label) << q(r.named_by);
}

void windows_test::results_are_named() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    const std::unique_ptr<form> w = make_window(window);
    const model::window_layout& layout = *model::find_layout(window.toStdString());
    // The result's spoken name is held as its accessible description, while the caption below
    // carries its own as the accessible name.
    QCOMPARE(w->named(label.toStdString())->accessibleDescription(),
             q(model::spoken_result_name(layout, label.toStdString()).c_str()));
    const auto* drawn = w->named<QLabel>(caption.toStdString());
    QCOMPARE(drawn->accessibleName(), q(model::spoken_caption(layout, caption.toStdString()).c_str()));
    QCOMPARE(drawn->text(), q(model::find_control(layout, caption.toStdString())->caption));
}

QTEST_MAIN(windows_test)
#include "windows_test.moc"
