// The toolkit's floor: an empty Qt Widgets window, of the given size, and
// nothing else. What is left between it and Квамель is Квамель's own work.
//
//   kvamel-bench-qt-floor [WIDTH HEIGHT]

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(argc > 2 ? std::atoi(argv[1]) : 400, argc > 2 ? std::atoi(argv[2]) : 300);
    window.show();
    return QApplication::exec();
}
