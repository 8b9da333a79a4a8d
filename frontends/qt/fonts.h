#pragma once

#include "model/fitting.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <optional>
#include <tuple>
#include <vector>

class QLabel;
class QPushButton;
class QStyle;
class QWidget;

namespace kvamel::qt {

// The platform's default font, made smaller where one line of it would not
// fit a field or a label row.
QFont window_font();

// The badge's face and size; the platform picks a match.
QFont badge_font();

// A Qt font as the fitting search sees it, and back.
model::font_choice font_choice_of(const QFont& font);
QFont font_at(const QFont& start, const model::font_choice& choice);

// A caption as the fitting sees it: its text, the room it has, and how it
// is laid out there; a button's caption is one line, its flags -1.
struct caption_box {
    QString text;
    int flags;
    QSize room;
    bool operator<(const caption_box& o) const {
        return std::tuple(text, flags, room.width(), room.height()) <
               std::tuple(o.text, o.flags, o.room.width(), o.room.height());
    }
};

caption_box label_caption(const QLabel& label);
// A button's caption in a button of `size`: in `button` itself once it is
// made, or as `style` lays out any button of that size.
caption_box button_caption(const QString& text, QSize size, QStyle* style, const QWidget* button = nullptr);

// The font at which captions that do not fit at `start` fit: condensed, then
// smaller; boxes never change. Captions asked together get one font, so that
// a column of captions stays alike. Answered once per run for the same start
// font and captions, whichever window asks; nullopt where `start` fits.
std::optional<QFont> fitted_font(const QFont& start, const std::vector<caption_box>& alike);

void fit_captions(const std::vector<QLabel*>& alike);
void fit_caption(QPushButton& button);

}  // namespace kvamel::qt
