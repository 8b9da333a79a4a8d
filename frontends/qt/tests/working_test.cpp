// «Показать решение»: each result's working in a read-only window beside its
// calculator, from the menu of the result and from the keyboard for the frame
// in use. The texts are the model's; here, that the window shows them.

#include "support.h"

#include "model/placement.h"
#include "model/press.h"
#include "model/working.h"
#include "qt/colours.h"
#include "qt/working_window.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <algorithm>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace kvamel;
using namespace kvamel::qt;
using namespace kvamel::qt::testing;

namespace {

// Checks the window that shows how a calculator's results were worked out. A test fills a form,
// presses its button, opens the working through the result's context menu or the keyboard
// shortcut, and then reads the working_window found among the form's children. Expected lines come
// from running the same press in the model with no window, so both sides start from equal input.
// Later tests go on to placement, colours, line breaks and scrolling. A form also lays its working
// out while idle, so whether the event loop runs between press and shortcut decides which path is
// tested.
QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

using texts = std::map<QString, QString>;

result_label& label(form& w, const QString& name) { return *w.named<result_label>(name.toStdString()); }

// Sends a context menu event to the label, so the program's own handling builds the menu. The
// entry is found by object name, which leaves its wording to be checked separately. Null means no
// menu or no such entry. The menu stays a child of the label, so call close_menus before asking
// again, or findChild may return the old one.
QAction* working_action(result_label& l) {
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, l.mapToGlobal(at));
    QApplication::sendEvent(&l, &event);
    QMenu* menu = l.findChild<QMenu*>();
    if (menu == nullptr) return nullptr;
    for (QAction* a : menu->actions())
        if (a->objectName() == QStringLiteral("show_working")) return a;
    return nullptr;
}

// Call this only when done with the action from working_action, since an action owned by the menu
// is deleted with it.
void close_menus(result_label& l) {
    for (QMenu* menu : l.findChildren<QMenu*>()) delete menu;
}

// Null until the form has made its working window. A window found here may still be hidden, as one
// laid out ahead is.
working_window* working_of(const form& w) { return w.findChild<working_window*>(QStringLiteral("working")); }

// Reads text(), the working before it is broken to the window's width, not what the editor draws.
// Without a window the list is empty, so check that before taking front().
QStringList working_lines_of(const form& w) {
    const working_window* shown = working_of(w);
    return shown ? shown->text().split(QLatin1Char('\n')) : QStringList();
}

// The model's working of one result for these field texts.
QStringList model_working(const model::window_layout& layout, const QString& button, const texts& fields,
                          const QString& result) {
    // The button must belong to this layout, as the pointer is dereferenced unchecked.
    const model::calculator& calculator = *model::calculator_for(layout, button.toStdString());
    std::map<std::string, calc::evaluation> evaluations;
    // Runs the press with three callbacks: one reads field texts from the map, one ignores what it
    // is given, and one keeps each evaluation under its result's label. Only the fault is kept
    // from the returned report.
    const auto report = model::press(
                            layout, calculator,
                            [&](std::string_view f) {
                                const auto found = fields.find(utf8(f));
                                // A field left out of the map reads as empty text; the typed list
                                // below follows the same rule.
                                return found == fields.end() ? std::string() : found->second.toStdString();
                            },
                            [](std::string_view, std::string_view) {},
                            [&](std::string_view l, const calc::evaluation& e) { evaluations[std::string(l)] = e; })
                            .fault;
    QStringList lines;
    const auto found = evaluations.find(result.toStdString());
    // A result the press never evaluated, such as one after a fault, gives an empty list.
    if (found == evaluations.end()) return lines;
    std::optional<calc::fault_kind> kind;
    // The fault belongs to the one result it names; any other result is worded without it.
    if (report && report->label == found->first) kind = report->kind;
    // Kept in the order of calculator.fields, because the texts are passed on without their names.
    std::vector<std::string> typed;
    for (const char* f : calculator.fields) {
        const auto text = fields.find(utf8(f));
        typed.push_back(text == fields.end() ? std::string() : text->second.toStdString());
    }
    for (const std::string& line : model::working_lines(calculator.calculation(), found->second, kind, typed))
        lines << QString::fromStdString(line);
    return lines;
}

void fill(form& w, const texts& fields) {
    for (const auto& [field, text] : fields) type(w, field, text);
}

// The working shortcut pressed in a field of the window.
void press_working_shortcut(form& w, const QString& field) {
    // The window is activated before the field takes focus, because a shortcut is matched in the
    // active window. The focused field decides which frame's workings are shown.
    w.activateWindow();
    w.named<QLineEdit>(field.toStdString())->setFocus();
    // PortableText makes the shortcut's text read the same whatever the user's language.
    QTest::keySequence(&w, QKeySequence(utf8(model::working_shortcut.text), QKeySequence::PortableText));
}

// Null both when there is no working window and when it has no such editor.
QPlainTextEdit* working_text_of(const form& w) {
    const working_window* shown = working_of(w);
    return shown ? shown->findChild<QPlainTextEdit*>(QStringLiteral("working_text")) : nullptr;
}

}  // namespace

// Lets Qt Test hold this map in a data column. The macro must stand outside any namespace, and the
// alias keeps the comma of the map type out of its argument.
Q_DECLARE_METATYPE(texts)

class working_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pin_c_locale(); }
    void menu_shows_the_working_of_its_result_data();
    void menu_shows_the_working_of_its_result();
    void menu_entry_is_off_where_there_is_no_working();
    void shortcut_shows_the_workings_of_the_frame_in_use();
    void one_read_only_window_beside_each_calculator();
    void working_reads_in_every_scheme_without_a_text_cursor_data();
    void working_reads_in_every_scheme_without_a_text_cursor();
    void a_narrow_window_breaks_lines_after_an_operator();
    void a_working_laid_out_ahead_shows_as_one_laid_out_at_the_shortcut();
    void the_working_is_broken_into_lines_once_as_it_first_shows();
    void a_working_shown_again_starts_at_its_top();
};

void working_test::menu_shows_the_working_of_its_result_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<texts>("fields");
    QTest::addColumn<QString>("result");
    QTest::newRow("fifth_power") << q("form1") << q("Комманда1") << texts{{q("s"), q("1.5")}} << q("rez5");
    // With 3 and −2 the square of the sum is 1, and the fourth powers in the next row add up to 81
    // + 16 = 97; the negative B puts a signed number into the working.
    QTest::newRow("square_of_a_sum_with_a_negative_b")
        << q("form1") << q("Комманда2") << texts{{q("st1"), q("3")}, {q("st2"), q("-2")}} << q("r1");
    QTest::newRow("sum_of_fourth_powers")
        << q("form1") << q("Комманда2") << texts{{q("st1"), q("3")}, {q("st2"), q("-2")}} << q("r11");
    // Ten terms from 2 in steps of 3 end at 29, and (2 + 29) · 10 / 2 = 155.
    QTest::newRow("arithmetic_sum") << q("form2") << q("Комманда1")
                                    << texts{{q("s"), q("2")}, {q("s1"), q("10")}, {q("s2"), q("3")}} << q("rez1");
    // The terms are 8, 4, 2, so the third is 2.
    QTest::newRow("geometric_term") << q("form2") << q("Комманда2")
                                    << texts{{q("s4"), q("8")}, {q("s5"), q("3")}, {q("s6"), q("0.5")}} << q("rez4");
    // 1e40 to the eighth is 1e320, beyond the range of a double, while the seventh power, 1e280,
    // still fits.
    QTest::newRow("faulted_power_stops_at_its_product")
        << q("form1") << q("Комманда1") << texts{{q("s"), q("1e40")}} << q("rez8");
    // With a ratio of 1 the difference between Q and 1 is zero, and the sum's formula divides by
    // it.
    QTest::newRow("faulted_geometric_sum_stops_at_its_division")
        << q("form2") << q("Комманда2") << texts{{q("s4"), q("5")}, {q("s5"), q("3")}, {q("s6"), q("1")}} << q("rez3");
}

void working_test::menu_shows_the_working_of_its_result() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(texts, fields);
    QFETCH(QString, result);
    const auto w = make_window(window);
    w->show();
    fill(*w, fields);
    click(*w, button);
    // The faulting rows open a message box, which is closed before the menu is asked for; for the
    // other rows there is none.
    if (QMessageBox* box = fault_box(*w)) box->close();

    result_label& l = label(*w, result);
    QAction* action = working_action(l);
    QVERIFY(action);
    QCOMPARE(action->text(), utf8(model::working_command));
    QVERIFY(action->isEnabled());
    action->trigger();
    close_menus(l);

    working_window* shown = working_of(*w);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    QCOMPARE(shown->windowTitle(), utf8(model::working_title));
    const QStringList lines = working_lines_of(*w);
    // The first line names the result, and the working itself starts on the second.
    QCOMPARE(lines.front(), utf8(model::working_name(w->layout(), result.toStdString())));
    const QStringList expected = model_working(w->layout(), button, fields, result);
    // An empty list would equal an empty mid() below, and the test would pass having compared
    // nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(lines.mid(1, expected.size()), expected);
}

void working_test::menu_entry_is_off_where_there_is_no_working() {
    form w{model::powers_layout()};
    w.show();
    // Before any press the entry is already in the menu, only disabled.
    QAction* before = working_action(label(w, q("rez9")));
    QVERIFY(before);
    QVERIFY(!before->isEnabled());
    close_menus(label(w, q("rez9")));

    // A good press first gives every power a working. The disabled entry for rez9 at the end then
    // shows that the faulted press took the earlier one away.
    type(w, q("s"), q("2"));
    click(w, q("Комманда1"));
    type(w, q("s"), q("1e40"));
    click(w, q("Комманда1"));
    if (QMessageBox* box = fault_box(w)) box->close();
    // The faulted result has its working up to the fault; the ones after it none.
    QAction* faulted = working_action(label(w, q("rez8")));
    QVERIFY(faulted && faulted->isEnabled());
    close_menus(label(w, q("rez8")));
    QAction* left_over = working_action(label(w, q("rez9")));
    QVERIFY(left_over && !left_over->isEnabled());
    close_menus(label(w, q("rez9")));
}

void working_test::shortcut_shows_the_workings_of_the_frame_in_use() {
    form w{model::powers_layout()};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    type(w, q("st1"), q("3"));
    type(w, q("st2"), q("-2"));
    click(w, q("Комманда2"));
    w.activateWindow();
    // st1 is one of the fields Комманда2 reads, so focus here makes that frame the one in use.
    w.named<QLineEdit>("st1")->setFocus();
    QTest::keySequence(&w, QKeySequence(utf8(model::working_shortcut.text), QKeySequence::PortableText));

    const QStringList lines = working_lines_of(w);
    QVERIFY(!lines.isEmpty());
    // Each result of the frame must have its heading and all its model lines somewhere in the
    // window; their order is not checked.
    for (const char* r : calc::formulas_labels) {
        QVERIFY2(lines.contains(utf8(model::working_name(w.layout(), r))), r);
        for (const QString& line :
             model_working(w.layout(), q("Комманда2"), {{q("st1"), q("3")}, {q("st2"), q("-2")}}, q(r)))
            QVERIFY2(lines.contains(line), qPrintable(line));
    }
    QVERIFY2(!lines.contains(utf8(model::working_name(w.layout(), "rez2"))), "only the frame in use");
}

void working_test::one_read_only_window_beside_each_calculator() {
    form w{model::progressions_layout()};
    // A fixed place on the screen, so the placement compared below starts from a known point.
    w.move(40, 40);
    w.show();
    fill(w, {{q("s"), q("1")}, {q("s1"), q("5")}, {q("s2"), q("2")}});
    click(w, q("Комманда1"));
    QAction* first = working_action(label(w, q("rez1")));
    QVERIFY(first);
    first->trigger();
    close_menus(label(w, q("rez1")));
    QAction* second = working_action(label(w, q("rez2")));
    QVERIFY(second);
    second->trigger();
    close_menus(label(w, q("rez2")));

    // The second request must reuse the window and replace its text, leaving rez2 as the heading.
    QCOMPARE(w.findChildren<working_window*>().size(), qsizetype(1));
    working_window& shown = *working_of(w);
    QVERIFY(working_lines_of(w).front() == utf8(model::working_name(w.layout(), "rez2")));
    // Frames are compared rather than client areas, so title bars and borders may not overlap
    // either.
    QVERIFY2(!shown.frameGeometry().intersects(w.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                            .arg(shown.frameGeometry().x())
                            .arg(shown.frameGeometry().y())
                            .arg(shown.frameGeometry().width())
                            .arg(shown.frameGeometry().height())
                            .arg(w.frameGeometry().x())
                            .arg(w.frameGeometry().y())
                            .arg(w.frameGeometry().width())
                            .arg(w.frameGeometry().height())));
    auto* text = shown.findChild<QPlainTextEdit*>(QStringLiteral("working_text"));
    QVERIFY(text);
    // As large and where the model says, from the text's font and the screen.
    const QFontMetrics metrics(text->font());
    const model::extent size = model::working_size(metrics.horizontalAdvance(QLatin1Char('0')), metrics.lineSpacing());
    QCOMPARE(shown.size(), QSize(size.width, size.height));
    const auto rectangle = [](const QRect& r) { return model::rectangle{r.left(), r.top(), r.width(), r.height()}; };
    const QRect frame = shown.frameGeometry();
    // The working's actual frame size goes in, because the width of the borders depends on the
    // platform.
    const model::point at = model::place_working(rectangle(w.frameGeometry()), {frame.width(), frame.height()},
                                                 rectangle(w.screen()->availableGeometry()));
    QCOMPARE(frame.topLeft(), QPoint(at.x, at.y));
    QVERIFY(text->isReadOnly());
    // A read-only text must still allow selection by keyboard and mouse, or the working could not
    // be copied out.
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Esc closes it; the calculator stays.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!shown.isVisible());
    QVERIFY(w.isVisible());
}

void working_test::working_reads_in_every_scheme_without_a_text_cursor_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::palette();
    // QPalette derives the remaining colours from the one button colour given; the rows that set
    // Base and Text replace the derived values.
    QTest::newRow("dark made from a button colour") << QPalette(QColor(0x35, 0x35, 0x35));
    QPalette dark(QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xef, 0xf0, 0xf1));
    QTest::newRow("dark base") << dark;
    QTest::newRow("high contrast black") << QPalette(Qt::black);
    QPalette white_on_black(Qt::black);
    white_on_black.setColor(QPalette::Base, Qt::black);
    white_on_black.setColor(QPalette::Text, Qt::white);
    QTest::newRow("high contrast white on black") << white_on_black;
}

// What is drawn, not what is asked: the text's pixels against the
// working's background, and nothing but the text where a cursor would blink.
void working_test::working_reads_in_every_scheme_without_a_text_cursor() {
    QFETCH(QPalette, palette);
    const QPalette saved = QApplication::palette();
    // Set before the form is made, so its widgets start out in this scheme; the saved palette is
    // put back at the end for the tests that follow.
    QApplication::setPalette(palette);
    form w{model::progressions_layout()};
    w.show();
    fill(w, {{q("s"), q("1")}, {q("s1"), q("5")}, {q("s2"), q("2")}});
    click(w, q("Комманда1"));
    QAction* action = working_action(label(w, q("rez1")));
    QVERIFY(action);
    action->trigger();
    close_menus(label(w, q("rez1")));
    auto* text = working_of(w)->findChild<QPlainTextEdit*>(QStringLiteral("working_text"));
    QVERIFY(text);
    QCOMPARE(text->cursorWidth(), 0);
    // The cursor at the end of the last line, where nothing else is drawn.
    QTextCursor end = text->textCursor();
    end.movePosition(QTextCursor::End);
    text->setTextCursor(end);
    const QRect at = text->cursorRect();
    const QImage image = text->viewport()->grab().toImage();
    // The background is sampled two pixels in from the bottom right corner, away from the lines of
    // text.
    const QColor back = image.pixelColor(image.width() - 2, image.height() - 2);
    // Scans three columns from the cursor's left edge, leaving out its top and bottom rows. One
    // pixel unlike the background is enough to fail.
    for (int y = at.top() + 1; y < at.bottom(); ++y)
        for (int x = at.left(); x <= at.left() + 2; ++x)
            QVERIFY2(image.pixelColor(x, y) == back, qPrintable(q("a cursor at %1,%2").arg(x).arg(y)));
    // Smoothed edges of letters blend into the background, so the strongest contrast in the image
    // stands for the text. The search starts at 1.0, the ratio of a colour to itself.
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) best = std::max(best, contrast_ratio(image.pixelColor(x, y), back));
    QVERIFY2(best >= 4.5, qPrintable(q("contrast %1").arg(best)));
    QApplication::setPalette(saved);
}

void working_test::a_narrow_window_breaks_lines_after_an_operator() {
    form w{model::powers_layout()};
    w.show();
    type(w, q("st1"), q("3"));
    type(w, q("st2"), q("-2"));
    click(w, q("Комманда2"));
    // r5 is the fourth power of the sum: for 3 and −2 its terms are 81, −216, 216, −96 and 16,
    // which add up to 1.
    QAction* action = working_action(label(w, q("r5")));
    QVERIFY(action);
    action->trigger();
    close_menus(label(w, q("r5")));
    working_window& shown = *working_of(w);
    auto* text = shown.findChild<QPlainTextEdit*>(QStringLiteral("working_text"));
    QVERIFY(text);
    const QFontMetrics metrics(text->font());
    // Wide enough for the first three terms and a small margin, so the line with all five has to
    // break.
    shown.resize(metrics.horizontalAdvance(q("= 81 + (−216) + 216 + ")) + 40, shown.height());
    // Breaks are put into the editor's text as real newlines, so it gains lines while text() does
    // not. The resize takes effect through events, hence the repeated check.
    QTRY_VERIFY(text->toPlainText().split(QLatin1Char('\n')).size() > working_lines_of(w).size());

    // Each drawn line fits; a line that goes on ends with an operator and the
    // next begins with it; the unbroken text is still the model's.
    const QStringList drawn = text->toPlainText().split(QLatin1Char('\n'));
    const int room = text->viewport()->width();
    const QStringList operators{q("+"), q("−"), q("·"), q("/")};
    bool broke = false;
    for (qsizetype i = 0; i + 1 < drawn.size(); ++i) {
        // The last word of a drawn line. If it is an operator, the line was broken there, and the
        // same operator is repeated at the start of the next: "216 +" is followed by "+ (−96)".
        const QString op = drawn[i].section(QLatin1Char(' '), -1);
        if (!operators.contains(op) || drawn[i].startsWith(q("при "))) continue;
        broke = true;
        QVERIFY2(drawn[i + 1].startsWith(op + QLatin1Char(' ')), qPrintable(drawn[i] + q(" / ") + drawn[i + 1]));
    }
    // Without this the loop would also pass if no line had been broken.
    QVERIFY(broke);
    for (const QString& line : drawn) QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
    QVERIFY(working_lines_of(w).contains(q("= 81 + (−216) + 216 + (−96) + 16")));
}

// After a press the window lays its working out while idle; the shortcut
// then only shows it, and it reads and draws as one laid out at the shortcut.
void working_test::a_working_laid_out_ahead_shows_as_one_laid_out_at_the_shortcut() {
    form ahead{model::powers_layout()};
    ahead.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ahead));
    type(ahead, q("s"), q("7"));
    click(ahead, q("Комманда1"));
    // Nobody has asked for the working yet; waiting here runs the event loop, and the idle form
    // makes the window by itself, still hidden.
    QTRY_VERIFY(working_of(ahead) != nullptr);
    QPlainTextEdit* laid_out = working_text_of(ahead);
    QVERIFY(laid_out);
    QVERIFY(!working_of(ahead)->isVisible());
    QVERIFY(!laid_out->toPlainText().isEmpty());
    // The revision grows with each change to the document, so an equal number after the shortcut
    // proves the text was shown as it stood and not set again.
    const int revision = laid_out->document()->revision();
    press_working_shortcut(ahead, q("s"));
    QVERIFY(working_of(ahead)->isVisible());
    QCOMPARE(laid_out->document()->revision(), revision);

    form at_once{model::powers_layout()};
    at_once.show();
    QVERIFY(QTest::qWaitForWindowExposed(&at_once));
    type(at_once, q("s"), q("7"));
    click(at_once, q("Комманда1"));
    // No events are processed between the click and this check, so the idle work has had no chance
    // to run and the shortcut must lay the working out itself.
    QVERIFY2(working_of(at_once) == nullptr, "the shortcut comes before the window is idle");
    press_working_shortcut(at_once, q("s"));
    QPlainTextEdit* shown = working_text_of(at_once);
    QVERIFY(shown && working_of(at_once)->isVisible());
    QCOMPARE(shown->toPlainText(), laid_out->toPlainText());
    QCOMPARE(working_of(at_once)->text(), working_of(ahead)->text());
    // Both windows must be on screen at their final size before their pixels are compared.
    QVERIFY(QTest::qWaitForWindowExposed(working_of(ahead)));
    QVERIFY(QTest::qWaitForWindowExposed(working_of(at_once)));
    QCOMPARE(shown->viewport()->grab().toImage(), laid_out->viewport()->grab().toImage());
}

// At the width it is shown at from the start, not first at the width of a
// window not yet laid out and then again as it maps.
void working_test::the_working_is_broken_into_lines_once_as_it_first_shows() {
    form w{model::powers_layout()};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    type(w, q("s"), q("7"));
    click(w, q("Комманда1"));
    // Follows the click directly, so the working is laid out by the shortcut and not ahead of it.
    press_working_shortcut(w, q("s"));
    QPlainTextEdit* shown = working_text_of(w);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(working_of(w)));
    // A plain editor given the same text once shows what revision a single setting leaves. A
    // higher number in the working would mean its text was set again or changed afterwards.
    QPlainTextEdit once;
    once.setPlainText(shown->toPlainText());
    QCOMPARE(shown->document()->revision(), once.document()->revision());
}

// Scrolled, closed and asked for again, with or without a press between.
void working_test::a_working_shown_again_starts_at_its_top() {
    form w{model::powers_layout()};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    type(w, q("s"), q("7"));
    click(w, q("Комманда1"));
    QTRY_VERIFY(working_of(w) != nullptr);
    press_working_shortcut(w, q("s"));
    QPlainTextEdit* shown = working_text_of(w);
    QVERIFY(shown);
    QScrollBar* bar = shown->verticalScrollBar();
    // The text must be taller than its view, or the scroll value would be 0 whatever the window
    // did.
    QVERIFY(bar->maximum() > 0);
    // The bar and editor pointers are kept across each closing, so the window has to be hidden and
    // reused, not built anew.
    const auto scroll_down_and_close = [&] {
        bar->setValue(bar->maximum());
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!working_of(w)->isVisible());
    };

    // First round: shown again with no press between, so the old text has to return to its top.
    scroll_down_and_close();
    press_working_shortcut(w, q("s"));
    QCOMPARE(bar->value(), 0);

    scroll_down_and_close();
    // Second round: the revision is taken before the press and has to change while the window is
    // hidden. The shortcut then shows a text laid out ahead, which must start at its top as well.
    const int revision = shown->document()->revision();
    click(w, q("Комманда1"));
    QTRY_VERIFY2(shown->document()->revision() != revision, "laid out ahead after the press");
    press_working_shortcut(w, q("s"));
    QCOMPARE(bar->value(), 0);
}

QTEST_MAIN(working_test)
#include "working_test.moc"
