#include "qt/result_label.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>

namespace kvamel::qt {

namespace {

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

result_label::result_label(QWidget* parent) : QLabel(parent) {}

void result_label::show_result(const model::result_view& result, const QFont& font) {
    if (this->font() != font) setFont(font);
    setText(utf8(result.shown));
    setToolTip(utf8(result.tooltip));
    setAccessibleName(utf8(result.name));
    setAccessibleDescription(utf8(result.description));
    copyable_ = result.copyable;
    has_working_ = result.has_working;
    if (result.stale != stale_) {
        stale_ = result.stale;
        show_staleness();
    }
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

void result_label::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    model::result_view now;
    now.copyable = copyable_;
    now.has_working = has_working_;
    for (const model::menu_item& item : model::result_menu(now)) {
        if (item.separated) menu->addSeparator();
        QAction* action = menu->addAction(utf8(item.text));
        action->setEnabled(item.enabled);
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(utf8(item.shortcut), QKeySequence::PortableText));
        switch (item.command) {
        case model::result_command::copy:
            action->setObjectName(QStringLiteral("copy"));
            connect(action, &QAction::triggered, this, &result_label::copy_requested);
            break;
        case model::result_command::copy_all:
            action->setObjectName(QStringLiteral("copy_all"));
            connect(action, &QAction::triggered, this, &result_label::copy_all_requested);
            break;
        case model::result_command::show_working:
            action->setObjectName(QStringLiteral("show_working"));
            connect(action, &QAction::triggered, this, &result_label::working_requested);
            break;
        }
    }
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace kvamel::qt
