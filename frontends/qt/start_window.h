#pragma once

#include "qt/form.h"

#include <memory>

namespace kvamel::qt {

// Форма3: says what the program is for and opens the two calculator windows,
// each made on its button's first press and kept for the rest of the run.
class start_window : public form {
    Q_OBJECT
public:
    start_window();
    ~start_window() override;

    // The calculator windows made so far, or nullptr.
    form* powers() const { return form1_.get(); }
    form* progressions() const { return form2_.get(); }

private:
    std::unique_ptr<form> form1_;
    std::unique_ptr<form> form2_;
};

}  // namespace kvamel::qt
