#pragma once

#include <QFont>

#include <vector>

class QLabel;
class QPushButton;

namespace kvamel::ui {

// The platform's default font, made smaller where one line of it would not
// fit a 285-twip input field or a 255-twip label row.
QFont window_font();

// "MS Sans Serif", 18 points, normal weight; the platform picks a match.
QFont badge_font();

// Fixed captions that do not fit their boxes at their font are drawn
// condensed, then smaller, until they fit; boxes never change. Labels given
// together get one font, so that a column of captions stays alike.
void fit_captions(const std::vector<QLabel*>& alike);
void fit_caption(QPushButton& button);

}  // namespace kvamel::ui
