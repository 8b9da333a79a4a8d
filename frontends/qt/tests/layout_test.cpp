// Every control of the three windows against its layout, written out once more here: name,
// kind, parent, box in twips and caption; window captions, sizes and options.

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

namespace {

struct expected_control {
    const char* name;
    const char* kind;    // frame, button, field, label, result, badge
    const char* parent;  // "" for the window
    const char* caption;
    int left, top, width, height;
};

const char* const contact =
    "С замечаниями, предложениями, вопросами пишите на: " KVAMEL_CONTACT_EMAIL
    "; за более новой версией заходите на " KVAMEL_WEBSITE_URL;

const expected_control start_controls[] = {
    {"Комманда1", "button", "", "Степень+Основные формулы", 4320, 120, 2415, 495},
    {"Комманда2", "button", "", "Прогрессии", 4320, 720, 2415, 495},
    {"Метка1", "label", "",
     "  Данная программа предназначена для решения элементарных математических примеров. ", 240, 120,
     3855, 375},
    {"Метка2", "badge", "", "FreeWare", 240, 1440, 1815, 375},
    {"Метка3", "label", "", contact, 240, 720, 3975, 615},
    {"Метка4", "label", "", nullptr, 5160, 1440, 1575, 375},  // the notice: any short text
};

const expected_control form1_controls[] = {
    {"степень", "frame", "", "Степень", 120, 120, 6855, 2055},
    {"s", "field", "степень", "", 1440, 360, 975, 285},
    {"Метка1", "label", "степень", "Введите число", 240, 360, 1215, 255},
    {"Метка2", "label", "степень", "Степени", 240, 720, 735, 255},
    {"x2", "label", "степень", " x2", 240, 960, 255, 255},
    {"x3", "label", "степень", " x3", 240, 1320, 255, 255},
    {"x4", "label", "степень", " x4", 240, 1680, 255, 255},
    {"x5", "label", "степень", " x5", 2040, 960, 255, 255},
    {"x6", "label", "степень", " x6", 2040, 1320, 255, 255},
    {"x7", "label", "степень", " x7", 2040, 1680, 255, 255},
    {"rez2", "result", "степень", "", 600, 960, 1335, 255},
    {"rez3", "result", "степень", "", 600, 1320, 1335, 255},
    {"rez4", "result", "степень", "", 600, 1680, 1335, 255},
    {"rez5", "result", "степень", "", 2400, 960, 1335, 255},
    {"rez6", "result", "степень", "", 2400, 1320, 1335, 255},
    {"rez7", "result", "степень", "", 2400, 1680, 1335, 255},
    {"Комманда1", "button", "степень", "Решить", 2520, 360, 1215, 375},
    {"x8", "label", "степень", " x8", 3840, 960, 255, 255},
    {"x9", "label", "степень", " x9", 3840, 1320, 255, 255},
    {"x10", "label", "степень", "x10", 3840, 1680, 255, 255},
    {"rez8", "result", "степень", "", 4200, 960, 1335, 255},
    {"rez9", "result", "степень", "", 4200, 1320, 1335, 255},
    {"rez10", "result", "степень", "", 4200, 1680, 1335, 255},
    {"Рамка1", "frame", "", "Основные формулы", 120, 2280, 6855, 3015},
    {"Метка3", "label", "Рамка1", "Введите A", 120, 360, 855, 255},
    {"Метка4", "label", "Рамка1", "Введите B", 2280, 360, 855, 255},
    {"st1", "field", "Рамка1", "", 1080, 360, 1095, 285},
    {"st2", "field", "Рамка1", "", 3240, 360, 1095, 285},
    {"yp1", "label", "Рамка1", "(a+b)^2", 120, 840, 615, 255},
    {"Метка5", "label", "Рамка1", "(a-b)^2", 120, 1200, 615, 255},
    {"Метка6", "label", "Рамка1", " a^2+b^2", 2280, 840, 735, 255},
    {"Метка7", "label", "Рамка1", " a^2-b^2", 2280, 1200, 735, 255},
    {"Метка8", "label", "Рамка1", "(a+b)^3", 120, 1560, 615, 255},
    {"Метка9", "label", "Рамка1", "(a-b)^3", 120, 1920, 615, 255},
    {"Метка10", "label", "Рамка1", " a^3+b^3", 2280, 1560, 735, 255},
    {"Метка11", "label", "Рамка1", " a^3-b^3", 2280, 1920, 735, 255},
    {"Метка12", "label", "Рамка1", "(a+b)^4", 120, 2280, 615, 255},
    {"Метка13", "label", "Рамка1", "(a-b)^4", 120, 2640, 615, 255},
    {"Метка14", "label", "Рамка1", " a^4+b^4", 2280, 2280, 735, 255},
    {"Метка15", "label", "Рамка1", " a^4-b^4", 2280, 2640, 735, 255},
    {"r1", "result", "Рамка1", "", 840, 840, 1335, 255},
    {"r2", "result", "Рамка1", "", 840, 1200, 1335, 255},
    {"r3", "result", "Рамка1", "", 840, 1560, 1335, 255},
    {"r4", "result", "Рамка1", "", 840, 1920, 1335, 255},
    {"r5", "result", "Рамка1", "", 840, 2280, 1335, 255},
    {"r6", "result", "Рамка1", "", 840, 2640, 1335, 255},
    {"r7", "result", "Рамка1", "", 3120, 840, 1335, 255},
    {"r8", "result", "Рамка1", "", 3120, 1200, 1335, 255},
    {"r9", "result", "Рамка1", "", 3120, 1560, 1335, 255},
    {"r10", "result", "Рамка1", "", 3120, 1920, 1335, 255},
    {"r11", "result", "Рамка1", "", 3120, 2280, 1335, 255},
    {"r12", "result", "Рамка1", "", 3120, 2640, 1335, 255},
    {"Комманда2", "button", "Рамка1", "Решить", 4560, 360, 1215, 375},
    {"Метка16", "badge", "", "FreeWare", 5280, 5400, 1695, 375},
};

const expected_control form2_controls[] = {
    {"Рамка1", "frame", "", "Арифметическая прогрессия", 120, 120, 3375, 2535},
    {"Рамка2", "frame", "", "Геометрическая прогрессия", 3600, 120, 3255, 2535},
    {"Метка1", "label", "Рамка1", "Введите  A1", 240, 360, 975, 255},
    {"Метка2", "label", "Рамка1", "Введите  N", 240, 720, 975, 255},
    {"Метка3", "label", "Рамка1", "Введите  D", 240, 1080, 975, 255},
    {"s", "field", "Рамка1", "", 1320, 360, 975, 285},
    {"s1", "field", "Рамка1", "", 1320, 720, 975, 285},
    {"s2", "field", "Рамка1", "", 1320, 1080, 975, 285},
    {"Комманда1", "button", "Рамка1", "Решить", 2400, 360, 735, 1095},
    {"rez1", "result", "Рамка1", "", 1320, 1560, 1335, 255},
    {"Метка4", "label", "Рамка1", "         Sn", 120, 1560, 975, 255},
    {"Метка5", "label", "Рамка1", "         An", 120, 1920, 975, 255},
    {"rez2", "result", "Рамка1", "", 1320, 1920, 1335, 255},
    {"Метка6", "label", "Рамка2", "Введите  B1", 120, 360, 975, 255},
    {"Метка7", "label", "Рамка2", "Введите  N", 120, 720, 975, 255},
    {"Метка8", "label", "Рамка2", "Введите  Q", 120, 1080, 975, 255},
    {"s4", "field", "Рамка2", "", 1200, 360, 975, 285},
    {"s5", "field", "Рамка2", "", 1200, 720, 975, 285},
    {"s6", "field", "Рамка2", "", 1200, 1080, 975, 285},
    {"Метка9", "label", "Рамка2", "         Sn", 120, 1560, 975, 255},
    {"Метка10", "label", "Рамка2", "         Bn", 120, 1920, 975, 255},
    {"rez3", "result", "Рамка2", "", 1200, 1560, 1335, 255},
    {"rez4", "result", "Рамка2", "", 1200, 1920, 1335, 255},
    {"Комманда2", "button", "Рамка2", "Решить", 2280, 360, 735, 1095},
    {"Метка16", "badge", "", "FreeWare", 5160, 2760, 1695, 375},
};

struct expected_window {
    const char* name;
    const char* caption;
    int width, height;
    std::span<const expected_control> controls;
};

const expected_window windows[] = {
    {"Форма3", "Квамель", 6840, 2010, start_controls},
    {"form1", "Квамель | версия 1.0 | Степень+Основные формулы", 7110, 5910, form1_controls},
    {"form2", "Квамель | Версия 1.0 | Прогрессии", 6930, 3240, form2_controls},
};

QRect pixels(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The controls of a window by layout name, Qt's own inner widgets left out.
QSet<QString> control_names(const QWidget& w) {
    QSet<QString> out;
    for (const QWidget* c : w.findChildren<QWidget*>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QStringLiteral("qt_")))
            out.insert(c->objectName());
    return out;
}

}  // namespace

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
    QCOMPARE(c->geometry(), box);
    QCOMPARE(c->parentWidget()->objectName(), parent.isEmpty() ? window : parent);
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
        QVERIFY(field->maxLength() >= 1 << 30);
        QVERIFY(field->alignment() & Qt::AlignLeft);
    } else if (kind == q("result")) {
        auto* result = qobject_cast<result_label*>(c);
        QVERIFY(result);
        shown = result->caption();
        QCOMPARE(result->text(), QString());
    } else {
        auto* label = qobject_cast<QLabel*>(c);
        QVERIFY(label);
        QVERIFY(!qobject_cast<result_label*>(c));
        QVERIFY(label->wordWrap());
        QVERIFY(label->alignment() & Qt::AlignLeft);
        QVERIFY(label->alignment() & Qt::AlignTop);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        shown = label->text();
        if (kind == q("badge")) QCOMPARE(label->font().pointSize(), 18);
    }
    if (any_caption) {
        QVERIFY(!shown.isEmpty());
        QVERIFY(!shown.contains('\n'));
    } else {
        QCOMPARE(shown, caption);
    }
    QVERIFY(!shown.contains('&'));
}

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
    QVERIFY(!w->isVisible());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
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
    QCOMPARE(expected.size(), controls);
    QCOMPARE(control_names(*w), expected);
}

void layout_test::resizing_keeps_boxes() {
    QFETCH(QString, window);
    const auto w = make_window(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QMap<QString, QRect> before;
    for (const QWidget* c : w->findChildren<QWidget*>()) before[c->objectName()] = c->geometry();
    for (const QSize s : {w->size() * 2, w->size() / 2, QSize(50, 40)}) {
        w->resize(s);
        QApplication::processEvents();
        for (const QWidget* c : w->findChildren<QWidget*>())
            QCOMPARE(c->geometry(), before.value(c->objectName()));
    }
}

void layout_test::fields_lie_over_overlapping_labels() {
    // Only where an input field overlaps a label does the order matter.
    form w{model::powers_layout()};
    QWidget* frame = w.named("степень");
    const QObjectList& order = frame->children();  // back to front
    QVERIFY(order.indexOf(w.named("s")) > order.indexOf(w.named("Метка1")));
    QVERIFY(w.named("s")->geometry().intersects(w.named("Метка1")->geometry()));
}

QTEST_MAIN(layout_test)
#include "layout_test.moc"
