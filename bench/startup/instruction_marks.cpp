// Preloaded into a Qt program run under callgrind: dumps the instruction
// counts at the moments the start-up figures are taken, so that each dump
// holds what the program did since the one before.
//   first-paint  the first window's first expose handled: painted and flushed
//   press        a mouse button or key pressed (before the program sees it)
//   map          a window exposed for the first time (before it is painted)
//   painted      that window's first paint done
// Without callgrind the dumps do nothing.

#include <valgrind/callgrind.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QWindow>

namespace {

class marks : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            // Once, where the window system delivers it, not again as it
            // propagates to the widget under it.
            if (event->spontaneous() && qobject_cast<QWindow*>(watched)) CALLGRIND_DUMP_STATS_AT("press");
            break;
        case QEvent::Expose: {
            auto* window = qobject_cast<QWindow*>(watched);
            // Menus and tooltips are not windows of their own here.
            if (window == nullptr || (window->type() & Qt::Popup) == Qt::Popup || !window->isExposed() ||
                exposed_.contains(window))
                break;
            exposed_.insert(window);
            const bool first = exposed_.size() == 1;
            if (!first) CALLGRIND_DUMP_STATS_AT("map");
            // The window paints in its expose: handled here, then counted.
            const bool handled = watched->event(event);
            if (first)
                CALLGRIND_DUMP_STATS_AT("first-paint");
            else
                CALLGRIND_DUMP_STATS_AT("painted");
            return handled;
        }
        default: break;
        }
        return false;
    }

private:
    QSet<QWindow*> exposed_;
};

void install() { QCoreApplication::instance()->installEventFilter(new marks); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
