#include "ui/fonts.h"

#include "ui/layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <functional>

namespace kvamel::ui {

namespace {

constexpr int field_height = to_pixels(285);
constexpr int label_row_height = to_pixels(255);
constexpr double smallest_points = 6.0;
constexpr int narrowest_stretch = 75;

// QLineEdit keeps one pixel above and below its text inside the frame.
constexpr int field_text_margin = 1;

bool smaller(QFont& font) {
    if (font.pointSizeF() > 0) {
        if (font.pointSizeF() - 0.5 < smallest_points) return false;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    } else {
        if (font.pixelSize() <= 8) return false;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return true;
}

// The first font, from the given one on, that `fits` accepts, trying each size
// condensed in steps before going one size down; the last tried if none.
QFont fitted(QFont font, const std::function<bool(const QFont&)>& fits) {
    if (fits(font)) return font;
    QFont tried = font;
    do {
        for (int stretch = 100; stretch >= narrowest_stretch; stretch -= 5) {
            tried = font;
            tried.setStretch(stretch);
            if (fits(tried)) return tried;
        }
    } while (smaller(font));
    return tried;
}

}  // namespace

QFont window_font() {
    const int frame = QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int room = std::min(label_row_height, field_height - 2 * (frame + field_text_margin));
    QFont font = QApplication::font();
    while (QFontMetrics(font).height() > room && smaller(font)) {
    }
    return font;
}

QFont badge_font() {
    QFont font(QStringLiteral("MS Sans Serif"), 18, QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

namespace {

bool caption_fits(const QLabel& label, const QFont& font) {
    const QRect box = label.contentsRect();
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
    const QFont font = fitted(start, [&](const QFont& f) {
        return std::all_of(alike.begin(), alike.end(), [&](const QLabel* l) { return caption_fits(*l, f); });
    });
    if (font == start) return;
    for (QLabel* label : alike) label->setFont(font);
}

void fit_caption(QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect inside = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // A little air at each side; the style's own margin is for the size hint only.
    const int room = inside.width() - 4;
    const QString text = button.text();
    const QFont font = fitted(button.font(), [&](const QFont& f) {
        const QFontMetrics metrics(f);
        return metrics.horizontalAdvance(text) <= room && metrics.height() <= inside.height();
    });
    if (font != button.font()) button.setFont(font);
}

}  // namespace kvamel::ui
