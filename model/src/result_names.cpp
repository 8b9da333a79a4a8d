/*
 * Finds the names people see for results and writes a calculator's results as text to copy. A name
 * comes from the caption of the naming control or from the formula; where neither is found, the
 * label itself stands.
 */
#include "model/calculators.h"

#include <algorithm>

namespace kvamel::model {

namespace {

// The pointer leads into layout.results and lasts only as long as that vector is unchanged; null
// for an unknown label.
const result* find_result(const window_layout& layout, std::string_view label) {
    const auto found = std::find_if(layout.results.begin(), layout.results.end(),
                                    [label](const result& r) { return r.label == label; });
    return found == layout.results.end() ? nullptr : &*found;
}

}  // namespace

std::string result_name(const window_layout& layout, std::string_view label) {
    const result* r = find_result(layout, label);
    const control* naming = r ? find_control(layout, r->named_by) : nullptr;
    if (naming == nullptr) return std::string(label);
    std::string name = trimmed(naming->caption);
    const control* labelled = find_control(layout, label);
    // A label inside a frame adds the frame's caption, so «S» in a frame «Круг» becomes «S
    // (Круг)».
    if (labelled && labelled->parent != window)
        if (const control* frame = find_control(layout, labelled->parent))
            name += " (" + std::string(frame->caption) + ")";
    return name;
}

std::string working_name(const window_layout& layout, std::string_view label) {
    if (const calculator* c = calculator_writing(layout, label))
        for (const calc::formula& f : c->calculation().results)
            if (label == f.label) return f.name;
    return result_name(layout, label);
}

std::string results_as_text(const window_layout& layout, const calculator& calc,
                            const std::function<std::string(std::string_view label)>& caption) {
    std::string out;
    for (const char* label : calc.results) {
        const std::string text = caption(label);
        // Results without text are left out; when none has text the string is empty and callers
        // copy nothing.
        if (text.empty()) continue;
        const result* r = find_result(layout, label);
        const control* naming = r ? find_control(layout, r->named_by) : nullptr;
        out += (naming ? trimmed(naming->caption) : std::string(label)) + " = " + text + "\n";
    }
    return out;
}

}  // namespace kvamel::model
