#include "accessibility.h"

// Defines the GUIDs that oleacc.h declares, so no oleacc import is needed.
#include <initguid.h>
#include <oleacc.h>

namespace kvamel::win32 {

accessibility::accessibility()
{
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   &services)))
        services_ = static_cast<IAccPropServices*>(services);
}

accessibility::~accessibility()
{
    if (services_ != nullptr)
        services_->Release();
}

void accessibility::set_name(HWND control, const std::wstring& name)
{
    names_[control] = name;
    if (services_ != nullptr)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                  name.c_str());
}

void accessibility::set_description(HWND control, const std::wstring& description)
{
    descriptions_[control] = description;
    if (services_ != nullptr)
        services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_DESCRIPTION, description.c_str());
}

void accessibility::forget(HWND control)
{
    names_.erase(control);
    descriptions_.erase(control);
    if (services_ == nullptr)
        return;
    MSAAPROPID props[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, props, 2);
}

std::wstring accessibility::name(HWND control) const
{
    const auto found = names_.find(control);
    return found == names_.end() ? std::wstring() : found->second;
}

std::wstring accessibility::description(HWND control) const
{
    const auto found = descriptions_.find(control);
    return found == descriptions_.end() ? std::wstring() : found->second;
}

}  // namespace kvamel::win32
