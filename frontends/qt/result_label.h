#pragma once

#include "model/window_controller.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <vector>

namespace kvamel::qt {

// A label that shows a result as the window controller says: the whole text
// or a shorter reading, its tooltip and accessible texts, and a text that a
// fault left over drawn as not current.
class result_label : public QLabel {
    Q_OBJECT
public:
    explicit result_label(QWidget* parent);

    void show_result(const model::result_view& result, const QFont& font);

    // The whole text, as a screen reader hears it.
    QString caption() const { return accessibleName(); }
    bool stale() const { return stale_; }
    // Draws a left-over caption in the palette's disabled text colour; again
    // after the palette or the text role changes.
    void show_staleness();

    // Where the menu's items come from, and where a chosen one goes: the
    // window's controller.
    void set_menu(std::function<std::vector<model::menu_item>()> items,
                  std::function<void(model::result_command)> chosen);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool stale_ = false;
    std::function<std::vector<model::menu_item>()> items_;
    std::function<void(model::result_command)> chosen_;
};

}  // namespace kvamel::qt
