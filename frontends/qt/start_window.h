#pragma once

#include "model/application.h"
#include "qt/form.h"

#include <map>
#include <memory>

namespace kvamel::qt {

// Форма3: says what the program is for and opens the calculator windows as
// the application controller says, each made hidden while the program waits
// after its first paint, or at its button's first press if that comes sooner.
class start_window : public form, private model::application_view {
    Q_OBJECT
public:
    start_window();
    ~start_window() override;

    // Foresees and makes, hidden, each window this one opens, one step after
    // another once the events waiting before each have been handled, so that a
    // click is not held up and then only shows its window. Done of itself a
    // little after this window is first painted.
    void foresee_openings();
    // Whether that has been done.
    bool openings_ready() const { return openings_ready_; }

protected:
    bool event(QEvent* event) override;

private:
    void make_window(const model::window_layout& layout) override;
    void open_window(const model::window_layout& layout) override;

    model::application_controller application_{*this};
    bool painted_ = false;
    bool openings_ready_ = false;
    // The widgets of the windows the controller had made.
    std::map<const model::window_layout*, std::unique_ptr<form>> windows_;
};

}  // namespace kvamel::qt
