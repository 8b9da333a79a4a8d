// Renders each window of Квамель to PNG, the calculator windows empty and
// after a sample calculation:
//   kvamel-screenshots DIR [--dark] [--scale N]
// writes DIR/start.png, form1.png, form1-solved.png, form2.png and
// form2-solved.png, then form1-partly-read.png (a field read only in part),
// form1-fault.png (results a fault left over) and fault.png (its message),
// and the working of a formula, of a progression's sum and of a fault
// (working-formula.png, working-progression.png, working-fault.png);
// --dark and --scale add "-dark" and "-xN" to the names.

#include "model/layout.h"
#include "qt/result_label.h"
#include "qt/start_window.h"
#include "qt/working_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

QPalette dark_palette() {
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

void type(kvamel::qt::form& w, const char* field, const char* text) {
    w.named<QLineEdit>(field)->setText(QString::fromUtf8(text));
}

void click(kvamel::qt::form& w, const char* button) { w.named<QPushButton>(button)->click(); }

// «Показать решение» of a result, as its menu gives it; the window it opens.
QWidget* working(kvamel::qt::form& w, const char* result) {
    auto* label = w.named<kvamel::qt::result_label>(result);
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
    QApplication::sendEvent(label, &event);
    for (QMenu* menu : label->findChildren<QMenu*>()) {
        if (QAction* item = menu->findChild<QAction*>(QStringLiteral("show_working"))) item->trigger();
        delete menu;
    }
    return w.findChild<kvamel::qt::working_window*>(QStringLiteral("working"));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [--dark] [--scale N]\n", argv[0]);
        return 2;
    }
    bool dark = false;
    std::string scale;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dark") {
            dark = true;
        } else if (arg == "--scale" && i + 1 < argc) {
            scale = argv[++i];
        } else {
            std::fprintf(stderr, "%s: unknown argument %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!scale.empty()) qputenv("QT_SCALE_FACTOR", scale.c_str());

    QApplication app(argc, argv);
    // The pictures show what a Russian pupil sees, decimal commas included.
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    if (dark) QApplication::setPalette(dark_palette());

    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "%s: cannot create %s\n", argv[0], argv[1]);
        return 1;
    }
    QString suffix;
    if (dark) suffix += QStringLiteral("-dark");
    if (!scale.empty()) suffix += QStringLiteral("-x") + QString::fromStdString(scale);

    bool ok = true;
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        QApplication::processEvents();
        const QString path = dir.filePath(QString::fromUtf8(name) + suffix + QStringLiteral(".png"));
        if (!w.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    };

    kvamel::qt::start_window start;
    save(start, "start");

    kvamel::qt::form form1{kvamel::model::powers_layout()};
    save(form1, "form1");
    type(form1, "s", "1.1");
    click(form1, "Комманда1");
    type(form1, "st1", "-2");
    type(form1, "st2", "3");
    click(form1, "Комманда2");
    save(form1, "form1-solved");
    if (QWidget* shown = working(form1, "r11")) save(*shown, "working-formula");

    kvamel::qt::form form2{kvamel::model::progressions_layout()};
    save(form2, "form2");
    type(form2, "s", "1");
    type(form2, "s1", "5");
    type(form2, "s2", "2");
    click(form2, "Комманда1");
    type(form2, "s4", "1");
    type(form2, "s5", "5");
    type(form2, "s6", "2");
    click(form2, "Комманда2");
    save(form2, "form2-solved");
    if (QWidget* shown = working(form2, "rez1")) save(*shown, "working-progression");

    // The note shows at once, in a tooltip over the window: drawn in.
    kvamel::qt::form form1_again{kvamel::model::powers_layout()};
    form1_again.show();
    QApplication::processEvents();
    type(form1_again, "s", "2,5");
    click(form1_again, "Комманда1");
    QApplication::processEvents();
    {
        QPixmap picture = form1_again.grab();
        for (QWidget* tip : QApplication::topLevelWidgets()) {
            if (tip->objectName() != QStringLiteral("qtooltip_label") || !tip->isVisible()) continue;
            QPainter painter(&picture);
            painter.drawPixmap(tip->pos() - form1_again.mapToGlobal(QPoint(0, 0)), tip->grab());
        }
        const QString path = dir.filePath(QStringLiteral("form1-partly-read") + suffix + QStringLiteral(".png"));
        if (!picture.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    type(form1_again, "s", "2");
    click(form1_again, "Комманда1");
    type(form1_again, "s", "1e40");
    click(form1_again, "Комманда1");
    QApplication::processEvents();
    if (auto* box = form1_again.findChild<QMessageBox*>(QStringLiteral("fault"))) {
        box->hide();
        save(form1_again, "form1-fault");
        save(*box, "fault");
        box->close();
        if (QWidget* shown = working(form1_again, "rez8")) save(*shown, "working-fault");
    } else {
        std::fprintf(stderr, "no fault message was shown\n");
        ok = false;
    }

    return ok ? 0 : 1;
}
