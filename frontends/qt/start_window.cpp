#include "qt/start_window.h"

#include "model/calculators.h"

#include <QEvent>
#include <QTimer>

#include <chrono>

namespace kvamel::qt {

start_window::start_window() : form(model::start_layout()) {
    for (const model::control* c : model::focus_chain(layout())) {
        const model::window_layout* opens = model::window_opened_by(layout(), c->name);
        if (opens == nullptr) continue;
        on_click(c->name, [this, opens] {
            std::unique_ptr<form>& made = opened_[opens];
            if (!made) made = std::make_unique<form>(*opens);
            made->show_window();
        });
    }
}

start_window::~start_window() = default;

bool start_window::event(QEvent* event) {
    const bool handled = form::event(event);
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // Later than the first paint by more than anything a start measures,
        // and sooner than anyone can click.
        QTimer::singleShot(std::chrono::milliseconds(100), this, &start_window::foresee_openings);
    }
    return handled;
}

void start_window::foresee_openings() {
    for (const model::control* c : model::focus_chain(layout()))
        if (const model::window_layout* opens = model::window_opened_by(layout(), c->name))
            QMetaObject::invokeMethod(this, [opens] { form::foresee(*opens); }, Qt::QueuedConnection);
}

form* start_window::opened(const model::window_layout& layout) const {
    const auto found = opened_.find(&layout);
    return found == opened_.end() ? nullptr : found->second.get();
}

}  // namespace kvamel::qt
