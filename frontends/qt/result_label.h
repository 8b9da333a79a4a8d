#pragma once

#include <QLabel>
#include <QString>

namespace kvamel::qt {

// A label whose caption is a whole result text. A caption too wide for the
// box is shown rounded, marked "≈"; the tooltip, the accessible name and
// "Копировать" in the context menu give the whole caption.
class result_label : public QLabel {
    Q_OBJECT
public:
    explicit result_label(QWidget* parent);

    const QString& caption() const { return caption_; }
    void set_caption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void show_fitting();

    QString caption_;
};

}  // namespace kvamel::qt
