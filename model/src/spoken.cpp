/*
 * Puts formulas, captions and results into words to be heard. spoken_result builds on
 * spoken_result_name, which takes its words from spoken_caption; that finds the formula behind a
 * naming control and hands it to spoken_formula. Where a lookup fails, the plain name or caption
 * is said.
 */
#include "model/spoken.h"

#include "model/calculators.h"
#include "model/notation.h"

#include <utility>

namespace kvamel::model {

namespace {

// Only digits are collected as an exponent, so for «x^n» it arrives empty: the phrase ends in a
// blank and the caller's loop then adds the «n».
std::string power_words(std::string_view exponent) {
    if (exponent == "2") return " в квадрате";
    if (exponent == "3") return " в кубе";
    return " в степени " + std::string(exponent);
}

const result* result_named(const window_layout& layout, std::string_view label) {
    for (const result& r : layout.results)
        if (label == r.label) return &r;
    return nullptr;
}

}  // namespace

// «(a − b)^3» becomes «a минус b, всё в кубе»: the opening bracket is silent, the closing one says
// where the power's base ends.
std::string spoken_formula(std::string_view formula) {
    // On the line a formula has one spelling for every power, «x^10», «(a − b)^3».
    const std::string line = on_the_line(formula);
    static constexpr std::pair<std::string_view, std::string_view> signs[] = {
        {"+", " плюс "}, {"−", " минус "}, {"-", " минус "}, {"(", ""}, {")", ", всё"}};
    std::string said;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '^') {
            std::size_t end = ++i;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
            said += power_words(std::string_view(line).substr(i, end - i));
            i = end;
            continue;
        }
        bool sign = false;
        for (const auto& [written, words] : signs)
            if (std::string_view(line).substr(i).starts_with(written)) {
                // Signs are matched as whole strings because «−» takes several bytes in UTF-8.
                // Bytes that match no sign are copied one at a time, in order, which keeps other
                // multibyte characters intact.
                said += words;
                i += written.size();
                sign = true;
                break;
            }
        if (!sign) said += line[i++];
    }
    // One blank between words, none at the ends.
    std::string out;
    for (const char c : said)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string spoken_caption(const window_layout& layout, std::string_view control) {
    const model::control* c = find_control(layout, control);
    if (c == nullptr) return std::string(control);
    const std::string caption = trimmed(c->caption);
    // Where one control names several results, the first in layout order gives the words.
    for (const result& r : layout.results)
        if (control == r.named_by) {
            const std::string formula = working_name(layout, r.label);
            const std::string said = spoken_formula(formula);
            // Nothing to put in words: said as the eye reads it.
            return said == on_the_line(formula) ? caption : said;
        }
    return caption;
}

std::string spoken_result_name(const window_layout& layout, std::string_view label) {
    const result* r = result_named(layout, label);
    if (r == nullptr) return std::string(label);
    std::string name = spoken_caption(layout, r->named_by);
    const control* labelled = find_control(layout, label);
    if (labelled && labelled->parent != window)
        if (const control* frame = find_control(layout, labelled->parent))
            name += " (" + std::string(frame->caption) + ")";
    return name;
}

std::string spoken_result(const window_layout& layout, std::string_view label, std::string_view text) {
    return spoken_result_name(layout, label) + ": " + std::string(text);
}

}  // namespace kvamel::model
