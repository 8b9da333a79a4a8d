#pragma once

#include <QLabel>
#include <QString>

namespace kvamel::qt {

// A label whose caption is a whole result text. A caption too wide for the
// box is shown rounded, marked "≈"; the tooltip, the accessible name and
// "Копировать" in the context menu give the whole caption. A caption that a
// fault left over is shown as not current until the next one is set.
class result_label : public QLabel {
    Q_OBJECT
public:
    explicit result_label(QWidget* parent);

    const QString& caption() const { return caption_; }
    // A new caption, current again.
    void set_caption(const QString& caption);

    // How the window names this result, for screen readers.
    void set_name(const QString& name);

    bool stale() const { return stale_; }
    void set_stale(bool stale);
    // Draws a left-over caption in the palette's disabled text colour; again
    // after the palette or the text role changes.
    void show_staleness();

signals:
    // «Копировать все результаты» was chosen.
    void copy_all_requested();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void show_fitting();
    void describe();

    QString caption_;
    QString name_;
    bool stale_ = false;
};

}  // namespace kvamel::qt
