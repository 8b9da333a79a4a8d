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
#include <utility>
#include <vector>

namespace kvamel::ui {

namespace {

constexpr int field_height = to_pixels(285);
constexpr int label_row_height = to_pixels(255);
constexpr double smallest_points = 6.0;
constexpr int narrowest_stretch = 75;
constexpr int stretch_step = 5;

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

// Does a caption fit its box at `font`, the box's width divided by `wide` and
// its height by `tall`? Measuring at the start font in a shrunk box stands in,
// roughly, for measuring at a smaller or condensed font.
using fit_test = std::function<bool(const QFont& font, double wide, double tall)>;

double size_of(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize(); }
int stretch_of(const QFont& font) { return font.stretch() > 0 ? font.stretch() : 100; }

// The first font, from the given one on, that `fits` accepts, trying each size
// condensed in steps before going one size down; the narrowest of the smallest
// if none. A caption only narrows as the font condenses, so a size whose
// narrowest stretch fails is passed over, and the widest stretch that fits is
// found by halving.
QFont fitted(const QFont& start, const fit_test& fits) {
    if (fits(start, 1, 1)) return start;
    std::vector<QFont> sizes{start};
    for (QFont font = start; smaller(font);) sizes.push_back(font);
    constexpr int steps = (100 - narrowest_stretch) / stretch_step;
    const auto stretch = [](int step) { return 100 - stretch_step * step; };
    const auto at = [&](std::size_t size, int step) {
        QFont font = sizes[size];
        font.setStretch(stretch(step));
        return font;
    };
    const auto real = [&](std::size_t size, int step) {
        // The start font at full width has just failed.
        if (size == 0 && step == 0 && stretch_of(start) == 100) return false;
        return fits(at(size, step), 1, 1);
    };
    const auto guess = [&](std::size_t size, int step) {
        const double tall = size_of(sizes[size]) / size_of(start);
        return fits(start, tall * stretch(step) / stretch_of(start), tall);
    };
    // The widest step that the guesses accept at a size; the narrowest if none.
    const auto guessed = [&](std::size_t size) {
        if (!guess(size, steps)) return steps;
        int fails = -1;
        int good = steps;
        while (good - fails > 1) {
            const int mid = (fails + good) / 2;
            (guess(size, mid) ? good : fails) = mid;
        }
        return good;
    };

    // Each font measured for the first time costs a new font engine, far more
    // than a measurement, so each size is first tried at the guessed stretch.
    for (std::size_t size = 0; size < sizes.size(); ++size) {
        int fails = -1;  // the widest step known not to fit, none yet
        int good = guessed(size);
        if (!real(size, good)) {
            fails = good;
            good = steps;
            if (fails == steps || !real(size, steps)) continue;
        }
        // Guesses tend to be close: walk wider one step, then halve what is left.
        if (good - fails > 1) (real(size, good - 1) ? good : fails) = good - 1;
        while (good - fails > 1) {
            const int mid = (fails + good) / 2;
            (real(size, mid) ? good : fails) = mid;
        }
        return at(size, good);
    }
    return at(sizes.size() - 1, steps);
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
    const QFont font = fitted(start, [&](const QFont& f, double wide, double tall) {
        return std::all_of(alike.begin(), alike.end(),
                           [&](const QLabel* l) { return caption_fits(*l, f, wide, tall); });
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
    const QFont font = fitted(button.font(), [&](const QFont& f, double wide, double tall) {
        const QFontMetrics metrics(f);
        return metrics.horizontalAdvance(text) <= room / wide && metrics.height() <= inside.height() / tall;
    });
    if (font != button.font()) button.setFont(font);
}

}  // namespace kvamel::ui
