#include "ui/fault_message.h"

namespace kvamel::ui {

namespace {

QString what(calc::fault_kind kind) {
    switch (kind) {
    case calc::fault_kind::overflow:
        return QStringLiteral("переполнение: число по модулю превысило 1,8·10^308");
    case calc::fault_kind::division_by_zero:
        return QStringLiteral("деление на ноль");
    case calc::fault_kind::undefined_power:
        return QStringLiteral("неопределённая степень: отрицательное основание "
                              "нельзя возводить в нецелую степень");
    }
    return QStringLiteral("ошибка вычисления");
}

}  // namespace

QString fault_message(calc::fault_kind kind, const QString& result, bool last) {
    if (result.isEmpty()) {
        return QStringLiteral("При чтении чисел из полей ввода произошло %1.\n\n"
                              "Ничего не вычислено, все результаты сохраняют прежние значения.")
            .arg(what(kind));
    }
    const QString consequence =
        last ? QStringLiteral("Результат «%1» не вычислен и сохраняет прежнее значение.")
             : QStringLiteral("Результат «%1» и следующие за ним не вычислены "
                              "и сохраняют прежние значения.");
    return QStringLiteral("При вычислении «%1» произошло %2.\n\n").arg(result, what(kind)) +
           consequence.arg(result);
}

}  // namespace kvamel::ui
