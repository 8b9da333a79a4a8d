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

// Does each caption fit its room at `font`, the room's width divided by
// `wide` and its height by `tall`?
bool captions_fit(const std::vector<caption_box>& alike, const QFont& font, double wide, double tall);

// The same questions come again: the same button in four frames, the same
// captions in boxes of one size, a window made anew, or foreseen before it
// is made. Each is answered once a run, by the start font's key and the
// captions: the font to draw in, none where `start` fits.
// An answer known already, asked before or compiled in; none to search.
std::optional<std::optional<QFont>> remembered_fit(const QFont& start, const std::vector<caption_box>& alike);
void remember_fit(const QFont& start, const std::vector<caption_box>& alike, const std::optional<QFont>& font);

// The font at which captions that do not fit at `start` fit: condensed, then
// smaller; boxes never change. Captions asked together get one font, so that
// a column of captions stays alike. Remembered as above; nullopt where
// `start` fits.
std::optional<QFont> fitted_font(const QFont& start, const std::vector<caption_box>& alike);

}  // namespace kvamel::qt
