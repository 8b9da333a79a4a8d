// Квамель in the browser: the start window; the page then lives on the
// script's events. Results use the browser's language's decimal separator,
// asked at the first press.

#include "page.h"

#include <exception>

int main() {
    try {
        kvamel::web::show_window(kvamel::model::start_layout());
        kvamel::web::started();
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
    return 0;
}
