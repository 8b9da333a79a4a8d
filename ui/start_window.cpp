/*
 * Lays out the start form from a constexpr table and opens two calculator windows from it. The
 * base form gets the layout first; the constructor then ties a handler to each button by its name
 * in the table, so a name changed there must change in on_click too. A later click shows the same
 * window object again.
 */
#include "ui/start_window.h"

#include "ui/powers_window.h"
#include "ui/progressions_window.h"

#ifndef KVAMEL_CONTACT_EMAIL
#error "KVAMEL_CONTACT_EMAIL is set by the build"
#endif
#ifndef KVAMEL_WEBSITE_URL
#error "KVAMEL_WEBSITE_URL is set by the build"
#endif

namespace kvamel::ui {

namespace {

using enum control_kind;

// Adjacent literals are joined at compile time, so both macros must expand to string literals.
constexpr const char* contact_note = "С замечаниями, предложениями, вопросами пишите на: " KVAMEL_CONTACT_EMAIL
                                     "; за более новой версией заходите на " KVAMEL_WEBSITE_URL;
constexpr const char* notice = "Для школьников";

// tab, name, kind, parent, caption, left, top, width, height, colours and font
constexpr control controls[] = {
    {0, "Комманда1", command_button, window, "Степень+Основные формулы", 4320, 120, 2415, 495},
    {1, "Комманда2", command_button, window, "Прогрессии", 4320, 720, 2415, 495},
    {2, "Метка1", caption_label, window,
     "  Данная программа предназначена для решения элементарных математических примеров. ",
     240, 120, 3855, 375, text(window_text)},
    {3, "Метка2", badge, window, "FreeWare", 240, 1440, 1815, 375, text_in_badge_font(red)},
    {4, "Метка3", caption_label, window, contact_note, 240, 720, 3975, 615},
    {5, "Метка4", caption_label, window, notice, 5160, 1440, 1575, 375},
};

constexpr window_layout start_layout{"Форма3", "Квамель", 6840, 2010, controls};

}  // namespace

start_window::start_window() : form(start_layout) {
    on_click("Комманда1", [this] {
        if (!form1_) form1_ = std::make_unique<powers_window>();
        form1_->show_window();
    });
    on_click("Комманда2", [this] {
        if (!form2_) form2_ = std::make_unique<progressions_window>();
        form2_->show_window();
    });
}

// Defined here, where both window classes are complete: unique_ptr can't delete the types the
// header only forward-declares.
start_window::~start_window() = default;

}  // namespace kvamel::ui
