/*
 * Draws the result_view that the form passes on from the controller, and offers its commands in a
 * context menu. show_result() stores which commands apply, and contextMenuEvent() reads that when
 * the menu opens. A chosen command leaves as a signal, which the form connects to its controller.
 * Staleness is drawn through the label's own palette.
 */
#include "qt/result_label.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace kvamel::qt {

namespace {

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

result_label::result_label(QWidget* parent) : QLabel(parent) {}

void result_label::show_result(const model::result_view& result, const QFont& font) {
    // Setting an equal font again would still mark it as the label's own and could cost a new
    // layout.
    if (this->font() != font) setFont(font);
    setText(utf8(result.shown));
    setToolTip(utf8(result.tooltip));
    setAccessibleName(utf8(result.name));
    setAccessibleDescription(utf8(result.description));
    copyable_ = result.copyable;
    has_working_ = result.has_working;
    if (result.stale != stale_) {
        // Stored first, because show_staleness() reads it.
        stale_ = result.stale;
        show_staleness();
    }
}

void result_label::show_staleness() {
    // A palette of no colours of its own: the label follows its window again.
    QPalette own;
    if (stale_) {
        // The parent's palette holds none of this label's overrides; a label without a parent uses
        // its own.
        const QPalette inherited = parentWidget() ? parentWidget()->palette() : palette();
        const QColor dim = inherited.color(QPalette::Disabled, foregroundRole());
        // The label stays enabled, so the dim colour is put in both groups; with Active alone, the
        // text would look current again whenever the window lost the focus.
        own.setColor(QPalette::Active, foregroundRole(), dim);
        own.setColor(QPalette::Inactive, foregroundRole(), dim);
    }
    setPalette(own);
}

// Takes the place of QLabel's own menu, which a label with selectable text would show.
void result_label::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    // popup() returns before a choice is made, so the menu cannot live on the stack.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(utf8(model::copy_command));
    copy->setObjectName(QStringLiteral("copy"));
    copy->setEnabled(copyable_);
    connect(copy, &QAction::triggered, this, &result_label::copy_requested);
    QAction* copy_all = menu->addAction(utf8(model::copy_all_command));
    copy_all->setObjectName(QStringLiteral("copy_all"));
    copy_all->setShortcut(QKeySequence(utf8(model::copy_all_shortcut.text), QKeySequence::PortableText));
    connect(copy_all, &QAction::triggered, this, &result_label::copy_all_requested);
    menu->addSeparator();
    QAction* working = menu->addAction(utf8(model::working_command));
    working->setObjectName(QStringLiteral("show_working"));
    working->setEnabled(has_working_);
    connect(working, &QAction::triggered, this, &result_label::working_requested);
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace kvamel::qt
