#include "qt/fonts.h"

#include "model/window_controller.h"

#include "model/layout.h"

#include <QApplication>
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

std::map<question, std::optional<QFont>>& answers() {
    static std::map<question, std::optional<QFont>> known;
    return known;
}

// QFont::key leaves out the hinting, which changes widths.
QString key_of(const QFont& font) { return font.key() + QLatin1Char('/') + QString::number(font.hintingPreference()); }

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

int measured_questions() { return int(answers().size()); }

std::optional<QFont> fitted_font(const QFont& start, const std::vector<caption_box>& alike) {
    if (alike.empty()) return std::nullopt;
    question asked{key_of(start), alike};
    auto known = answers().find(asked);
    if (known == answers().end()) {
        const model::fitted_font fitted =
            model::fit_font(font_choice_of(start), [&](const model::font_choice& f, double wide, double tall) {
                const QFont font = font_at(start, f);
                return std::all_of(alike.begin(), alike.end(),
                                   [&](const caption_box& c) { return caption_fits(c, font, wide, tall); });
            });
        known = answers()
                    .emplace(std::move(asked),
                             fitted.changed ? std::optional<QFont>(font_at(start, fitted.font)) : std::nullopt)
                    .first;
    }
    return known->second;
}

void fit_captions(const std::vector<QLabel*>& alike) {
    if (alike.empty()) return;
    std::vector<caption_box> captions;
    for (const QLabel* l : alike) captions.push_back(label_caption(*l));
    if (const std::optional<QFont> font = fitted_font(alike.front()->font(), captions))
        for (QLabel* label : alike) label->setFont(*font);
}

void fit_caption(QPushButton& button) {
    if (const std::optional<QFont> font =
            fitted_font(button.font(), {button_caption(button.text(), button.size(), button.style(), &button)}))
        button.setFont(*font);
}

}  // namespace kvamel::qt
