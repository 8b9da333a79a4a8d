/*
 * Puts together the Russian text shown after a failed calculation. One helper words the cause, and
 * the public function sets it in a sentence about the results left unchanged.
 */
#include "ui/fault_message.h"

namespace kvamel::ui {

namespace {

QString what(calc::fault_kind kind) {
    switch (kind) {
    case calc::fault_kind::overflow:
        return QStringLiteral("переполнение: число по модулю превысило 1,8·10³⁰⁸");
    case calc::fault_kind::division_by_zero:
        return QStringLiteral("деление на ноль");
    case calc::fault_kind::undefined_power:
        return QStringLiteral("неопределённая степень: отрицательное основание "
                              "нельзя возводить в нецелую степень");
    }
    // Reached only by a value outside the enumerators above, so the sentence is still complete.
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
        last ? QStringLiteral("Этот результат не вычислен и сохраняет прежнее значение.")
             : QStringLiteral("Этот и следующие результаты не вычислены и сохраняют прежние значения.");
    // Both arguments go in by one call, so a "%2" within a result's name would stay as text
    // instead of being replaced.
    return QStringLiteral("При вычислении «%1» произошло %2.\n\n").arg(result, what(kind)) + consequence;
}

}  // namespace kvamel::ui
