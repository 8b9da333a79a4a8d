#pragma once

#include "qt/form.h"

#include <map>
#include <memory>

namespace kvamel::qt {

// Форма3: says what the program is for and opens the two calculator windows,
// each made hidden while the program waits after its first paint, or at its
// button's first press if that comes sooner, and kept for the rest of the run.
class start_window : public form {
    Q_OBJECT
public:
    start_window();
    ~start_window() override;

    // A window this one opens, once it has been made; else nullptr.
    form* opened(const model::window_layout& layout) const;
    form* powers() const { return opened(model::powers_layout()); }
    form* progressions() const { return opened(model::progressions_layout()); }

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
    form& made(const model::window_layout& layout);

    bool painted_ = false;
    bool openings_ready_ = false;
    std::map<const model::window_layout*, std::unique_ptr<form>> opened_;
};

}  // namespace kvamel::qt
