#include "qt/fonts.h"

#include "model/layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace kvamel::qt {

model::font_choice font_choice_of(const QFont& font) {
    const bool pixels = font.pointSizeF() <= 0;
    return {pixels ? double(font.pixelSize()) : font.pointSizeF(), pixels,
            font.stretch() > 0 ? font.stretch() : 100};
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
        model::window_font(font_choice_of(platform), frame, [&](const model::font_choice& f) {
            return QFontMetrics(font_at(platform, f)).height();
        });
    return font_at(platform, chosen);
}

QFont badge_font() {
    QFont font(QString::fromUtf8(model::badge_face), model::badge_points, QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

namespace {

bool caption_fits(const QLabel& label, const QFont& font, double wide, double tall) {
    const QRect contents = label.contentsRect();
    const QRect box(contents.topLeft(), QSize(int(contents.width() / wide), int(contents.height() / tall)));
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QFontMetrics metrics(font);
    const QRect needed = metrics.boundingRect(box, flags, label.text());
    if (needed.width() > box.width()) return false;
    if (needed.height() <= box.height()) return true;
    // One line may reach below the box where its glyphs leave the descent empty.
    return needed.height() <= metrics.height() &&
           metrics.ascent() + metrics.tightBoundingRect(label.text()).bottom() < box.height();
}

}  // namespace

void fit_captions(const std::vector<QLabel*>& alike) {
    if (alike.empty()) return;
    const QFont start = alike.front()->font();
    const model::fitted_font fitted =
        model::fit_font(font_choice_of(start), [&](const model::font_choice& f, double wide, double tall) {
            const QFont font = font_at(start, f);
            return std::all_of(alike.begin(), alike.end(),
                               [&](const QLabel* l) { return caption_fits(*l, font, wide, tall); });
        });
    if (!fitted.changed) return;
    const QFont font = font_at(start, fitted.font);
    for (QLabel* label : alike) label->setFont(font);
}

void fit_caption(QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect inside = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // A little air at each side; the style's own margin is for the size hint only.
    const int room = inside.width() - 4;
    const QString text = button.text();
    const QFont start = button.font();
    const model::fitted_font fitted =
        model::fit_font(font_choice_of(start), [&](const model::font_choice& f, double wide, double tall) {
            const QFontMetrics metrics(font_at(start, f));
            return metrics.horizontalAdvance(text) <= room / wide && metrics.height() <= inside.height() / tall;
        });
    if (fitted.changed) button.setFont(font_at(start, fitted.font));
}

}  // namespace kvamel::qt
