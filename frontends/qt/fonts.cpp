#include "qt/fonts.h"

#include "qt/compiled_fitting.h"

#include "model/window_controller.h"

#include "model/layout.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <map>
#include <tuple>

namespace kvamel::qt {

model::font_choice font_choice_of(const QFont& font) {
    const bool pixels = font.pointSizeF() <= 0;
    return {pixels ? double(font.pixelSize()) : font.pointSizeF(), pixels, font.stretch() > 0 ? font.stretch() : 100};
}

QFont font_at(const QFont& start, const model::font_choice& choice) {
    const model::font_choice was = font_choice_of(start);
    if (choice == was) return start;
    QFont font = start;
    if (choice.size != was.size) {
        if (choice.pixels)
            font.setPixelSize(int(choice.size));
        else
            font.setPointSizeF(choice.size);
    }
    if (choice.stretch != font.stretch()) font.setStretch(choice.stretch);
    return font;
}

QFont window_font() {
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QFont platform = QApplication::font();
    const model::font_choice chosen =
        model::window_font(font_choice_of(platform), frame,
                           [&](const model::font_choice& f) { return QFontMetrics(font_at(platform, f)).height(); });
    return font_at(platform, chosen);
}

QFont badge_font() {
    QFont font(QString::fromUtf8(model::badge_face), model::badge_points, QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

namespace {

// The same questions come again: the same button in four frames, the same
// captions in boxes of one size, a window made anew, or foreseen before it is
// made. Each is answered once for the run, by the start font's key and the
// captions, with the font to draw in; none where the start font fits.
using question = std::pair<QString, std::vector<caption_box>>;
struct answer {
    QFont start;
    std::optional<QFont> font;
};

std::map<question, answer>& answers() {
    static std::map<question, answer> known;
    return known;
}

// QFont::key leaves out the hinting, which changes widths.
QString key_of(const QFont& font) { return font.key() + QLatin1Char('/') + QString::number(font.hintingPreference()); }

QFont start_of(const compiled_start& s) {
    QFont font;
    font.fromString(QString::fromUtf8(s.font));
    font.setHintingPreference(QFont::HintingPreference(s.hinting));
    return font;
}

// Each start font of a table by its key, and whether its check passed,
// once a question has needed it.
struct checked_table {
    std::vector<QString> keys;
    std::vector<std::optional<bool>> passed;
};

checked_table keys_of(const compiled_table& table) {
    checked_table t;
    for (const compiled_start& s : table.starts) t.keys.push_back(key_of(start_of(s)));
    t.passed.assign(table.starts.size(), std::nullopt);
    return t;
}

bool same_captions(const compiled_table& table, const compiled_question& q, const std::vector<caption_box>& alike) {
    if (std::size_t(q.captions) != alike.size()) return false;
    for (std::size_t i = 0; i < alike.size(); ++i) {
        const compiled_caption& c = table.captions[std::size_t(q.first_caption) + i];
        const caption_box& a = alike[i];
        if (c.flags != a.flags || c.width != a.room.width() || c.height != a.room.height() ||
            QString::fromUtf8(c.text) != a.text)
            return false;
    }
    return true;
}

}  // namespace

caption_box label_caption(const QLabel& label) {
    return {label.text(), int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0),
            label.contentsRect().size()};
}

caption_box button_caption(const QString& text, QSize size, QStyle* style, const QWidget* button) {
    QStyleOptionButton option;
    if (button)
        option.initFrom(button);
    else
        option.direction = QGuiApplication::layoutDirection();
    option.rect = QRect(QPoint(0, 0), size);
    const QRect inside = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // A little air at each side; the style's own margin is for the size hint only.
    return {text, -1, QSize(inside.width() - model::button_caption_air, inside.height())};
}

bool caption_fits(const caption_box& c, const QFont& font, double wide, double tall) {
    const QFontMetrics metrics(font);
    if (c.flags < 0)
        return metrics.horizontalAdvance(c.text) <= c.room.width() / wide && metrics.height() <= c.room.height() / tall;
    const QSize box(int(c.room.width() / wide), int(c.room.height() / tall));
    const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), box), c.flags, c.text);
    if (needed.width() > box.width()) return false;
    if (needed.height() <= box.height()) return true;
    // One line may reach below the box where its glyphs leave the descent empty.
    return needed.height() <= metrics.height() &&
           metrics.ascent() + metrics.tightBoundingRect(c.text).bottom() < box.height();
}

bool captions_fit(const std::vector<caption_box>& alike, const QFont& font, double wide, double tall) {
    return std::all_of(alike.begin(), alike.end(),
                       [&](const caption_box& c) { return caption_fits(c, font, wide, tall); });
}

font_check check_of(const QFont& start, const QString& caption) {
    const QFontInfo resolved(start);
    const QFontMetrics metrics(start);
    // A family's condensed faces are what its narrower fonts are drawn in.
    QStringList faces = QFontDatabase::styles(resolved.family());
    faces.sort();
    return {resolved.family(), resolved.styleName(), metrics.height(), metrics.horizontalAdvance(caption),
            faces.join(QLatin1Char('\n'))};
}

std::optional<std::optional<QFont>> compiled_answer(const compiled_table& table, const QFont& start,
                                                    const std::vector<caption_box>& alike) {
    if (table.questions.empty()) return std::nullopt;
    // The program's own table is checked once a run; any other, each time.
    static checked_table program = keys_of(compiled_fitting);
    checked_table other;
    if (&table != &compiled_fitting) other = keys_of(table);
    checked_table& t = &table == &compiled_fitting ? program : other;
    const QString key = key_of(start);
    for (const compiled_question& q : table.questions) {
        const std::size_t s = std::size_t(q.start);
        if (t.keys[s] != key || !same_captions(table, q, alike)) continue;
        if (!t.passed[s]) {
            const compiled_start& was = table.starts[s];
            t.passed[s] = check_of(start, QString::fromUtf8(was.caption)) ==
                          font_check{QString::fromUtf8(was.family), QString::fromUtf8(was.face), was.line_height,
                                     was.caption_width, QString::fromUtf8(was.faces)};
        }
        if (!*t.passed[s]) return std::nullopt;
        if (!q.changed) return std::optional<QFont>();
        return std::optional<QFont>(font_at(start, {q.size, q.pixels, q.stretch}));
    }
    return std::nullopt;
}

std::optional<QFont> searched_font(const QFont& start, const std::vector<caption_box>& alike) {
    const model::fitted_font fitted =
        model::fit_font(font_choice_of(start), [&](const model::font_choice& f, double wide, double tall) {
            return captions_fit(alike, font_at(start, f), wide, tall);
        });
    return fitted.changed ? std::optional<QFont>(font_at(start, fitted.font)) : std::nullopt;
}

std::vector<answered_question> answered_questions() {
    std::vector<answered_question> all;
    for (const auto& [asked, known] : answers()) all.push_back({known.start, asked.second, known.font});
    return all;
}

std::optional<std::optional<QFont>> remembered_fit(const QFont& start, const std::vector<caption_box>& alike) {
    const question asked{key_of(start), alike};
    if (const auto known = answers().find(asked); known != answers().end()) return known->second.font;
    std::optional<std::optional<QFont>> compiled = compiled_answer(compiled_fitting, start, alike);
    if (compiled) answers().emplace(asked, answer{start, *compiled});
    return compiled;
}

void remember_fit(const QFont& start, const std::vector<caption_box>& alike, const std::optional<QFont>& font) {
    answers().emplace(question{key_of(start), alike}, answer{start, font});
}

std::optional<QFont> fitted_font(const QFont& start, const std::vector<caption_box>& alike) {
    if (alike.empty()) return std::nullopt;
    if (std::optional<std::optional<QFont>> known = remembered_fit(start, alike)) return *known;
    std::optional<QFont> font = searched_font(start, alike);
    remember_fit(start, alike, font);
    return font;
}

}  // namespace kvamel::qt
