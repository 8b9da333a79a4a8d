#pragma once

// What tests and benchmarks reach inside a window: a result's text set as a
// calculation sets it, outside a press. The program itself only ever writes
// results through a press.

#include "qt/form.h"
#include "window_controller_probe.h"

#include <QString>

#include <string_view>

namespace kvamel::qt {

class form_test_access {
public:
    // Its frame's results are fitted again.
    static void set_caption(form& w, std::string_view label, const QString& caption) {
        model::window_controller_probe::write(w.controller_, label, caption.toStdString());
    }
};

}  // namespace kvamel::qt
