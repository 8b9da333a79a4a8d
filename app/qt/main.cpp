// Квамель: shows the start window and runs until the last window is closed.

#include "qt/start_window.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>

#include <dlfcn.h>

#include <thread>

namespace {

// Fontconfig reads its whole configuration, some 10 ms of work, the first
// time Qt asks it for a font, which is while the start window is built. It
// is read here beside Qt's own start instead. Qt's GUI library has loaded
// fontconfig already, so this loads nothing new, and does nothing where Qt
// uses no fontconfig.
std::thread read_font_configuration() {
    return std::thread([] {
        void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!fontconfig) return;
        if (auto init = reinterpret_cast<int (*)()>(dlsym(fontconfig, "FcInit"))) init();
        dlclose(fontconfig);
    });
}

}  // namespace

int main(int argc, char* argv[]) {
    std::thread font_configuration = read_font_configuration();
    QApplication app(argc, argv);
    // The program does all its work on one thread; Qt would otherwise keep a
    // pool of one thread per core for painting large pixmaps.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.kvamel.Kvamel"));

    font_configuration.join();
    kvamel::qt::start_window start;
    start.show_window();

    // What the first window does not need waits until it is on the screen.
    QTranslator qt_texts;
    QTimer::singleShot(0, &app, [&qt_texts] {
        // Read as PNG outright: QIcon::addFile would load every image-format plugin.
        QIcon icon;
        for (const int size : {16, 32, 48}) {
            QImageReader reader(QStringLiteral(":/icons/kvamel-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            icon.addPixmap(QPixmap::fromImage(reader.read()));
        }
        QApplication::setWindowIcon(icon);

        // Qt's own texts (message box buttons, context menus) in Russian, like the rest.
        if (qt_texts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qt_texts);
    });
    return QApplication::exec();
}
