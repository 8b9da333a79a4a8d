#pragma once

#include "model/fitting.h"

#include <QFont>

#include <vector>

class QLabel;
class QPushButton;

namespace kvamel::qt {

// The platform's default font, made smaller where one line of it would not
// fit a field or a label row.
QFont window_font();

// The badge's face and size; the platform picks a match.
QFont badge_font();

// A Qt font as the fitting search sees it, and back.
model::font_choice font_choice_of(const QFont& font);
QFont font_at(const QFont& start, const model::font_choice& choice);

// Fixed captions that do not fit their boxes at their font are drawn
// condensed, then smaller, until they fit; boxes never change. Labels given
// together get one font, so that a column of captions stays alike.
// A question asked before, in any window, gets the answer found then.
void fit_captions(const std::vector<QLabel*>& alike);
void fit_caption(QPushButton& button);

}  // namespace kvamel::qt
