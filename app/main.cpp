// Квамель: shows the start window and runs until the last window is closed.

#include "ui/start_window.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.kvamel.Kvamel"));

    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/kvamel-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    // Qt's own texts (message box buttons, context menus) in Russian, like the rest.
    QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);

    kvamel::ui::start_window start;
    start.show_window();
    return QApplication::exec();
}
