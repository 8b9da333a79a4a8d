// The floor for a window with text: a Qt Widgets window of the given size
// with one label and one button, in the toolkit's default font, placed and
// captioned as the start window's description and first button. It pays
// what any Qt program that shows text pays (the font database, the first
// font engine, shaping, the accessibility bridge) and nothing of Квамель's
// own: no fitting, no colours, no tab order.
//
//   kvamel-bench-qt-text-floor [WIDTH HEIGHT]

#include "model/layout.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstdlib>

namespace {

QRect box_of(const kvamel::model::control& c) {
    using kvamel::model::to_pixels;
    return QRect(to_pixels(c.left), to_pixels(c.top), to_pixels(c.width), to_pixels(c.height));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(argc > 2 ? std::atoi(argv[1]) : 400, argc > 2 ? std::atoi(argv[2]) : 300);
    const auto& start = kvamel::model::start_layout();
    const kvamel::model::control& text = *kvamel::model::find_control(start, "Метка1");
    const kvamel::model::control& command = *kvamel::model::find_control(start, "Комманда1");
    QLabel label(QString::fromUtf8(text.caption), &window);
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setGeometry(box_of(text));
    QPushButton button(QString::fromUtf8(command.caption), &window);
    button.setGeometry(box_of(command));
    window.show();
    return QApplication::exec();
}
