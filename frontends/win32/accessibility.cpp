/*
 * Keeps each control's name and description in two maps and, where COM can be had, passes them on
 * as oleacc annotations. The setters write the map first and then ask services(), which loads COM
 * on its first call and remembers the outcome. Reading back uses the maps alone, so it gives the
 * same answer without COM. A control has to be forgotten before its window goes, because Windows
 * can reuse the handle value.
 */
#include "accessibility.h"

#include "system_library.h"

// Defines the GUIDs that oleacc.h declares, so no oleacc import is needed.
#include <initguid.h>
#include <oleacc.h>

namespace kvamel::win32 {

namespace {

using initialize_function = HRESULT(WINAPI*)(LPVOID, DWORD);
using create_function = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
using uninitialize_function = void(WINAPI*)();

template <typename Function>
Function function(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

accessibility::~accessibility() {
    // The interface has to go before CoUninitialize, which may unload the server behind it.
    if (services_ != nullptr) services_->Release();
    if (joined_com_)
        if (auto uninitialize = function<uninitialize_function>(ole_, "CoUninitialize")) uninitialize();
}

// COM is loaded with the first window that has something to annotate: the
// start window has nothing, and starts sooner without it.
IAccPropServices* accessibility::services() {
    if (tried_) return services_;
    // Set before the attempt, so a failure is remembered too and later calls return nullptr at
    // once.
    tried_ = true;
    ole_ = load_system_library(L"ole32.dll");
    if (ole_ == nullptr) return nullptr;
    const auto initialize = function<initialize_function>(ole_, "CoInitializeEx");
    const auto create = function<create_function>(ole_, "CoCreateInstance");
    if (initialize == nullptr || create == nullptr) return nullptr;
    // S_FALSE: this thread was in the apartment already, and must leave it once more.
    joined_com_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    // Tried even if CoInitializeEx failed: with RPC_E_CHANGED_MODE the thread already has COM in
    // another mode, and there is just no CoUninitialize owed for it.
    void* made = nullptr;
    if (SUCCEEDED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &made)))
        services_ = static_cast<IAccPropServices*>(made);
    return services_;
}

void accessibility::set_name(HWND control, const std::wstring& name) {
    names_[control] = name;
    if (IAccPropServices* s = services())
        s->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
}

void accessibility::set_description(HWND control, const std::wstring& description) {
    descriptions_[control] = description;
    if (IAccPropServices* s = services())
        s->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                          description.c_str());
}

void accessibility::forget(HWND control) {
    // With + both erasures run; || would skip the second after a hit and leave the description
    // behind.
    const bool annotated = names_.erase(control) + descriptions_.erase(control) > 0;
    // Reads services_ directly, so that forgetting a control does not load COM.
    if (!annotated || services_ == nullptr) return;
    MSAAPROPID props[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, props, 2);
}

std::wstring accessibility::name(HWND control) const {
    const auto found = names_.find(control);
    return found == names_.end() ? std::wstring() : found->second;
}

std::wstring accessibility::description(HWND control) const {
    const auto found = descriptions_.find(control);
    return found == descriptions_.end() ? std::wstring() : found->second;
}

}  // namespace kvamel::win32
