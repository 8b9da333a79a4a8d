/*
 * Rates how well text colours read on a background: channels are made linear, weighted into a
 * luminance, and compared as a ratio that is the same in either order.
 */
#include "model/colours.h"

#include <algorithm>
#include <cmath>

namespace kvamel::model {

namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(const rgb& c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double contrast_ratio(const rgb& a, const rgb& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The order of texts is a preference: the first at readable_contrast wins even if a later one
// contrasts more. Otherwise the highest ratio wins, the earlier on a tie. An empty span gives 0,
// which indexes nothing.
std::size_t readable_choice(const rgb& background, std::span<const rgb> texts) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double ratio = contrast_ratio(background, texts[i]);
        if (ratio >= readable_contrast) return i;
        if (ratio > contrast_ratio(background, texts[best])) best = i;
    }
    return best;
}

}  // namespace kvamel::model
