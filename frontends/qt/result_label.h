#pragma once

#include "model/window_controller.h"

#include <QLabel>
#include <QString>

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

signals:
    void copy_requested();
    void copy_all_requested();
    void working_requested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool stale_ = false;
    bool copyable_ = false;
    bool has_working_ = false;
};

}  // namespace kvamel::qt
