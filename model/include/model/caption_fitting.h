#pragma once

// Fitting a window's fixed captions, written once for every front end: which
// captions are fitted together, from which start font, and the search; the
// front end measures and draws.

#include "model/fitting.h"
#include "model/layout.h"

#include <optional>
#include <vector>

namespace kvamel::model {

// Captions fitted as one: a group of caption labels alike (a column of
// formula names keeps one font), or a command button alone. The badge's
// group starts from the badge's font, every other from the window's.
struct caption_question {
    std::vector<const control*> controls;
    bool badge;
};

// A window's questions: its caption groups in creation order, then its
// buttons in creation order.
std::vector<caption_question> caption_questions(const window_layout& layout);

// What a front end does for fit_captions.
class caption_view {
public:
    // Do all of a question's captions fit their boxes at `font`, each box's
    // width divided by `wide` and its height by `tall` (see fit_test)?
    virtual bool captions_fit(const caption_question& question, const font_choice& font, double wide, double tall) = 0;
    // A question's font: `start` itself where `changed` is false.
    virtual void use_font(const caption_question& question, const font_choice& font, bool changed) = 0;
    // An answer known without measuring (asked before, or made at build
    // time), or none to search.
    virtual std::optional<fitted_font> known_fit(const caption_question& /*question*/, const font_choice& /*start*/) {
        return std::nullopt;
    }
    // Whether narrower stretches are drawn; where not, captions_fit refuses
    // them and is never asked about them.
    virtual bool draws_condensed() const { return true; }

protected:
    ~caption_view() = default;
};

// Fits every fixed caption of a window: each question's font, the first
// from its start that fit_font finds, is given to `use_font` once.
void fit_captions(const window_layout& layout, const font_choice& window_font, const font_choice& badge_font,
                  caption_view& view);

}  // namespace kvamel::model
