/*
 * Passes the window model's layouts, measurements and results to the script as numbers and C
 * strings. A window is described piece by piece, then drawn; its fonts are fitted and its label
 * colours chosen after that, since both measure drawn elements.
 */
#pragma once

// The script's side of the page, as the C++ half calls it: each function is
// defined in page.cpp as a call into `Module.page` (kvamel.js).

extern "C" {
// Returns malloc'd memory that the caller must free; taken() copies it and turns null into an
// empty string.
char* page_separator();
void page_started(const char* copy, const char* copy_all, const char* shortcut, int control, int shift, int key);
void page_describe_window(const char* name, const char* caption, int width, int height, int start, int button_air,
                          int badge_points);
// Each colour is a kind and a value: 0 none, 1 a system colour's index, 2 packed 0xRRGGBB, so red
// 255, green 128, blue 0 gives 0xFF8000. Null spoken or description means there is none.
void page_describe_control(const char* name, const char* kind, const char* parent, const char* caption, int left,
                           int top, int width, int height, int back_kind, int back, int text_kind, int text,
                           int badge_font, int selectable, const char* spoken, const char* description);
void page_describe_focus(const char* name);
void page_describe_prompt(const char* label, const char* field);
void page_describe_row(const char* caption, const char* value);
void page_arrange(const char* back, int widest);
int page_narrow();
void page_draw();
void page_raise(const char* window);
int page_line_height(const char* window, double size, int pixels);
void page_set_window_font(const char* window, double size, int pixels);
// Names are joined by tabs. Stretches other than 100 are refused before this call.
int page_captions_fit(const char* window, const char* names, double size, int pixels, int stretch, double wide,
                      double tall);
void page_set_font(const char* window, const char* names, double size, int pixels, int stretch);
char* page_field_text(const char* window, const char* field);
int page_result_fits(const char* window, const char* label, const char* text, double size, int pixels, double wide,
                     double tall);
void page_write_result(const char* window, const char* label, const char* shown, const char* title,
                       const char* description, int stale, int worked);
void page_working_texts(const char* command, int control, int shift, int key);
void page_working(const char* window, const char* title, const char* text);
// The command number comes back through kvamel_choose, which looks it up in a newly built menu.
void page_menu_item(int command, const char* text, const char* shortcut, int enabled);
// Called back while wrapped_working breaks the text; nonzero means the line fits.
int page_working_fits(const char* window, const char* line);
void page_working_lines(const char* window, const char* text);
void page_mark(const char* window, const char* field, const char* note);
int page_rgb(const char* window, const char* control, const char* colour);
void page_set_text_colour(const char* window, const char* names, const char* colour);
void page_show_note(const char* window, const char* field, const char* note);
void page_copy(const char* text);
void page_fail(const char* what);
void page_report(const char* window, const char* button, const char* title, const char* message);
void page_announce(const char* text);
}
