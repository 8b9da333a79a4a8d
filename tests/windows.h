#pragma once

// Drives the real windows as a user would: the start window opens form1 and
// form2, fields are found by name and filled by pasting, buttons clicked with
// the mouse. A model of every result caption, kept from the calculation
// library through the window model, tells what each label must show after
// each click.

#include "calc/calc.h"
#include "calc/formula.h"
#include "model/calculators.h"
#include "qt/result_label.h"
#include "qt/start_window.h"
#include "qt/tests/form_access.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvamel::tests {

using model::calculator;
using model::calculators;

// What the library does with these texts: the results handed out, and whether
// a fault ended the calculation.
struct outcome {
    std::vector<std::pair<std::string, std::string>> written;
    bool fault = false;
};

inline outcome expected_outcome(std::size_t which, const std::vector<std::string>& texts) {
    outcome o;
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    calc::evaluation current;
    o.fault = calc::solve(
                  calculators()[which].calculation(), views,
                  [&](std::string_view label, std::string_view text, const calc::evaluation&) {
                      o.written.emplace_back(std::string(label), std::string(text));
                  },
                  current)
                  .has_value();
    return o;
}

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// The start window with both calculator windows opened by its buttons.
class desktop {
public:
    desktop() : previous_handler_(qInstallMessageHandler(&quiet)) {
        previous() = previous_handler_;
        start_.show_window();
        QTest::mouseClick(start_.named<QPushButton>("Комманда1"), Qt::LeftButton);
        QTest::mouseClick(start_.named<QPushButton>("Комманда2"), Qt::LeftButton);
    }

    // The top-level window with that objectName, as the user sees it.
    static qt::form* window(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == q(name))
                if (auto* f = qobject_cast<qt::form*>(w)) return f;
        return nullptr;
    }

    static QLineEdit* field(const char* window_name, const char* name) {
        qt::form* w = window(window_name);
        return w ? w->named<QLineEdit>(name) : nullptr;
    }

    static qt::result_label* label(const char* window_name, const char* name) {
        qt::form* w = window(window_name);
        return w ? w->named<qt::result_label>(name) : nullptr;
    }

    // Replaces a field's text by pasting, as from another program.
    static void paste(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        field->setFocus();
        field->selectAll();
        field->paste();
    }

    // The fault message boxes shown over the window, not yet closed.
    static std::vector<QMessageBox*> open_faults(const char* window_name) {
        std::vector<QMessageBox*> boxes;
        if (qt::form* w = window(window_name))
            for (QMessageBox* box : w->findChildren<QMessageBox*>())
                if (box->isVisible()) boxes.push_back(box);
        return boxes;
    }

    // Closes a fault box with its OK button; the box deletes itself.
    static void close(QMessageBox* box) {
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ~desktop() { qInstallMessageHandler(previous_handler_); }
    desktop(const desktop&) = delete;
    desktop& operator=(const desktop&) = delete;

private:
    // The offscreen platform says so at every message box; nothing else is dropped.
    static void quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.startsWith(QLatin1String("This plugin does not support"))) return;
        if (previous()) previous()(type, context, message);
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }

    QtMessageHandler previous_handler_;
    qt::start_window start_;
};

// Every result caption of both windows, and what it must be.
class caption_model {
public:
    caption_model() {
        for (const calculator& c : calculators())
            for (const char* label : c.results)
                captions_[{c.window, label}] = desktop::label(c.window, label)->caption();
    }

    // Puts a marker into every result label, so that a label a press must not
    // touch is seen to keep it.
    void mark_all(const QString& marker) {
        for (auto& [key, caption] : captions_) {
            qt::form_test_access::set_caption(*desktop::window(key.first.c_str()), key.second, marker);
            caption = marker;
        }
    }

    void apply(const calculator& c, const outcome& o) {
        for (const auto& [label, text] : o.written) captions_[{c.window, label}] = QString::fromStdString(text);
    }

    // Empty when every label of both windows shows what it must.
    QString mismatches() const {
        QString out;
        for (const auto& [key, caption] : captions_) {
            const QString shown = desktop::label(key.first.c_str(), key.second.c_str())->caption();
            if (shown != caption)
                out += QStringLiteral("%1.%2 shows '%3', not '%4'; ")
                           .arg(QString::fromStdString(key.first), QString::fromStdString(key.second), shown.left(80),
                                caption.left(80));
            for (const QString& text : {shown, desktop::label(key.first.c_str(), key.second.c_str())->text()})
                if (text.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                    text.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                    out += QStringLiteral("%1.%2 shows '%3'; ")
                               .arg(QString::fromStdString(key.first), QString::fromStdString(key.second), text);
        }
        return out;
    }

private:
    std::map<std::pair<std::string, std::string>, QString> captions_;
};

// One press of a calculator's button with the fields as they are: checks the
// fault box against the library's outcome, closes it, and updates the model.
// Returns the outcome.
inline outcome press(std::size_t which, caption_model& model) {
    const calculator& c = calculators()[which];
    std::vector<std::string> texts;
    for (const char* f : c.fields) texts.push_back(desktop::field(c.window, f)->text().toStdString());
    const outcome o = expected_outcome(which, texts);

    [&] { QVERIFY(desktop::open_faults(c.window).empty()); }();
    qt::form* w = desktop::window(c.window);
    QTest::mouseClick(w->named<QPushButton>(c.button), Qt::LeftButton);
    QCoreApplication::processEvents();  // what the event loop would do next
    const std::vector<QMessageBox*> boxes = desktop::open_faults(c.window);
    [&] {
        QCOMPARE(boxes.size(), std::size_t(o.fault ? 1 : 0));
        for (const calculator& other : calculators())
            if (q(other.window) != q(c.window)) QVERIFY(desktop::open_faults(other.window).empty());
    }();
    for (QMessageBox* box : boxes) desktop::close(box);
    model.apply(c, o);
    return o;
}

}  // namespace kvamel::tests
