#pragma once

#include <QFont>

class QLabel;
class QPushButton;

namespace kvamel::ui {

// The platform's default font, made smaller where one line of it would not
// fit a 285-twip input field or a 255-twip label row.
QFont window_font();

// "MS Sans Serif", 18 points, normal weight; the platform picks a match.
QFont badge_font();

// A fixed caption that does not fit its box at the label's font is drawn
// condensed, then smaller, until it fits; the box never changes.
void fit_caption(QLabel& label);
void fit_caption(QPushButton& button);

}  // namespace kvamel::ui
