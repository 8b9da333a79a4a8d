#include "qt/start_window.h"

#include "model/calculators.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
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

namespace {

// The looks a button takes under the pointer, pressed and let go, drawn once
// off the screen: the style keeps each look it has drawn, so pressing the
// button then draws it from there.
void foresee_pressing(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // As when it is pressed: its window active, the focus on it; under the
    // pointer, or not yet where a tap or a quick click presses before the
    // pointer's arrival is handled.
    option.state |= QStyle::State_Active | QStyle::State_HasFocus;
    option.state &= ~QStyle::State_MouseOver;
    QImage scratch(button.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.setFont(button.font());
    for (const QStyle::State hover : {QStyle::State(QStyle::State_MouseOver), QStyle::State(QStyle::State_None)})
        for (const QStyle::StateFlag state : {QStyle::State_Sunken, QStyle::State_Raised}) {
            QStyleOptionButton look = option;
            look.state |= hover | state;
            button.style()->drawControl(QStyle::CE_PushButton, &look, &painter, &button);
        }
}

}  // namespace

void start_window::foresee_openings() {
    std::vector<const model::window_layout*> windows;
    for (const model::control* c : model::focus_chain(layout()))
        if (const model::window_layout* opens = model::window_opened_by(layout(), c->name)) windows.push_back(opens);
    // One step an event, so that a click waiting between them is handled first.
    const auto later = [this](auto step) { QMetaObject::invokeMethod(this, step, Qt::QueuedConnection); };
    for (const model::window_layout* opens : windows) {
        later([opens] { form::foresee(*opens); });
        later([this, opens] {
            form& window = made(*opens);
            // Polished and with its native window, so that a click only maps it.
            window.ensurePolished();
            window.winId();
        });
    }
    later([this] {
        for (const model::control* c : model::focus_chain(layout()))
            if (model::window_opened_by(layout(), c->name)) foresee_pressing(*named<QPushButton>(c->name));
        openings_ready_ = true;
    });
}

form* start_window::opened(const model::window_layout& layout) const {
    const auto found = opened_.find(&layout);
    return found == opened_.end() ? nullptr : found->second.get();
}

}  // namespace kvamel::qt
