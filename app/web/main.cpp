// Квамель in the browser: the start window, in the browser's language's
// decimal separator. The page then lives on the script's events.

#include "page.h"

#include <exception>

int main()
{
    try {
        kvamel::web::use_browser_separator();
        kvamel::web::show_window(kvamel::model::start_layout());
        kvamel::web::started();
    } catch (const std::exception& e) {
        kvamel::web::fail(e.what());
    }
    return 0;
}
