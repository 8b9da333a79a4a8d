#include "qt/start_window.h"

#include "model/calculators.h"

#include <QEvent>
#include <QTimer>

#include <chrono>
#include <vector>

namespace kvamel::qt {

start_window::start_window() : form(model::start_layout()) {
    for (const model::control* c : model::focus_chain(layout())) {
        const model::window_layout* opens = model::window_opened_by(layout(), c->name);
        if (opens == nullptr) continue;
        on_click(c->name, [this, opens] { made(*opens).show_window(); });
    }
}

form& start_window::made(const model::window_layout& layout) {
    std::unique_ptr<form>& window = opened_[&layout];
    if (!window) window = std::make_unique<form>(layout);
    return *window;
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
    std::vector<const model::window_layout*> windows;
    for (const model::control* c : model::focus_chain(layout()))
        if (const model::window_layout* opens = model::window_opened_by(layout(), c->name)) windows.push_back(opens);
    // One step an event, so that a click waiting between them is handled first.
    for (const model::window_layout* opens : windows) {
        QMetaObject::invokeMethod(this, [opens] { form::foresee(*opens); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            this,
            [this, opens] {
                form& window = made(*opens);
                // Polished and with its native window, so that a click only maps it.
                window.ensurePolished();
                window.winId();
            },
            Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(this, [this] { openings_ready_ = true; }, Qt::QueuedConnection);
}

form* start_window::opened(const model::window_layout& layout) const {
    const auto found = opened_.find(&layout);
    return found == opened_.end() ? nullptr : found->second.get();
}

}  // namespace kvamel::qt
