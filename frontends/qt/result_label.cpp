#include "qt/result_label.h"

#include "model/calculators.h"
#include "model/fitting.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>

namespace kvamel::qt {

namespace {

const QString& stale_note() {
    static const QString note = QString::fromUtf8(model::stale_note.data(), qsizetype(model::stale_note.size()));
    return note;
}

}  // namespace

result_label::result_label(QWidget* parent) : QLabel(parent) {}

void result_label::set_caption(const QString& caption) {
    caption_ = caption;
    const bool was_stale = stale_;
    stale_ = false;
    describe();
    if (was_stale) show_staleness();
    show_fitting();
}

void result_label::set_name(const QString& name) {
    name_ = name;
    describe();
}

void result_label::set_stale(bool stale) {
    if (stale == stale_) return;
    stale_ = stale;
    describe();
    show_staleness();
}

void result_label::describe() {
    setToolTip(stale_ ? caption_ + QLatin1Char('\n') + stale_note() : caption_);
    setAccessibleName(caption_);
    setAccessibleDescription(stale_ ? name_ + QStringLiteral(", ") + stale_note() : name_);
}

void result_label::show_staleness() {
    // A palette of no colours of its own: the label follows its window again.
    QPalette own;
    if (stale_) {
        const QPalette inherited = parentWidget() ? parentWidget()->palette() : palette();
        const QColor dim = inherited.color(QPalette::Disabled, foregroundRole());
        own.setColor(QPalette::Active, foregroundRole(), dim);
        own.setColor(QPalette::Inactive, foregroundRole(), dim);
    }
    setPalette(own);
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
    connect(copy, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(caption_); });
    QAction* copy_all = menu->addAction(QStringLiteral("Копировать все результаты"));
    copy_all->setObjectName(QStringLiteral("copy_all"));
    copy_all->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(copy_all, &QAction::triggered, this, &result_label::copy_all_requested);
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace kvamel::qt
