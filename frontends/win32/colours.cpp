/*
 * Turns layout colours into COLORREFs and picks readable text for a background, asking Windows on
 * each call so that a changed scheme shows at the next one.
 */
#include "colours.h"

#include <vector>

namespace kvamel::win32 {

COLORREF resolved(model::colour c) {
    return model::is_system_colour(c) ? GetSysColor(model::system_index(c)) : static_cast<COLORREF>(c);
}

model::rgb rgb_of(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

COLORREF readable_on(COLORREF back) {
    static constexpr int text_colours[] = {COLOR_WINDOWTEXT,          COLOR_BTNTEXT,         COLOR_CAPTIONTEXT,
                                           COLOR_INACTIVECAPTIONTEXT, COLOR_INACTIVECAPTION, COLOR_WINDOW,
                                           COLOR_HIGHLIGHTTEXT};
    // Same order as text_colours, because the index that readable_choice returns is used on that
    // array.
    std::vector<model::rgb> candidates;
    for (const int index : text_colours) candidates.push_back(rgb_of(GetSysColor(index)));
    return GetSysColor(text_colours[model::readable_choice(rgb_of(back), candidates)]);
}

bool high_contrast() {
    // The size must be filled in before the call; a failed call counts as no high contrast.
    HIGHCONTRASTW setting{sizeof setting, 0, nullptr};
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace kvamel::win32
