#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace kvamel::qt {

// The working of results beside the calculator window that owns it: a
// read-only text that can be selected and copied. Esc closes it.
class working_window : public QWidget {
    Q_OBJECT
public:
    explicit working_window(QWidget* calculator);

    // Shows the text and brings the window up; the first time beside its
    // calculator window, on the side where the screen has room.
    void show_text(const QString& title, const QString& text);
    QString text() const { return text_->toPlainText(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place_beside();

    QWidget& calculator_;
    QPlainTextEdit* text_;
    bool placed_ = false;
};

}  // namespace kvamel::qt
