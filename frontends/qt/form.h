#pragma once

#include "model/calculators.h"
#include "model/layout.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

#include <functional>
#include <string>
#include <string_view>

namespace kvamel::qt {

// A top-level window built from its layout table. Its controls are found by
// their layout names, which are their objectNames; its calculators' buttons
// run their calculations.
class form : public QWidget {
    Q_OBJECT
public:
    explicit form(const model::window_layout& layout);

    const model::window_layout& layout() const { return layout_; }

    // Visible, modeless, no owner; un-minimised and brought to the front when
    // already open.
    void show_window();

    // The control of this window with that layout name, or nullptr.
    template <class W = QWidget>
    W* named(std::string_view name) const {
        return findChild<W*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }

    // The whole text of an input field, as UTF-8.
    std::string field_text(std::string_view field) const;
    // Replaces the whole caption of a result label; its frame's results are
    // fitted again.
    void set_caption(std::string_view label, const QString& caption);
    // The whole caption of a result label.
    QString caption(std::string_view label) const;

protected:
    // Connects a command button's click to a handler of this window.
    void on_click(std::string_view button, std::function<void()> handler);

    void changeEvent(QEvent* event) override;

private:
    // The control with that name and kind; the program stops if there is none.
    template <class W>
    W& control(std::string_view name) const;

    void build();
    void solve(std::string_view button);
    void report(const std::string& message, QPushButton& pressed);

    // Each coloured label's text in the scheme's most readable text role.
    void choose_text_colours();
    // A calculator's results that do not fit their boxes condensed, then
    // smaller, all in one font; only what still does not fit is rounded.
    void fit_results(const model::calculator& calculator);
    // The results of the frame of that control, as lines, to the clipboard.
    void copy_results_of(std::string_view control_name);
    // A field whose text was read only in part, and back.
    static void mark(QLineEdit& field, const QString& note);
    static void unmark(QLineEdit& field);

    const model::window_layout& layout_;
};

}  // namespace kvamel::qt
