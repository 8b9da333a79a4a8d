// Readability: text against its background in light and dark schemes, the
// badge red in every scheme, and every caption whole inside its box at the
// platform's font and at larger and smaller ones.

#include "support.h"

#include "model/layout.h"
#include "qt/colours.h"
#include "qt/compiled_fitting.h"
#include "qt/fonts.h"
#include "qt/start_window.h"

#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace kvamel::qt;
using namespace kvamel::model;
namespace model = kvamel::model;
using namespace kvamel::qt::testing;

namespace {

std::vector<std::unique_ptr<form>> all_windows() {
    std::vector<std::unique_ptr<form>> out;
    for (const char* name : {"Форма3", "form1", "form2"}) out.push_back(make_window(q(name)));
    return out;
}

// setColor without a group sets active, inactive and disabled alike. The shades matter to the box
// test: Light #40464c, Midlight #383e43 and Mid #25292c all differ from the window's #31363b, so a
// label filled with one of them stands out.
QPalette breeze_like_dark() {
    QPalette p;
    p.setColor(QPalette::Window, QColor("#31363b"));
    p.setColor(QPalette::WindowText, QColor("#eff0f1"));
    p.setColor(QPalette::Base, QColor("#232629"));
    p.setColor(QPalette::AlternateBase, QColor("#31363b"));
    p.setColor(QPalette::Text, QColor("#eff0f1"));
    p.setColor(QPalette::Button, QColor("#31363b"));
    p.setColor(QPalette::ButtonText, QColor("#eff0f1"));
    p.setColor(QPalette::Light, QColor("#40464c"));
    p.setColor(QPalette::Midlight, QColor("#383e43"));
    p.setColor(QPalette::Mid, QColor("#25292c"));
    p.setColor(QPalette::Dark, QColor("#1d2023"));
    p.setColor(QPalette::Shadow, QColor("#141618"));
    return p;
}

QPalette breeze_like_light() {
    QPalette p;
    p.setColor(QPalette::Window, QColor("#eff0f1"));
    p.setColor(QPalette::WindowText, QColor("#232629"));
    p.setColor(QPalette::Base, QColor("#fcfcfc"));
    p.setColor(QPalette::AlternateBase, QColor("#eff0f1"));
    p.setColor(QPalette::Text, QColor("#232629"));
    p.setColor(QPalette::Button, QColor("#eff0f1"));
    p.setColor(QPalette::ButtonText, QColor("#232629"));
    p.setColor(QPalette::Light, QColor("#ffffff"));
    p.setColor(QPalette::Midlight, QColor("#f7f7f7"));
    p.setColor(QPalette::Mid, QColor("#b7babd"));
    p.setColor(QPalette::Dark, QColor("#888e93"));
    p.setColor(QPalette::Shadow, QColor("#474a4c"));
    return p;
}

// A colour scheme as qt6ct ships it: each group's colours in role order.
QPalette qt6ct_scheme(const QString& path) {
    QSettings conf(path, QSettings::IniFormat);
    QPalette p;
    const std::pair<const char*, QPalette::ColorGroup> groups[] = {{"active_colors", QPalette::Active},
                                                                   {"inactive_colors", QPalette::Inactive},
                                                                   {"disabled_colors", QPalette::Disabled}};
    for (const auto& [key, group] : groups) {
        // The INI reader splits an unquoted value at its commas. A missing key gives an empty
        // list, and that group then keeps the default palette's colours.
        const QStringList colours = conf.value(QStringLiteral("ColorScheme/") + key).toStringList();
        // The position in the list is the role's number. The loop stops at the shorter of the list
        // and Qt's roles, so a scheme with fewer or more colours still loads; NoRole keeps its
        // place in the count but takes no colour.
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole) p.setColor(group, QPalette::ColorRole(role), QColor(colours[role].trimmed()));
    }
    return p;
}

// Asks for the active group by name, so the result does not depend on whether the window has the
// focus during the run.
QColor colour_of(const QWidget& w, QPalette::ColorRole role) { return w.palette().color(QPalette::Active, role); }

// Names repeat between windows: Метка2 is the badge in Форма3 but an ordinary caption in form1, so
// the window's name has to decide which one to compare with.
bool is_badge(const QWidget& w) {
    return w.objectName() == (w.window()->objectName() == q("Форма3") ? q("Метка2") : q("Метка16"));
}

}  // namespace

// Qt Test runs a slot once per row of its _data function, with init before and cleanup after each
// run. Palette and font are set on the whole application, so a test must leave nothing behind for
// the next; init and cleanup see to that, even where a check has failed and returned early.
class look_test : public QObject {
    Q_OBJECT
    static void palette_rows(bool all = true) {
        QTest::addColumn<QPalette>("palette");
        // The least contrast accepted for the badge's fixed red. A row with 1.0 accepts any, as
        // two equal colours already have a ratio of 1:1.
        QTest::addColumn<double>("badge_contrast");
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(q("Fusion")));
        QTest::newRow("Fusion light") << fusion->standardPalette() << 3.0;
        QTest::newRow("dark made from a button colour") << QPalette(QColor(0x35, 0x35, 0x35)) << 3.0;
        QTest::newRow("Breeze-like dark") << breeze_like_dark() << 3.0;
        QTest::newRow("Breeze-like light") << breeze_like_light() << 3.0;
        const QDir schemes(q("/usr/share/qt6ct/colors"));
        QVERIFY2(!schemes.entryList({q("*.conf")}).isEmpty(), "qt6ct's colour schemes are not installed (make deps)");
        // The badge's red is fixed; some of these schemes have dark windows.
        for (const QString& name : schemes.entryList({q("*.conf")}))
            QTest::newRow(qPrintable(q("qt6ct ") + name)) << qt6ct_scheme(schemes.filePath(name)) << 1.0;
        if (!all) return;
        // Every shade of black is black: no boxes, but the text reads.
        QTest::newRow("high contrast black") << QPalette(Qt::black) << 3.0;
        // The badge's fixed red reaches only 2.6:1 on this classic grey.
        QTest::newRow("light made from a classic grey") << QPalette(QColor(0xd4, 0xd0, 0xc8)) << 2.5;
    }
    static void font_rows() {
        QTest::addColumn<double>("points");
        // Zero leaves the application's own font as it is; the tests set a size just when points
        // is above zero.
        QTest::newRow("platform default") << 0.0;
        QTest::newRow("7 points") << 7.0;
        QTest::newRow("11 points") << 11.0;
        QTest::newRow("14 points") << 14.0;
    }
private slots:
    void init() {
        saved_font_ = QApplication::font();
        saved_palette_ = QApplication::palette();
    }
    void cleanup() {
        QApplication::setFont(saved_font_);
        QApplication::setPalette(saved_palette_);
    }
    void text_is_readable_data() { palette_rows(); }
    void text_is_readable();
    void schemes_followed_after_start_data() { palette_rows(); }
    void schemes_followed_after_start();
    void coloured_labels_show_as_boxes_data() { palette_rows(false); }
    void coloured_labels_show_as_boxes();
    void colour_values();
    void a_caption_exactly_as_wide_as_its_room_keeps_its_font_data();
    void a_caption_exactly_as_wide_as_its_room_keeps_its_font();
    void window_font_fits_rows_data() { font_rows(); }
    void window_font_fits_rows();
    void captions_fit_their_boxes_data() { font_rows(); }
    void captions_fit_their_boxes();
    void windows_open_without_measuring_after_the_start_has_waited_data() { font_rows(); }
    void windows_open_without_measuring_after_the_start_has_waited();

private:
    QFont saved_font_;
    QPalette saved_palette_;
};

namespace {

// Checks labels and line edits; other children fall through both casts. A failed check returns
// from this function alone, so at most the first bad widget of a window is reported and the caller
// goes on to its next window.
void check_readable(const form& w, double badge_contrast) {
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        const QString where = w.objectName() + '/' + c->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(c)) {
            const QColor text = colour_of(*label, label->foregroundRole());
            // A label paints its own background role only when it fills its background; otherwise
            // the parent's window colour shows through and is what the text is read against.
            const QColor back = label->autoFillBackground() ? colour_of(*label, label->backgroundRole())
                                                            : colour_of(*label->parentWidget(), QPalette::Window);
            if (is_badge(*label)) {
                // 18 points is large text, for which 3:1 is enough; the red is fixed.
                QCOMPARE(text, QColor(255, 0, 0));
                QVERIFY2(contrast_ratio(text, back) >= badge_contrast, qPrintable(where));
            } else {
                QVERIFY2(contrast_ratio(text, back) >= 4.5,
                         qPrintable(where + QStringLiteral(": %1 on %2").arg(text.name(), back.name())));
            }
        } else if (const auto* field = qobject_cast<const QLineEdit*>(c)) {
            QVERIFY2(contrast_ratio(colour_of(*field, QPalette::Text), colour_of(*field, QPalette::Base)) >= 4.5,
                     qPrintable(where));
        }
    }
}

}  // namespace

void look_test::text_is_readable() {
    QFETCH(QPalette, palette);
    QFETCH(double, badge_contrast);
    QApplication::setPalette(palette);
    for (const auto& w : all_windows()) check_readable(*w, badge_contrast);
}

void look_test::schemes_followed_after_start() {
    QFETCH(QPalette, palette);
    QFETCH(double, badge_contrast);
    // Made before the palette changes, so that a colour fixed while a window is built would show
    // up below as left over.
    const auto windows = all_windows();
    QApplication::setPalette(palette);
    QApplication::processEvents();
    for (const auto& w : windows) {
        check_readable(*w, badge_contrast);
        // A window without fields gives null here. Where there is one, its Base must equal the new
        // palette's exactly, as a field still in the old colours could pass the contrast check.
        const auto* field = w->findChild<QLineEdit*>();
        if (field) QCOMPARE(colour_of(*field, QPalette::Base), palette.color(QPalette::Active, QPalette::Base));
    }
}

void look_test::coloured_labels_show_as_boxes() {
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    for (const auto& w : all_windows()) {
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->autoFillBackground()) continue;
            QVERIFY2(colour_of(*l, l->backgroundRole()) != colour_of(*w, QPalette::Window),
                     qPrintable(w->objectName() + '/' + l->objectName()));
        }
    }
}

void look_test::colour_values() {
    // The low byte is red and the third one blue: 0x00336699 gives red 0x99, green 0x66 and blue
    // 0x33.
    QCOMPARE(fixed_colour(0x000000FF), QColor(255, 0, 0));
    QCOMPARE(fixed_colour(0x00336699), QColor(0x99, 0x66, 0x33));

    // Each system colour of the layouts and the palette roles it must take,
    // written out here rather than asked of the mapping.
    const struct {
        colour c;
        QPalette::ColorRole role, text_role;
    } expected[] = {
        {inactive_caption, QPalette::Mid, QPalette::ButtonText},
        {window_text, QPalette::WindowText, QPalette::Window},
        {active_border, QPalette::Midlight, QPalette::ButtonText},
        {inactive_caption_text, QPalette::Base, QPalette::Text},
        {three_d_light, QPalette::Light, QPalette::ButtonText},
    };
    for (const auto& e : expected) {
        QVERIFY(is_system_colour(e.c));
        QCOMPARE(system_colour_roles(e.c).colour, e.role);
        QCOMPARE(system_colour_roles(e.c).text_on_it, e.text_role);
    }
    QVERIFY(!is_system_colour(red));
    QCOMPARE(system_colour_roles(0x80000001).colour, QPalette::NoRole);

    // Which controls carry which colour, by layout name.
    form form1{model::powers_layout()};
    form form2{model::progressions_layout()};
    start_window start;
    auto role = [](const form& w, const char* name) { return w.named(name)->backgroundRole(); };
    auto text_role = [](const form& w, const char* name) { return w.named(name)->foregroundRole(); };
    // The role alone paints nothing: a plain label fills its background only when
    // autoFillBackground is on, so both are checked.
    QVERIFY(form1.named<QLabel>("x2")->autoFillBackground());
    QCOMPARE(role(form1, "x2"), QPalette::Mid);
    QCOMPARE(text_role(form1, "x2"), QPalette::ButtonText);
    QCOMPARE(role(form1, "yp1"), QPalette::Mid);
    QCOMPARE(role(form1, "rez2"), QPalette::Midlight);
    QCOMPARE(role(form2, "rez4"), QPalette::Midlight);
    QCOMPARE(role(form1, "Метка1"), QPalette::Light);
    QCOMPARE(role(form2, "Метка10"), QPalette::Light);
    QVERIFY(!form1.named<QLabel>("Метка2")->autoFillBackground());  // "Степени"
    QCOMPARE(start.named("Метка1")->foregroundRole(), QPalette::WindowText);
    QVERIFY(!start.named<QLabel>("Метка3")->autoFillBackground());
}

void look_test::a_caption_exactly_as_wide_as_its_room_keeps_its_font_data() {
    QTest::addColumn<QString>("text");
    // Flags of -1 mark a button's caption, which is measured as one plain line; other values are
    // passed on as alignment and wrapping. The lines column is the number expected, with 0 for a
    // single line whose lowest ink lies above the descent.
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("lines");
    const int wrapped = int(Qt::AlignLeft | Qt::TextWordWrap);
    QTest::newRow("a button's caption") << q("Вычислить") << -1 << 1;
    QTest::newRow("a label's one line") << q("Сумма первых членов") << wrapped << 1;
    QTest::newRow("a label's two lines") << q("Сумма первых членов") << wrapped << 2;
    // Its line may reach below the box where no glyph descends: to the ink's last row, not past it.
    QTest::newRow("a label's line without descenders") << q("Степень") << wrapped << 0;
}

// A caption whose room is exactly its advance and its line: nothing to shrink.
void look_test::a_caption_exactly_as_wide_as_its_room_keeps_its_font() {
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(int, lines);
    const QFont font = window_font();
    const QFontMetrics metrics(font);
    // Below two lines the room is too wide to wrap in. For two it is two thirds of the text's
    // advance, so 150 pixels give 100 and the text has to break at a space.
    const int wrap = lines < 2 ? 10000 : metrics.horizontalAdvance(text) * 2 / 3;
    const QSize exact = flags < 0 ? QSize(metrics.horizontalAdvance(text), metrics.height())
                                  : metrics.boundingRect(QRect(0, 0, wrap, 10000), flags, text).size();
    QCOMPARE(exact.height() > metrics.height(), lines > 1);
    // An empty answer means that the start font already fits. One pixel less in width has to bring
    // a different font, so the fit is neither too strict nor too loose at its edge.
    QVERIFY(!kvamel::qt::fitted_font(font, {{text, flags, exact}}));
    QVERIFY(kvamel::qt::fitted_font(font, {{text, flags, exact - QSize(1, 0)}}));
    if (lines == 0) {
        // tightBoundingRect counts from the baseline, and its bottom is the last row with ink,
        // hence the 1 to turn a row into a count. With an ascent of 12 and a bottom of -1, the ink
        // takes 12 rows.
        const int ink_rows = metrics.ascent() + metrics.tightBoundingRect(text).bottom() + 1;
        QVERIFY(ink_rows < metrics.height());
        QVERIFY(!kvamel::qt::fitted_font(font, {{text, flags, QSize(exact.width(), ink_rows)}}));
        QVERIFY(kvamel::qt::fitted_font(font, {{text, flags, QSize(exact.width(), ink_rows - 1)}}));
    }
}

void look_test::window_font_fits_rows() {
    QFETCH(double, points);
    if (points > 0) {
        QFont f = QApplication::font();
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    for (const auto& w : all_windows()) {
        const QFontMetrics metrics(w->font());
        // Integer division gives 17, the most pixels a line may take whatever the application's
        // font.
        QVERIFY(metrics.height() <= 255 / 15);
        // Fitting may shrink the platform's font but not enlarge it, so at 7 points the windows
        // stay at 7 or below.
        QVERIFY(w->font().pointSizeF() <= QApplication::font().pointSizeF());
        for (const QLineEdit* field : w->findChildren<QLineEdit*>()) {
            const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            // The frame is counted above and below, with 2 pixels to spare: a font 13 high in a
            // frame of 1 needs a field at least 17 high.
            QVERIFY2(QFontMetrics(field->font()).height() + 2 * frame + 2 <= field->height(),
                     qPrintable(w->objectName() + '/' + field->objectName()));
        }
    }
}

void look_test::captions_fit_their_boxes() {
    QFETCH(double, points);
    if (points > 0) {
        QFont f = QApplication::font();
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    for (const auto& w : all_windows()) {
        for (const QWidget* c : w->findChildren<QWidget*>()) {
            const QString where = w->objectName() + '/' + c->objectName();
            // result_label is a QLabel too, so the second cast is what leaves the results out of
            // this check.
            if (const auto* label = qobject_cast<const QLabel*>(c); label && !qobject_cast<const result_label*>(c)) {
                const QFontMetrics m(label->font());
                const QRect box = label->contentsRect();
                const QRect needed = m.boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, label->text());
                QVERIFY2(needed.width() <= box.width(), qPrintable(where));
                const bool one_line = needed.height() <= m.height();
                // The last row the text reaches, counted from 0. One line may hang over by its
                // empty descent, so its ink is measured: an ascent of 12 and a bottom of 3 give
                // row 15, which needs a box 16 high. Wrapped text is held to its full height.
                const int ink_bottom =
                    one_line ? m.ascent() + m.tightBoundingRect(label->text()).bottom() : needed.height() - 1;
                QVERIFY2(ink_bottom < box.height(), qPrintable(where));
                QVERIFY2(label->font().pointSizeF() >= 6.0, qPrintable(where));
            } else if (const auto* button = qobject_cast<const QPushButton*>(c)) {
                // Strictly less, with 4 pixels kept back: a button 80 wide takes a caption of at
                // most 75.
                QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width() - 4,
                         qPrintable(where));
            } else if (const auto* frame = qobject_cast<const QGroupBox*>(c)) {
                QVERIFY2(QFontMetrics(frame->font()).horizontalAdvance(frame->title()) < frame->width() - 16,
                         qPrintable(where));
            }
        }
    }
}

// Left to wait after its first paint, the start window makes its windows
// ahead, hidden; a click then only shows its window: nothing is measured or
// made on it.
void look_test::windows_open_without_measuring_after_the_start_has_waited() {
    QFETCH(double, points);
    if (points > 0) {
        QFont f = QApplication::font();
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    start_window start;
    // Showing the window brings the first paint, which starts the timer that foresees the
    // openings; without it the wait below would run out.
    start.show_window();
    // Its own event loop, until the work it does of itself is done.
    QTRY_VERIFY_WITH_TIMEOUT(start.openings_ready(), 120000);
    // answered_questions keeps a record of the font questions asked, so its size serves as a count
    // of measurements. Both counts are taken once the openings are ready, so that whatever a click
    // adds shows as a difference.
    const int measured = int(kvamel::qt::answered_questions().size());
    const qsizetype widgets = QApplication::allWidgets().size();
    for (const model::control* c : focus_chain(start.layout())) {
        const window_layout* opens = window_opened_by(start.layout(), c->name);
        QVERIFY(opens);
        // Made but not yet shown, and, by the attribute on the next line, with its native window
        // already there: the state foresee_openings leaves after prepare and winId.
        QVERIFY(made_window(*opens) && !made_window(*opens)->isVisible());
        QVERIFY(made_window(*opens)->testAttribute(Qt::WA_WState_Created));
        // click runs its handlers before it returns, so the window can be checked on the next line
        // with no event loop between.
        start.named<QPushButton>(c->name)->click();
        QVERIFY(made_window(*opens)->isVisible());
        QCOMPARE(int(kvamel::qt::answered_questions().size()), measured);
        QCOMPARE(QApplication::allWidgets().size(), widgets);
    }
}

QTEST_MAIN(look_test)
#include "look_test.moc"
