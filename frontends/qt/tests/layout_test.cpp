// Every control of the three windows against the hand copy of their layouts:
// name, kind, parent, box and caption; window captions, sizes and options.

#include "layout_reference.h"
#include "support.h"

#include "model/layout.h"
#include "qt/start_window.h"

#include <QGroupBox>
#include <QSet>
#include <QTest>

#include <memory>

using namespace kvamel::qt;
namespace model = kvamel::model;
using namespace kvamel::qt::testing;
using namespace kvamel::model::reference;

namespace {

// The reference counts fifteen units to a pixel, and whole-number division drops the rest: 1000
// units give 66 pixels.
QRect pixels(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

// The controls of a window by layout name, Qt's own inner widgets left out.
QSet<QString> control_names(const QWidget& w) {
    // Children without a name, or with a name starting qt_, are parts Qt makes for itself and
    // would spoil the comparison with the layout.
    QSet<QString> out;
    for (const QWidget* c : w.findChildren<QWidget*>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QStringLiteral("qt_")))
            out.insert(c->objectName());
    return out;
}

}  // namespace

// Each test slot runs once per row that its _data slot adds. Three of them share window_rows(),
// with one row per window, while controls() has one row per control.
class layout_test : public QObject {
    Q_OBJECT
    static void window_rows();
private slots:
    void controls_data();
    void controls();
    void window_itself_data() { window_rows(); }
    void window_itself();
    void window_has_only_its_controls_data() { window_rows(); }
    void window_has_only_its_controls();
    void resizing_keeps_boxes_data() { window_rows(); }
    void resizing_keeps_boxes();
    void fields_lie_over_overlapping_labels();
};

// A null caption in the reference means that the wording is not laid down. It becomes any_caption
// with an empty text, because a QString column alone would not tell it from a caption that must be
// empty.
void layout_test::controls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("any_caption");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("box");
    for (const expected_window& w : windows)
        for (const expected_control& c : w.controls)
            QTest::newRow(qPrintable(q(w.name) + '/' + q(c.name)))
                << q(w.name) << q(c.name) << q(c.kind) << q(c.parent) << (c.caption == nullptr)
                << q(c.caption ? c.caption : "") << pixels(c.left, c.top, c.width, c.height);
}

// Checks one control in a fresh window: its box and parent first, then what its kind demands, and
// last the text gathered in shown.
void layout_test::controls() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(bool, any_caption);
    QFETCH(QString, caption);
    QFETCH(QRect, box);

    const auto w = make_window(window);
    QWidget* c = w->named(name.toStdString());
    QVERIFY2(c, qPrintable(name));
    // Geometry counts from the parent's corner, so the box of a control in a frame is given
    // relative to that frame.
    QCOMPARE(c->geometry(), box);
    // An empty parent in the reference stands for the window itself.
    QCOMPARE(c->parentWidget()->objectName(), parent.isEmpty() ? window : parent);
    // Frames lie directly in the window and are not nested.
    if (!parent.isEmpty()) QVERIFY(c->parentWidget()->parentWidget() == w.get());

    QString shown;
    if (kind == q("frame")) {
        auto* frame = qobject_cast<QGroupBox*>(c);
        QVERIFY(frame);
        shown = frame->title();
    } else if (kind == q("button")) {
        auto* button = qobject_cast<QPushButton*>(c);
        QVERIFY(button);
        shown = button->text();
    } else if (kind == q("field")) {
        auto* field = qobject_cast<QLineEdit*>(c);
        QVERIFY(field);
        shown = field->text();
        // 1 << 30 is 1073741824, far above the 32767 at which a line edit stops unless told
        // otherwise.
        QVERIFY(field->maxLength() >= 1 << 30);
        QVERIFY(field->alignment() & Qt::AlignLeft);
    } else if (kind == q("result")) {
        auto* result = qobject_cast<result_label*>(c);
        QVERIFY(result);
        // The whole text is read from the accessible name, as the drawn text may be a shorter
        // reading. Before a calculation the label draws nothing.
        shown = result->caption();
        QCOMPARE(result->text(), QString());
    } else {
        auto* label = qobject_cast<QLabel*>(c);
        QVERIFY(label);
        // A result_label is a QLabel too, so the cast above would also accept one in the place of
        // a plain caption.
        QVERIFY(!qobject_cast<result_label*>(c));
        QVERIFY(label->wordWrap());
        QVERIFY(label->alignment() & Qt::AlignLeft);
        QVERIFY(label->alignment() & Qt::AlignTop);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        shown = label->text();
        if (kind == q("badge")) QCOMPARE(label->font().pointSize(), 18);
    }
    // Where the wording is free, the caption must still exist and keep to one line.
    if (any_caption) {
        QVERIFY(!shown.isEmpty());
        QVERIFY(!shown.contains('\n'));
    } else {
        QCOMPARE(shown, caption);
    }
    // Qt takes an ampersand in a button's caption as the mark of a shortcut letter and would not
    // draw it as written.
    QVERIFY(!shown.contains('&'));
}

// The controls column is the count of reference rows, which window_has_only_its_controls()
// compares with the count of different names.
void layout_test::window_rows() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("controls");
    for (const expected_window& w : windows)
        QTest::newRow(w.name) << q(w.name) << q(w.caption) << QSize(w.width / 15, w.height / 15)
                              << int(w.controls.size());
}

void layout_test::window_itself() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    const auto w = make_window(window);
    QCOMPARE(w->objectName(), window);
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->isWindow());
    QCOMPARE(w->parentWidget(), nullptr);
    // Making a window must not show it; that is left to show_window().
    QVERIFY(!w->isVisible());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Compared after the window is exposed, so that a size changed while showing would be noticed.
    QCOMPARE(w->size(), size);
    QCOMPARE(w->windowModality(), Qt::NonModal);

    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->minimumSize() != w->maximumSize());  // sizable border
}

void layout_test::window_has_only_its_controls() {
    QFETCH(QString, window);
    QFETCH(int, controls);
    const auto w = make_window(window);
    QSet<QString> expected;
    for (const expected_window& ew : windows)
        if (q(ew.name) == window)
            for (const expected_control& c : ew.controls) expected.insert(q(c.name));
    // A set drops repeats, so a name entered twice in the reference shows up here: ten rows with
    // one repeat give nine names.
    QCOMPARE(expected.size(), controls);
    // Comparing whole sets catches a missing control as well as an extra one.
    QCOMPARE(control_names(*w), expected);
}

// The controls have fixed boxes and no layout manager, so a larger or smaller window must leave
// them where they were.
void layout_test::resizing_keeps_boxes() {
    QFETCH(QString, window);
    const auto w = make_window(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QMap<QString, QRect> before;
    for (const QWidget* c : w->findChildren<QWidget*>()) before[c->objectName()] = c->geometry();
    // The three sizes are worked out before the first resize, so both factors apply to the opening
    // size: 400 by 300 gives 800 by 600, then 200 by 150, then 50 by 40.
    for (const QSize s : {w->size() * 2, w->size() / 2, QSize(50, 40)}) {
        w->resize(s);
        // Lets pending resize and layout events run, so that a box they move is caught.
        QApplication::processEvents();
        for (const QWidget* c : w->findChildren<QWidget*>()) QCOMPARE(c->geometry(), before.value(c->objectName()));
    }
}

void layout_test::fields_lie_over_overlapping_labels() {
    // Only where an input field overlaps a label does the order matter.
    form w{model::powers_layout()};
    QWidget* frame = w.named("степень");
    // raise() moves a child to the end of its parent's list, so a higher index means nearer the
    // front.
    const QObjectList& order = frame->children();  // back to front
    QVERIFY(order.indexOf(w.named("s")) > order.indexOf(w.named("Метка1")));
    // Makes sure that the two really overlap; otherwise the order checked above would mean
    // nothing. Both lie in the same frame, so their boxes can be compared directly.
    QVERIFY(w.named("s")->geometry().intersects(w.named("Метка1")->geometry()));
}

QTEST_MAIN(layout_test)
#include "layout_test.moc"
