/*
 * Turns a face and a font choice into a GDI font and keeps it for the next request with the same
 * key. A stretched font first needs the face's average width, which is measured once on the shared
 * memory DC and scaled to other heights. Both maps hold pixel sizes for the current dpi_, so reset
 * empties them together. The free functions supply that DC and the faces that callers pass in.
 */
#include "font_cache.h"

#include "dpi.h"
#include "model/layout.h"
#include "text.h"

#include <cmath>
#include <cwchar>

namespace kvamel::win32 {

void font_cache::clear() {
    for (auto& [k, font] : fonts_) DeleteObject(font);
    fonts_.clear();
}

// Handles that get returned earlier are dead after this, so controls that use them must be sent
// new fonts.
void font_cache::reset(int dpi) {
    clear();
    widths_.clear();
    dpi_ = dpi;
}

LOGFONTW font_cache::sized(const LOGFONTW& face, const model::font_choice& choice) const {
    LOGFONTW font = face;
    // A negative lfHeight asks for the character height without internal leading: 9 points at 96
    // DPI give -12, at 144 DPI -18.
    font.lfHeight = choice.pixels ? -std::lround(choice.size) : -std::lround(choice.size * dpi_ / 72.0);
    font.lfWidth = 0;
    return font;
}

HFONT font_cache::get(const LOGFONTW& face, const model::font_choice& choice) {
    LOGFONTW font = sized(face, choice);
    // With an average width of 6 pixels, a stretch of 80 gives 4.8, rounded to 5. The floor of 1
    // matters because GDI reads a width of 0 as the face's natural one.
    if (choice.stretch != 100) {
        // GDI narrows a face by its average character width, not a percentage.
        font.lfWidth = std::max(1L, std::lround(average_width(face, font.lfHeight) * choice.stretch / 100.0));
    }
    const key k{font.lfFaceName, font.lfHeight, font.lfWidth, font.lfWeight, font.lfCharSet, font.lfItalic};
    if (const auto found = fonts_.find(k); found != fonts_.end()) return found->second;
    const HFONT made = CreateFontIndirectW(&font);
    fonts_.emplace(k, made);
    return made;
}

// Measured at one size per face and scaled for the others: every trial font
// that wine or Windows makes costs a few milliseconds at start.
double font_cache::average_width(const LOGFONTW& face, long height) {
    const key k{face.lfFaceName, 0, 0, face.lfWeight, face.lfCharSet, face.lfItalic};
    auto found = widths_.find(k);
    if (found == widths_.end()) {
        LOGFONTW normal = face;
        normal.lfHeight = height;
        normal.lfWidth = 0;
        const HFONT font = CreateFontIndirectW(&normal);
        HDC dc = measuring_surface();
        const HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        const key full{normal.lfFaceName, normal.lfHeight, 0, normal.lfWeight, normal.lfCharSet, normal.lfItalic};
        // The trial font is what get would make at stretch 100, so it is kept under that key. If
        // one is there already, the trial is deleted, which needs it deselected first.
        if (!fonts_.emplace(full, font).second) DeleteObject(font);
        found = widths_.emplace(k, std::pair<long, long>{std::labs(height), metrics.tmAveCharWidth}).first;
    }
    const auto [measured_height, width] = found->second;
    // A face measured at 12 pixels with width 6 gives 9.0 at 18 pixels.
    return static_cast<double>(width) * static_cast<double>(std::labs(height)) / static_cast<double>(measured_height);
}

model::font_choice font_cache::choice_of(const LOGFONTW& face) const {
    if (face.lfHeight < 0) return {-face.lfHeight * 72.0 / dpi_};
    return {static_cast<double>(face.lfHeight == 0 ? 12 : face.lfHeight), true};  // a cell height
}

int font_cache::line_height(const LOGFONTW& face, const model::font_choice& choice) {
    HDC dc = measuring_surface();
    const HGDIOBJ old = SelectObject(dc, get(face, choice));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return metrics.tmHeight;
}

// Callers must select the old font back, since GDI cannot delete a font that is still selected
// into a DC.
HDC measuring_surface() {
    static const HDC surface = CreateCompatibleDC(nullptr);
    return surface;
}

LOGFONTW message_font(int dpi) {
    const auto at = [](int d, NONCLIENTMETRICSW& metrics) { return dpi::non_client_metrics(metrics, d); };
    const int system = dpi::of_system();
    NONCLIENTMETRICSW metrics{};
    NONCLIENTMETRICSW at_system{};
    // Equal heights at two different DPIs mean the metrics were not scaled, so the fallback
    // rescales: -12 at 96 DPI becomes -18 at 144.
    if (at(dpi, metrics) &&
        (dpi == system || !at(system, at_system) || metrics.lfMessageFont.lfHeight != at_system.lfMessageFont.lfHeight))
        return metrics.lfMessageFont;
    // Where the per-DPI metrics are missing or not scaled (wine), the system
    // DPI's font, rescaled.
    metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, system);
    return metrics.lfMessageFont;
}

LOGFONTW badge_face(int dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(model::badge_points, dpi, 72);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = RUSSIAN_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = widen(model::badge_face);
    // At most 31 characters are copied; the zeroed structure supplies the terminator.
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return font;
}

}  // namespace kvamel::win32
