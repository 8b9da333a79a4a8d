/*
 * Shows a controller's result in a label and offers a context menu on it. show_result copies the
 * view's texts into QLabel's own properties, with the accessible name also serving as the whole
 * text that caption returns, and redoes the palette when the stale flag changes. set_menu has to
 * come first for the model's items to appear; contextMenuEvent asks for them at each opening and
 * hands the chosen command back.
 */
#include "qt/result_label.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>

#include <utility>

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
        // Both groups are set so that the text stays dim when the window gains or loses focus;
        // roles not set here still come from the parent.
        own.setColor(QPalette::Active, foregroundRole(), dim);
        own.setColor(QPalette::Inactive, foregroundRole(), dim);
    }
    setPalette(own);
}

void result_label::set_menu(std::function<std::vector<model::menu_item>()> items,
                            std::function<void(model::result_command)> chosen) {
    items_ = std::move(items);
    chosen_ = std::move(chosen);
}

namespace {

// Names for tests and tools to find the items by; the texts are the model's.
QString name_of(model::result_command command) {
    switch (command) {
    case model::result_command::copy: return QStringLiteral("copy");
    case model::result_command::copy_all: return QStringLiteral("copy_all");
    case model::result_command::show_working: return QStringLiteral("show_working");
    }
    return {};
}

}  // namespace

void result_label::contextMenuEvent(QContextMenuEvent* event) {
    if (!items_) return QLabel::contextMenuEvent(event);
    auto* menu = new QMenu(this);
    // popup returns at once, so the menu has to outlive this call; it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const model::menu_item& item : items_()) {
        if (item.separated) menu->addSeparator();
        QAction* action = menu->addAction(utf8(item.text));
        // Shown beside the item; while the menu is open its keys choose it.
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(utf8(item.shortcut), QKeySequence::PortableText));
        action->setObjectName(name_of(item.command));
        action->setEnabled(item.enabled);
        // The command is copied, because the vector of items is gone before a choice is made.
        connect(action, &QAction::triggered, this, [this, command = item.command] {
            if (chosen_) chosen_(command);
        });
    }
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace kvamel::qt
