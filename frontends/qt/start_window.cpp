#include "qt/start_window.h"

#include "model/calculators.h"

namespace kvamel::qt {

start_window::start_window() : form(model::start_layout()) {
    for (const model::control* c : model::focus_chain(layout())) {
        const model::window_layout* opened = model::window_opened_by(c->name);
        if (opened == nullptr) continue;
        std::unique_ptr<form>& made = opened == &model::powers_layout() ? form1_ : form2_;
        on_click(c->name, [&made, opened] {
            if (!made) made = std::make_unique<form>(*opened);
            made->show_window();
        });
    }
}

start_window::~start_window() = default;

}  // namespace kvamel::qt
