// Квамель in the browser: the start window; the page then lives on the
// script's events. Results use the browser's language's decimal separator,
// asked at the first press.

#include "page.h"

int main() {
    kvamel::web::show_window(kvamel::model::start_layout());
    kvamel::web::started();
    return 0;
}
