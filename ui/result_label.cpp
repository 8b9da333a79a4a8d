/*
 * Holds the full result text and paints as much of it as the width allows. A new caption, a resize
 * or a font change runs the same fitting step, which starts again from the full caption, so
 * widening the label brings digits back. Tooltip, accessible name and clipboard copy keep the full
 * text.
 */
#include "ui/result_label.h"

#include "ui/rounded_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>

#include <clocale>

namespace kvamel::ui {

result_label::result_label(QWidget* parent) : QLabel(parent) {}

void result_label::set_caption(const QString& caption) {
    caption_ = caption;
    setToolTip(caption_);
    setAccessibleName(caption_);
    show_fitting();
}

void result_label::show_fitting() {
    const QFontMetrics metrics(font());
    const int room = contentsRect().width();
    auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= room; };
    if (fits(caption_)) {
        setText(caption_);
        return;
    }
    const char* separator = std::localeconv()->decimal_point;
    QString shown = caption_;
    // Best first, so the first reading that fits wins; the mark on an inexact one counts towards
    // its width. If none fits, the last one stays; with no readings the caption itself is shown.
    for (const reading& r : shorter_readings(caption_.toStdString(), separator ? separator : ".")) {
        shown = QString::fromStdString(r.text);
        if (!r.exact) shown.prepend(approx);
        if (fits(shown)) break;
    }
    setText(shown);
}

void result_label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) show_fitting();
}

void result_label::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    show_fitting();
}

void result_label::contextMenuEvent(QContextMenuEvent* event) {
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Копировать"));
    copy->setObjectName(QStringLiteral("copy"));
    copy->setEnabled(!caption_.isEmpty());
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(caption_); });
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace kvamel::ui
