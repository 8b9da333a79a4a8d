#pragma once

// Group boxes whose captions take the colour their parent gives in
// WM_CTLCOLORSTATIC, as labels do. The default drawing of a themed group box
// takes the theme's colour instead, which high-contrast schemes can leave
// black on black; so the frame and caption are drawn here, in every scheme.

#include <windows.h>

namespace kvamel::win32 {

// Takes over the painting of a BS_GROUPBOX button.
void draw_group_box_itself(HWND group_box);

}  // namespace kvamel::win32
