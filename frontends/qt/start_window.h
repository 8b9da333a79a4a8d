#pragma once

#include "qt/form.h"

#include <map>
#include <memory>

namespace kvamel::qt {

// Форма3: says what the program is for and opens the two calculator windows,
// each made on its button's first press and kept for the rest of the run.
class start_window : public form {
    Q_OBJECT
public:
    start_window();
    ~start_window() override;

    // A window this one opens, once it has been made; else nullptr.
    form* opened(const model::window_layout& layout) const;
    form* powers() const { return opened(model::powers_layout()); }
    form* progressions() const { return opened(model::progressions_layout()); }

    // Foresees each window this one opens, one after another once the events
    // waiting before each have been handled, so that a click is not held up.
    // Done of itself a little after this window is first painted.
    void foresee_openings();

protected:
    bool event(QEvent* event) override;

private:
    bool painted_ = false;
    std::map<const model::window_layout*, std::unique_ptr<form>> opened_;
};

}  // namespace kvamel::qt
