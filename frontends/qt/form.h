#pragma once

#include "model/calculators.h"
#include "model/layout.h"
#include "model/window_controller.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kvamel::qt {
class form_test_access;
class working_window;
}  // namespace kvamel::qt

#include <functional>
#include <string>
#include <string_view>

namespace kvamel::qt {

// A top-level window built from its layout table. Its controls are found by
// their layout names, which are their objectNames; what a press does is the
// window controller's, which this window draws.
class form : public QWidget, private model::window_view {
    Q_OBJECT
public:
    explicit form(const model::window_layout& layout);

    const model::window_layout& layout() const { return layout_; }

    // Measures, from its table alone, what making a window of `layout` would
    // measure, so that it opens without doing so: the caption fits and what the
    // style loads to draw a frame. Nothing of it is made or shown.
    static void foresee(const model::window_layout& layout);

    // Visible, modeless, no owner; un-minimised and brought to the front when
    // already open.
    void show_window();

    // The control of this window with that layout name, or nullptr.
    template <class W = QWidget>
    W* named(std::string_view name) const {
        return findChild<W*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }

    // The whole caption of a result label.
    QString caption(std::string_view label) const;

protected:
    // Connects a command button's click to a handler of this window.
    void on_click(std::string_view button, std::function<void()> handler);

    void changeEvent(QEvent* event) override;
    // Keys that no control of the window took, for the controller's shortcuts.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class form_test_access;

    // The control with that name and kind; the program stops if there is none.
    template <class W>
    W& control(std::string_view name) const;

    void build();

    // Each coloured label's text in the scheme's most readable text role.
    void choose_text_colours();

    // What the controller asks of this window.
    std::string field_text(std::string_view field) override;
    bool result_fits(std::string_view label, std::string_view text, const model::font_choice& font, double wide,
                     double tall) override;
    void show_result(std::string_view label, const model::result_view& result) override;
    void mark_field(std::string_view field, std::string_view note) override;
    void show_note(std::string_view field, std::string_view note) override;
    void show_message(std::string_view button, std::string_view title, std::string_view text) override;
    void put_on_clipboard(std::string_view text) override;
    void show_working(std::string_view title, std::string_view text) override;
    void announce(std::string_view text) override;

    const model::window_layout& layout_;
    model::window_controller controller_;
    bool built_ = false;
    working_window* working_ = nullptr;  // made on first use
    // After a press, once the window is idle: the working of the pressed
    // button's frame laid out ahead, as the shortcut would show it.
    QTimer working_ahead_;
    std::string working_ahead_of_;
};

}  // namespace kvamel::qt
