#pragma once

#include "model/colours.h"

#include <QColor>
#include <QPalette>

namespace kvamel::qt {

// A system colour as roles of the Qt palette: the role that stands for the
// colour, and the text role that the palette pairs with it for readability.
struct palette_roles {
    QPalette::ColorRole colour;
    QPalette::ColorRole text_on_it;
};

// Roles for a system colour index of the layouts (3, 8, 10, 19, 22);
// QPalette::NoRole for both when the index is not one of them.
palette_roles system_colour_roles(model::colour c);

// A fixed 0x00BBGGRR value.
QColor fixed_colour(model::colour c);

// WCAG 2 contrast ratio of two opaque colours, from 1 to 21.
double contrast_ratio(const QColor& a, const QColor& b);

}  // namespace kvamel::qt
