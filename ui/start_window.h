#pragma once

#include "ui/form.h"

#include <memory>

namespace kvamel::ui {

class powers_window;
class progressions_window;

// Форма3: says what the program is for and opens the two calculator windows,
// each made on its button's first click and kept for the rest of the run.
class start_window : public form {
    Q_OBJECT
public:
    start_window();
    ~start_window() override;

    // The calculator windows made so far, or nullptr.
    powers_window* powers() const { return form1_.get(); }
    progressions_window* progressions() const { return form2_.get(); }

private:
    std::unique_ptr<powers_window> form1_;
    std::unique_ptr<progressions_window> form2_;
};

}  // namespace kvamel::ui
