#pragma once

// The layouts' colours in the user's scheme.

#include "model/model.h"

#include <windows.h>

namespace kvamel::win32 {

// A layout's colour as the scheme has it now.
COLORREF resolved(model::colour c);
model::rgb rgb_of(COLORREF c);
// Text on a layout's background: the control's own default first, then the
// scheme's other text colours, so that every scheme stays readable.
COLORREF readable_on(COLORREF back);
// The user's high-contrast setting: fixed colours of the layouts give way.
bool high_contrast();

}  // namespace kvamel::win32
