#pragma once

#include "calc/calc.h"
#include "ui/layout.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

class QPushButton;

namespace kvamel::ui {

class result_label;

// A top-level window built from its layout table. Its controls are found by
// their layout names, which are their objectNames.
class form : public QWidget {
    Q_OBJECT
public:
    explicit form(const window_layout& layout);

    // Visible, modeless, no owner; brought to the front when already open.
    void show_window();

    // The control of this window with that layout name, or nullptr.
    template <class W = QWidget>
    W* named(std::string_view name) const {
        return findChild<W*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
    }

    // The whole text of an input field, as UTF-8.
    std::string field_text(std::string_view field) const;
    // Replaces the whole caption of a result label.
    void set_caption(std::string_view label, const QString& caption);
    // The whole caption of a result label.
    QString caption(std::string_view label) const;
    // How the window names a result for the user: "x2 (Степень)".
    QString result_name(std::string_view label) const;

protected:
    // Connects a command button's click to a handler of this window.
    void on_click(std::string_view button, std::function<void()> handler);

    // Runs a calculation with a sink onto this window's result labels; a
    // fault leaves the labels as the calculation left them and is reported.
    void solve(const std::function<void(const calc::result_sink&)>& calculation);

private:
    void build();
    void report(const calc::arithmetic_fault& fault);

    const window_layout& layout_;
};

}  // namespace kvamel::ui
