#include "qt/start_window.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include <chrono>
#include <string>
#include <vector>

namespace kvamel::qt {

start_window::start_window() : form(model::start_layout()) {
    for (const model::opening& o : application_.openings(layout()))
        on_click(o.button, [this, button = std::string(o.button)] { application_.press(layout(), button); });
}

void start_window::make_window(const model::window_layout& layout) {
    windows_[&layout] = std::make_unique<form>(layout);
}

void start_window::open_window(const model::window_layout& layout) { windows_.at(&layout)->show_window(); }

start_window::~start_window() = default;

bool start_window::event(QEvent* event) {
    // The base class handles the event first, so the paint is done before the timer starts.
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
    const std::vector<model::opening> openings = application_.openings(layout());
    // One step an event, so that a click waiting between them is handled first.
    const auto later = [this](auto step) { QMetaObject::invokeMethod(this, step, Qt::QueuedConnection); };
    for (const model::opening& o : openings) {
        const model::window_layout* opens = o.window;
        later([opens] { form::foresee(*opens); });
        later([this, opens] {
            application_.prepare(*opens);
            // Polished and with its native window, so that a click only maps it.
            form& window = *windows_.at(opens);
            window.ensurePolished();
            window.winId();
        });
    }
    later([this, openings] {
        for (const model::opening& o : openings) foresee_pressing(*named<QPushButton>(o.button));
        openings_ready_ = true;
    });
}

}  // namespace kvamel::qt
