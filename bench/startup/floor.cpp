// The floor of the start-up figures: the least an X program does to show a
// window. It connects, makes one plain window of the given size, maps it and
// waits for events until it is ended.
//
//   kvamel-bench-floor [WIDTH HEIGHT]

#include <X11/Xlib.h>

#include <cstdlib>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const unsigned width = argc > 2 ? unsigned(std::atoi(argv[1])) : 400;
    const unsigned height = argc > 2 ? unsigned(std::atoi(argv[2])) : 300;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "floor");
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    for (XEvent event;;) XNextEvent(display, &event);
}
