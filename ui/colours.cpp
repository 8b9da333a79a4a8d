#include "ui/colours.h"

#include <algorithm>
#include <cmath>

namespace kvamel::ui {

namespace {

struct system_colour {
    int index;
    palette_roles roles;
};

// Each index to the palette role nearest its meaning, so the windows follow
// the user's scheme; each background keeps the text role drawn on it there.
constexpr system_colour system_colours[] = {
    // inactive caption: the muted tone of an inactive title bar, darker than
    // the window face in a light scheme; Mid, as Dark is too dark for the
    // button text in some schemes.
    {3, {QPalette::Mid, QPalette::ButtonText}},
    // window text: the same role by name.
    {8, {QPalette::WindowText, QPalette::Window}},
    // active border: a tone of the window face, a step off it so the empty
    // result boxes still show; Midlight is the shade between face and light.
    {10, {QPalette::Midlight, QPalette::ButtonText}},
    // inactive caption text, used for input fields: Base, the scheme's own
    // colour of entry fields, with Text on it.
    {19, {QPalette::Base, QPalette::Text}},
    // 3-D light: the light edge of a raised control, which is Qt's Light.
    {22, {QPalette::Light, QPalette::ButtonText}},
};

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

}  // namespace

palette_roles system_colour_roles(colour c) {
    const int index = static_cast<int>(c & 0xFFu);
    const auto* found = std::find_if(std::begin(system_colours), std::end(system_colours),
                                     [index](const system_colour& s) { return s.index == index; });
    if (!is_system_colour(c) || found == std::end(system_colours))
        return {QPalette::NoRole, QPalette::NoRole};
    return found->roles;
}

QColor fixed_colour(colour c) {
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                  static_cast<int>((c >> 16) & 0xFFu));
}

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kvamel::ui
