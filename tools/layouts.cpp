// Prints the windows' layouts in pixels at 96 dpi, for scripts that check the
// running program against them:
//   window <name> <width> <height>
//   control <window> <name> <left> <top> <width> <height>   (within the window)

#include "model/layout.h"

#include <cstdio>

int main() {
    using namespace kvamel::model;
    for (const window_layout* l : layouts()) {
        std::printf("window %s %d %d\n", l->name, to_pixels(l->width), to_pixels(l->height));
        for (const control& c : l->controls) {
            const box b = box_in_window(*l, c);
            std::printf("control %s %s %d %d %d %d\n", l->name, c.name, to_pixels(b.left), to_pixels(b.top),
                        to_pixels(b.width), to_pixels(b.height));
        }
    }
}
