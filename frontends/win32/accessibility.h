#pragma once

// Names and descriptions for screen readers. The tab order does not always
// put a prompt before its field, so a field cannot take its name from the
// label before it, as Windows would guess. A label given either answers
// IAccessible itself: Windows' own object for it, with the name and
// description handed over, also where no annotation service passes them on.

#include <windows.h>

#include <map>
#include <string>

struct IAccPropServices;

namespace kvamel::win32 {

class annotated_object;

class accessibility {
public:
    accessibility() = default;
    ~accessibility();
    accessibility(const accessibility&) = delete;
    accessibility& operator=(const accessibility&) = delete;

    // Whether Windows takes the annotations (COM and oleacc are there).
    bool available() { return services() != nullptr; }
    void set_name(HWND control, const std::wstring& name);
    void set_description(HWND control, const std::wstring& description);
    void forget(HWND control);  // before the control is destroyed

    // What was handed over for a control, as a screen reader gets it.
    std::wstring name(HWND control) const;
    std::wstring description(HWND control) const;

private:
    IAccPropServices* services();
    void answer_for(HWND control);
    static void stop_answering(HWND control);
    friend class annotated_object;

    bool tried_ = false;
    bool joined_com_ = false;
    HMODULE ole_ = nullptr;
    IAccPropServices* services_ = nullptr;
    std::map<HWND, std::wstring> names_;
    std::map<HWND, std::wstring> descriptions_;
};

}  // namespace kvamel::win32
