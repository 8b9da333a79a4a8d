#include "qt/fonts.h"

#include "model/window_controller.h"

#include "model/layout.h"

#include <QApplication>
#include <QFontMetrics>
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
// captions in boxes of one size, a window made anew. Each is answered once
// for the run, by the start font's key, the texts with their flags and boxes;
// a button's flags are -1.
using caption = std::tuple<QString, int, int, int>;
using question = std::pair<QString, std::vector<caption>>;

std::map<question, model::fitted_font>& answers() {
    static std::map<question, model::fitted_font> known;
    return known;
}

// QFont::key leaves out the hinting, which changes widths.
QString key_of(const QFont& font) { return font.key() + QLatin1Char('/') + QString::number(font.hintingPreference()); }

bool caption_fits(const QString& text, int flags, const QFont& font, QSize box) {
    const QFontMetrics metrics(font);
    const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), box), flags, text);
    if (needed.width() > box.width()) return false;
    if (needed.height() <= box.height()) return true;
    // One line may reach below the box where its glyphs leave the descent empty.
    return needed.height() <= metrics.height() &&
           metrics.ascent() + metrics.tightBoundingRect(text).bottom() < box.height();
}

}  // namespace

void fit_captions(const std::vector<QLabel*>& alike) {
    if (alike.empty()) return;
    const QFont start = alike.front()->font();
    question asked{key_of(start), {}};
    for (const QLabel* l : alike) {
        const QSize box = l->contentsRect().size();
        asked.second.emplace_back(l->text(), int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), box.width(),
                                  box.height());
    }
    auto known = answers().find(asked);
    if (known == answers().end()) {
        const model::fitted_font fitted =
            model::fit_font(font_choice_of(start), [&](const model::font_choice& f, double wide, double tall) {
                const QFont font = font_at(start, f);
                return std::all_of(asked.second.begin(), asked.second.end(), [&](const caption& c) {
                    const auto& [text, flags, width, height] = c;
                    return caption_fits(text, flags, font, QSize(int(width / wide), int(height / tall)));
                });
            });
        known = answers().emplace(asked, fitted).first;
    }
    if (!known->second.changed) return;
    const QFont font = font_at(start, known->second.font);
    for (QLabel* label : alike) label->setFont(font);
}

void fit_caption(QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect inside = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // A little air at each side; the style's own margin is for the size hint only.
    const int room = inside.width() - model::button_caption_margin;
    const QString text = button.text();
    const QFont start = button.font();
    const question asked{key_of(start), {{text, -1, room, inside.height()}}};
    auto known = answers().find(asked);
    if (known == answers().end()) {
        const model::fitted_font fitted =
            model::fit_font(font_choice_of(start), [&](const model::font_choice& f, double wide, double tall) {
                const QFontMetrics metrics(font_at(start, f));
                return metrics.horizontalAdvance(text) <= room / wide && metrics.height() <= inside.height() / tall;
            });
        known = answers().emplace(asked, fitted).first;
    }
    if (known->second.changed) button.setFont(font_at(start, known->second.font));
}

}  // namespace kvamel::qt
