#pragma once

// GDI fonts for the model's font choices at one DPI, made once each and
// deleted together when the DPI changes or the window goes.

#include "model/fitting.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace kvamel::win32 {

class font_cache {
public:
    font_cache() = default;
    ~font_cache() { clear(); }
    font_cache(const font_cache&) = delete;
    font_cache& operator=(const font_cache&) = delete;

    // Drops every font; the next ones are made for `dpi`.
    void reset(int dpi);
    int dpi() const { return dpi_; }

    // `face` (weight, charset) at a size and stretch; a stretch narrows the
    // face's own average character width.
    HFONT get(const LOGFONTW& face, const model::font_choice& choice);

    // The choice that gives back `face` itself.
    model::font_choice choice_of(const LOGFONTW& face) const;

    // The line height of a font: what one row of text needs.
    int line_height(const LOGFONTW& face, const model::font_choice& choice);

private:
    void clear();
    LOGFONTW sized(const LOGFONTW& face, const model::font_choice& choice) const;

    double average_width(const LOGFONTW& face, long height);

    using key = std::tuple<std::wstring, long, long, long, int, int>;
    std::map<key, HFONT> fonts_;
    std::map<key, std::pair<long, long>> widths_;  // face: height, average width
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
};

// A memory DC for measuring text, the same for the whole program.
HDC measuring_surface();

// The user's message font at `dpi`, as Windows 10 scales it.
LOGFONTW message_font(int dpi);

// The badge's face at its size, in Cyrillic.
LOGFONTW badge_face(int dpi);

}  // namespace kvamel::win32
