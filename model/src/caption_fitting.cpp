/*
 * Pairs captions with fonts: the layout yields questions, first the caption groups and then the
 * command buttons one by one, and the view measures each question, takes its font and may supply a
 * fit it already knows, which spares the search.
 */
#include "model/caption_fitting.h"

namespace kvamel::model {

std::vector<caption_question> caption_questions(const window_layout& layout) {
    std::vector<caption_question> questions;
    for (std::vector<const control*>& group : caption_groups(layout)) {
        // Read before the push below moves the group away.
        const bool badge = group.front()->colours_font.font == font_kind::badge;
        questions.push_back({std::move(group), badge});
    }
    for (const control* c : creation_order(layout))
        if (c->kind == control_kind::command_button) questions.push_back({{c}, false});
    return questions;
}

void fit_captions(const window_layout& layout, const font_choice& window_font, const font_choice& badge_font,
                  caption_view& view) {
    for (const caption_question& q : caption_questions(layout)) {
        const font_choice& start = q.badge ? badge_font : window_font;
        const std::optional<fitted_font> known = view.known_fit(q, start);
        const fitted_font fitted =
            known ? *known
                  : fit_font(
                        start,
                        [&](const font_choice& f, double wide, double tall) {
                            // Stretches other than 100 are refused without measuring where the
                            // view draws no condensed faces.
                            return (f.stretch == 100 || view.draws_condensed()) && view.captions_fit(q, f, wide, tall);
                        },
                        view.draws_condensed());
        view.use_font(q, fitted.font, fitted.changed);
    }
}

}  // namespace kvamel::model
