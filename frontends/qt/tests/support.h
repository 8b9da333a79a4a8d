#pragma once

// Shared by the window tests: Qt's offscreen platform unless one is chosen,
// and helpers to reach a window's controls.

#include "model/fitting.h"
#include "model/layout.h"
#include "qt/form.h"
#include "qt/result_label.h"
#include "qt/start_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <clocale>
#include <memory>

namespace kvamel::qt::testing {

// Runs before QTEST_MAIN makes the application.
inline const bool offscreen_platform = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// Result texts with a full stop; QApplication has set the user's locale.
inline void pin_c_locale() { std::setlocale(LC_ALL, "C"); }

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// The marker of a rounded result.
inline const QString approx = QString::fromUtf8(model::approx.data(), qsizetype(model::approx.size()));

// A window of the program by its layout name, as the program makes it.
inline std::unique_ptr<form> make_window(const QString& name) {
    if (name == q("Форма3")) return std::make_unique<start_window>();
    return std::make_unique<form>(*model::find_layout(name.toStdString()));
}

// A calculator window as the program made it, found among the top-level
// windows by its layout; nullptr before it is made.
inline form* made_window(const model::window_layout& layout) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<form*>(w); f && &f->layout() == &layout) return f;
    return nullptr;
}

inline void type(form& w, const QString& field, const QString& text) {
    w.named<QLineEdit>(field.toStdString())->setText(text);
}

inline void click(form& w, const QString& button) { w.named<QPushButton>(button.toStdString())->click(); }

inline QString caption(const form& w, const QString& label) {
    return w.named<result_label>(label.toStdString())->caption();
}

// The window's fault message box, if one is open.
inline QMessageBox* fault_box(const form& w) {
    for (QMessageBox* box : w.findChildren<QMessageBox*>(QStringLiteral("fault")))
        if (box->isVisible()) return box;
    return nullptr;
}

inline void close_fault_boxes(const form& w) {
    for (QMessageBox* box : w.findChildren<QMessageBox*>(QStringLiteral("fault"))) box->close();
    QApplication::processEvents();
}

inline QStringList names(const char* first, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << q(first) + QString::number(i);
    return out;
}

}  // namespace kvamel::qt::testing
