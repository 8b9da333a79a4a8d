// Квамель: shows the start window and runs until the last window is closed.

#include "qt/start_window.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QThreadPool>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program does all its work on one thread; Qt would otherwise keep a
    // pool of one thread per core for painting large pixmaps.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.kvamel.Kvamel"));

    kvamel::qt::start_window start;
    start.show_window();
    // The window goes to the screen first; what it does not need yet follows.
    QCoreApplication::processEvents();

    // Read as PNG outright: QIcon::addFile would load every image-format plugin.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QImageReader reader(QStringLiteral(":/icons/kvamel-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);

    // Qt's own texts (message box buttons, context menus) in Russian, like the rest.
    QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);

    return QApplication::exec();
}
