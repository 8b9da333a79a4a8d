/*
 * Pairs Windows' system colour indices with RGB values in a table of named schemes, and makes a
 * chosen scheme the system colours. use_scheme splits the scheme's map into the two parallel
 * arrays that SetSysColors takes and returns whether that call succeeded. The earlier colours are
 * not kept, so a caller that wants them back has to read them with GetSysColor beforehand.
 */
#pragma once

// Windows' default colour scheme and its four high-contrast ones, in the
// colour roles the windows use, as Windows 10 and 11 set them.

#include <windows.h>

#include <map>
#include <ostream>
#include <vector>

namespace kvamel::win32 {

struct scheme {
    const char* name;
    bool high_contrast;
    // Keyed by COLOR_ index, so a role has one value. A COLORREF holds red in its lowest byte:
    // RGB(0, 120, 215) is 0x00D77800.
    std::map<int, COLORREF> colours;
};

// Each entry sets the same twelve roles, so changing from one scheme to another leaves no colour
// of the former behind; a role added to one belongs in all five. The screenshots pick
// high_contrast_black by its position, 1, so the order matters too.
inline const scheme schemes[] = {
    {"default",
     false,
     {{COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
      {COLOR_3DFACE, RGB(240, 240, 240)},
      {COLOR_BTNTEXT, RGB(0, 0, 0)},
      {COLOR_3DLIGHT, RGB(227, 227, 227)},
      {COLOR_3DHILIGHT, RGB(255, 255, 255)},
      {COLOR_3DSHADOW, RGB(160, 160, 160)},
      {COLOR_GRAYTEXT, RGB(109, 109, 109)},
      {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_INFOBK, RGB(255, 255, 225)},
      {COLOR_INFOTEXT, RGB(0, 0, 0)}}},
    {"high_contrast_black",
     true,
     {{COLOR_WINDOW, RGB(0, 0, 0)},
      {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
      {COLOR_3DFACE, RGB(0, 0, 0)},
      {COLOR_BTNTEXT, RGB(255, 255, 255)},
      {COLOR_3DLIGHT, RGB(255, 255, 255)},
      {COLOR_3DHILIGHT, RGB(255, 255, 255)},
      {COLOR_3DSHADOW, RGB(128, 128, 128)},
      {COLOR_GRAYTEXT, RGB(63, 242, 63)},
      {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
      {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
      {COLOR_INFOBK, RGB(0, 0, 0)},
      {COLOR_INFOTEXT, RGB(255, 255, 255)}}},
    {"high_contrast_white",
     true,
     {{COLOR_WINDOW, RGB(255, 255, 255)},
      {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
      {COLOR_3DFACE, RGB(255, 255, 255)},
      {COLOR_BTNTEXT, RGB(0, 0, 0)},
      {COLOR_3DLIGHT, RGB(0, 0, 0)},
      {COLOR_3DHILIGHT, RGB(0, 0, 0)},
      {COLOR_3DSHADOW, RGB(128, 128, 128)},
      {COLOR_GRAYTEXT, RGB(96, 0, 0)},
      {COLOR_HIGHLIGHT, RGB(55, 0, 110)},
      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_INFOBK, RGB(255, 255, 255)},
      {COLOR_INFOTEXT, RGB(0, 0, 0)}}},
    {"high_contrast_1",
     true,
     {{COLOR_WINDOW, RGB(0, 0, 0)},
      {COLOR_WINDOWTEXT, RGB(255, 255, 0)},
      {COLOR_3DFACE, RGB(0, 0, 0)},
      {COLOR_BTNTEXT, RGB(255, 255, 0)},
      {COLOR_3DLIGHT, RGB(255, 255, 255)},
      {COLOR_3DHILIGHT, RGB(255, 255, 255)},
      {COLOR_3DSHADOW, RGB(128, 128, 128)},
      {COLOR_GRAYTEXT, RGB(0, 255, 0)},
      {COLOR_HIGHLIGHT, RGB(0, 128, 0)},
      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_INFOBK, RGB(0, 0, 0)},
      {COLOR_INFOTEXT, RGB(255, 255, 0)}}},
    {"high_contrast_2",
     true,
     {{COLOR_WINDOW, RGB(0, 0, 0)},
      {COLOR_WINDOWTEXT, RGB(0, 255, 0)},
      {COLOR_3DFACE, RGB(0, 0, 0)},
      {COLOR_BTNTEXT, RGB(0, 255, 0)},
      {COLOR_3DLIGHT, RGB(255, 255, 255)},
      {COLOR_3DHILIGHT, RGB(255, 255, 255)},
      {COLOR_3DSHADOW, RGB(128, 128, 128)},
      {COLOR_GRAYTEXT, RGB(255, 255, 255)},
      {COLOR_HIGHLIGHT, RGB(15, 31, 168)},
      {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
      {COLOR_INFOBK, RGB(0, 0, 0)},
      {COLOR_INFOTEXT, RGB(0, 255, 0)}}},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of scheme;
// without it a failure would print the raw bytes.
inline void PrintTo(const scheme& s, std::ostream* out) { *out << s.name; }

// Sets a scheme's colours for the whole session.
inline bool use_scheme(const scheme& chosen) {
    std::vector<int> roles;
    std::vector<COLORREF> values;
    // One pass fills both vectors, which keeps roles[i] and values[i] a pair.
    for (const auto& [role, colour] : chosen.colours) {
        roles.push_back(role);
        values.push_back(colour);
    }
    // The count is that of the pairs, twelve for the schemes above; roles left out of a map keep
    // their present colour.
    return SetSysColors(static_cast<int>(roles.size()), roles.data(), values.data()) != FALSE;
}

}  // namespace kvamel::win32
