#include "qt/colours.h"

#include <algorithm>
#include <iterator>

namespace kvamel::qt {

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

model::rgb rgb_of(const QColor& c) {
    const QColor rgb = c.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

}  // namespace

palette_roles system_colour_roles(model::colour c) {
    const int index = model::system_index(c);
    const auto* found = std::find_if(std::begin(system_colours), std::end(system_colours),
                                     [index](const system_colour& s) { return s.index == index; });
    if (!model::is_system_colour(c) || found == std::end(system_colours)) return {QPalette::NoRole, QPalette::NoRole};
    return found->roles;
}

QColor fixed_colour(model::colour c) {
    const model::rgb rgb = model::fixed_rgb(c);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

double contrast_ratio(const QColor& a, const QColor& b) { return model::contrast_ratio(rgb_of(a), rgb_of(b)); }

}  // namespace kvamel::qt
