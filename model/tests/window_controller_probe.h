#pragma once

// The tests' way to set a result's text as a calculation sets it, outside a
// press; its frame's results are fitted again.

#include "model/window_controller.h"

#include <string_view>

namespace kvamel::model {

struct window_controller_probe {
    static void write(window_controller& controller, std::string_view label, std::string_view text) {
        controller.write(label, text);
    }
};

}  // namespace kvamel::model
