// A result's caption set from a test, as a calculation sets it; the program
// itself only ever writes results through a press.

#include "qt/form.h"
#include "window_controller_probe.h"

namespace kvamel::qt {

void form::set_caption(std::string_view label, const QString& caption) {
    model::window_controller_probe::write(controller_, label, caption.toStdString());
}

}  // namespace kvamel::qt
