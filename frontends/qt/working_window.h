#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <string>

namespace kvamel::qt {

// The working of results beside the calculator window that owns it: a
// read-only text that can be selected and copied. Esc closes it.
class working_window : public QWidget {
    Q_OBJECT
public:
    explicit working_window(QWidget* calculator);

    // Shows the text, with the model's break marks, and brings the window
    // up; the first time beside its calculator window, on the side where
    // the screen has room.
    void show_text(const QString& title, const std::string& marked);
    // Lays the text out as show_text would while the window is hidden, and
    // draws it once off the screen, so that showing it later only maps it;
    // does nothing while it is shown.
    void lay_out_ahead(const QString& title, const std::string& marked);
    // The working without the breaks of the window's width.
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place_beside();
    // The lines broken for the text at the width it is shown at.
    void lay_out(const std::string& marked);
    // The lines broken at the marks that the text's width needs, and only there.
    void wrap();

    QWidget& calculator_;
    QPlainTextEdit* text_;
    std::string marked_;
    int wrapped_width_ = -1;
    bool placed_ = false;
    bool ahead_ = false;  // laid out ahead and not shown since
};

}  // namespace kvamel::qt
