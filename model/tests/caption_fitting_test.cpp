// A window's fixed captions fitted through a fake front end: which captions
// go together, from which font, and that each question is answered once.

#include "model/caption_fitting.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace kvamel::model;

namespace {

std::size_t code_points(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A caption fits where its characters at the font's size, as a share of
// 9 points at normal width, are no more than its box's width in twips / 90.
class fake_captions : public caption_view {
public:
    std::map<std::string, font_choice> fonts;  // each control's, as used
    std::map<std::string, int> used;           // how often each control was given a font
    std::vector<font_choice> measured_at;
    std::map<std::string, fitted_font> known;  // by the question's first control
    bool condensed = true;

    bool captions_fit(const caption_question& q, const font_choice& f, double wide, double) override {
        measured_at.push_back(f);
        for (const control* c : q.controls)
            if (double(code_points(c->caption)) * f.size / 9 * f.stretch / 100 > c->width / 90.0 / wide) return false;
        return true;
    }
    void use_font(const caption_question& q, const font_choice& f, bool) override {
        for (const control* c : q.controls) {
            fonts[c->name] = f;
            ++used[c->name];
        }
    }
    std::optional<fitted_font> known_fit(const caption_question& q, const font_choice&) override {
        const auto found = known.find(q.controls.front()->name);
        if (found == known.end()) return std::nullopt;
        return found->second;
    }
    bool draws_condensed() const override { return condensed; }
};

}  // namespace

TEST(caption_fitting, every_caption_label_and_button_is_fitted_once_and_groups_keep_one_font) {
    for (const window_layout* layout : layouts()) {
        fake_captions view;
        fit_captions(*layout, {9}, {18}, view);
        for (const control& c : layout->controls) {
            const bool fitted = c.kind == control_kind::command_button || c.kind == control_kind::caption_label ||
                                c.kind == control_kind::badge;
            EXPECT_EQ(view.used[c.name], fitted ? 1 : 0) << layout->name << "/" << c.name;
        }
        for (const auto& group : caption_groups(*layout)) {
            std::set<std::tuple<double, bool, int>> fonts;
            for (const control* c : group) {
                const font_choice& f = view.fonts.at(c->name);
                fonts.emplace(f.size, f.pixels, f.stretch);
            }
            EXPECT_EQ(fonts.size(), 1u) << layout->name << "/" << group.front()->name;
        }
    }
}

TEST(caption_fitting, the_badge_starts_from_its_own_font_and_the_rest_from_the_window_font) {
    fake_captions view;
    fit_captions(start_layout(), {9}, {18}, view);
    for (const control& c : start_layout().controls) {
        if (!view.used.count(c.name)) continue;
        const font_choice& f = view.fonts.at(c.name);
        if (c.kind == control_kind::badge)
            EXPECT_EQ(f, (font_choice{18})) << "FreeWare fits at the badge's font";
        else
            EXPECT_LE(f.size, 9) << c.name;
    }
}

TEST(caption_fitting, a_known_answer_is_used_without_measuring) {
    const control* first = caption_questions(powers_layout()).front().controls.front();
    fake_captions searched;
    fit_captions(powers_layout(), {9}, {18}, searched);
    fake_captions view;
    for (const caption_question& q : caption_questions(powers_layout()))
        view.known[q.controls.front()->name] = {{7, false, 80}, true};
    fit_captions(powers_layout(), {9}, {18}, view);
    EXPECT_TRUE(view.measured_at.empty());
    EXPECT_EQ(view.fonts.at(first->name), (font_choice{7, false, 80}));
    EXPECT_FALSE(searched.measured_at.empty());
}

// A front end without condensed faces is asked at normal width only, and its
// captions get the fonts a search refusing every narrower stretch finds.
TEST(caption_fitting, a_view_without_condensed_faces_is_asked_at_normal_width_only) {
    std::size_t asked = 0;         // by the search at normal width
    std::size_t whole_search = 0;  // by the whole search, of what a view without condensed faces measures
    for (const window_layout* layout : layouts()) {
        for (const double size : {9.0, 12.0}) {
            fake_captions view;
            view.condensed = false;
            fit_captions(*layout, {size}, {18}, view);
            for (const font_choice& f : view.measured_at) EXPECT_EQ(f.stretch, 100) << layout->name;
            asked += view.measured_at.size();
            for (const caption_question& q : caption_questions(*layout)) {
                const font_choice start = q.badge ? font_choice{18} : font_choice{size};
                const fitted_font searched = fit_font(start, [&](const font_choice& f, double wide, double tall) {
                    if (f.stretch != 100) return false;
                    ++whole_search;
                    return view.captions_fit(q, f, wide, tall);
                });
                for (const control* c : q.controls)
                    EXPECT_EQ(view.fonts.at(c->name), searched.font)
                        << layout->name << "/" << c->name << " at " << size;
            }
        }
    }
    EXPECT_LT(asked, whole_search);
}
