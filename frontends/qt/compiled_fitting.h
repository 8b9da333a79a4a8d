#pragma once

// The caption fits of the three windows, answered at build time by the
// program's own search on the build machine's fonts and compiled in. A start
// font's answers are used only where one cheap check finds its fonts as they
// were then; anything else is searched as ever.

#include "qt/fonts.h"

#include <QFont>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace kvamel::qt {

struct compiled_caption {
    const char* text;  // UTF-8
    int flags;
    int width;
    int height;
};

// A start font and what its check found at build time.
struct compiled_start {
    const char* font;    // QFont::toString()
    int hinting;         // QFont::HintingPreference
    const char* family;  // what it resolves to
    const char* face;
    int line_height;
    const char* caption;  // one caption of its questions, UTF-8
    int caption_width;
    const char* faces;  // the faces of its family, one a line
};

struct compiled_question {
    int start;  // into starts
    int first_caption;
    int captions;
    bool changed;  // false: the start font fits as it is
    double size;
    bool pixels;
    int stretch;
};

struct compiled_table {
    std::span<const compiled_start> starts;
    std::span<const compiled_question> questions;
    std::span<const compiled_caption> captions;
};

// The program's table; an empty one in the program that makes it.
extern const compiled_table compiled_fitting;

// What the check looks at, measured now at `start`, `caption` measured.
struct font_check {
    QString family;
    QString face;
    int line_height;
    int caption_width;
    QString faces;
    bool operator==(const font_check&) const = default;
};
font_check check_of(const QFont& start, const QString& caption);

// The compiled answer to a question, where `table` has it and the check of
// its start font passes: the font to draw in, or none where the start fits.
std::optional<std::optional<QFont>> compiled_answer(const compiled_table& table, const QFont& start,
                                                    const std::vector<caption_box>& alike);

// The search itself, asking no table and keeping nothing.
std::optional<QFont> searched_font(const QFont& start, const std::vector<caption_box>& alike);

// Every question fitted_font has answered in this run, in no set order.
struct answered_question {
    QFont start;
    std::vector<caption_box> alike;
    std::optional<QFont> answer;
};
std::vector<answered_question> answered_questions();

}  // namespace kvamel::qt
