#include "qt/result_label.h"

#include "model/fitting.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>

namespace kvamel::qt {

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
    const std::string shown = model::shown_result(caption_.toStdString(), [&](std::string_view s) {
        return metrics.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size()))) <= room;
    });
    setText(QString::fromStdString(shown));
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

}  // namespace kvamel::qt
