/*
 * Stores a name and a description for each control and offers them to screen readers in two ways.
 * Setting a text puts it in a map, subclasses the control if it is a Static, and passes the text
 * to the COM annotation service if that can be created. A subclassed control answers WM_GETOBJECT
 * with an annotated_object, which wraps Windows' standard object and finds the map again through a
 * window property on the control. The functions of oleacc, oleaut32 and ole32 are looked up at run
 * time, and without them the control falls back to Windows' own answer.
 */
#include "accessibility.h"

#include "system_library.h"

#include <commctrl.h>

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
    // The step through void* keeps compilers from warning about a cast between unrelated function
    // types. Nothing checks Function against the export, so the aliases must match the real
    // signatures exactly. A missing export gives nullptr, which callers test for.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using std_object_function = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using lresult_function = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using string_function = BSTR(WINAPI*)(const OLECHAR*);

// Windows identifies a subclass by its procedure and this id together. Setting the same pair again
// replaces the entry instead of adding one, so a control that gets both a name and a description
// is still subclassed once.
constexpr UINT_PTR answering_id = 0x4B41;  // "KA"
// Where a control that answers keeps the accessibility that answers for it.
constexpr const wchar_t* owner_property = L"kvamel.accessibility";

// What answering a screen reader needs from oleacc and oleaut32, loaded with
// the first question: no import, as for the annotations.
struct object_functions {
    // Each pointer may be null on its own: answering() needs the first two, annotation() the
    // third.
    std_object_function std_object = nullptr;
    lresult_function lresult = nullptr;
    string_function string = nullptr;
};

const object_functions& objects() {
    // Initialised once for the whole process, so a failed lookup is not tried again.
    static const object_functions found = [] {
        object_functions f;
        if (HMODULE oleacc = load_system_library(L"oleacc.dll")) {
            f.std_object = function<std_object_function>(oleacc, "CreateStdAccessibleObject");
            f.lresult = function<lresult_function>(oleacc, "LresultFromObject");
        }
        if (HMODULE oleaut = load_system_library(L"oleaut32.dll"))
            f.string = function<string_function>(oleaut, "SysAllocString");
        return f;
    }();
    return found;
}

LRESULT CALLBACK answering(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR self);

}  // namespace

// Windows' own object for a control, its name and description as handed over.
class annotated_object final : public IAccessible {
public:
    // Takes over the caller's reference to standard, so there is no AddRef here; the destructor
    // gives it back.
    annotated_object(IAccessible* standard, HWND control) : standard_(standard), control_(control) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        // These three must lead to the wrapper: passed on to Windows' object, they would hand the
        // client a pointer that bypasses the annotated name and description.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // What else Windows' object offers (IEnumVARIANT, IOleWindow) stays its own.
        return standard_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because references_ can no longer be read once the object
        // has deleted itself.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return standard_->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* wrong) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: the name and description handed over, the rest Windows' own.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // Windows' object answers whenever annotation() declines, for example for a child element
        // or a control that has only a description.
        return annotation(child, &accessibility::names_, name) ? S_OK : standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return annotation(child, &accessibility::descriptions_, description)
                   ? S_OK
                   : standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        return standard_->get_accChild(child, out);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    // Private, so that the object can end only through Release() and cannot be placed on the
    // stack.
    ~annotated_object() { standard_->Release(); }

    // What was handed over for the control itself, read when asked: a
    // screen reader may keep the object while the texts change. None once
    // the control is forgotten.
    bool annotation(const VARIANT& child, std::map<HWND, std::wstring> accessibility::* texts, BSTR* out) const {
        // Only the control itself is annotated: VT_I4 with CHILDID_SELF. The output pointer and
        // SysAllocString are checked here too, so that the code below can rely on both.
        if (out == nullptr || child.vt != VT_I4 || child.lVal != CHILDID_SELF || objects().string == nullptr)
            return false;
        // The owner is looked up on each call instead of being kept as a pointer. stop_answering()
        // removes the property, so an object that a screen reader still holds finds null here and
        // not an accessibility that is gone.
        const auto* owner = static_cast<const accessibility*>(GetPropW(control_, owner_property));
        if (owner == nullptr) return false;
        const auto& map = owner->*texts;
        const auto found = map.find(control_);
        if (found == map.end()) return false;
        *out = objects().string(found->second.c_str());
        // The caller owns the string and frees it. An empty text still gives a valid BSTR of
        // length zero and counts as an annotation; null means that the allocation failed, and
        // Windows' object answers.
        return *out != nullptr;
    }

    // Starts at one for the creator; answering() drops that reference once the result is made.
    LONG references_ = 1;
    IAccessible* standard_;
    HWND control_;
};

namespace {

LRESULT CALLBACK answering(HWND control, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    // Only the low 32 bits are compared, since a 64-bit lparam may arrive with or without sign
    // extension: 0x00000000FFFFFFFC and 0xFFFFFFFFFFFFFFFC both become -4, the value of
    // OBJID_CLIENT.
    if (message == WM_GETOBJECT && static_cast<LONG>(lparam) == static_cast<LONG>(OBJID_CLIENT)) {
        const object_functions& f = objects();
        void* standard = nullptr;
        if (f.std_object != nullptr && f.lresult != nullptr &&
            SUCCEEDED(f.std_object(control, static_cast<LONG>(OBJID_CLIENT), IID_IAccessible, &standard))) {
            auto* object = new annotated_object(static_cast<IAccessible*>(standard), control);
            // LresultFromObject takes the references it needs, so ours is released straight after.
            // If it fails, that release destroys the wrapper and with it the reference to the
            // standard object.
            const LRESULT result = f.lresult(IID_IAccessible, wparam, static_cast<IAccessible*>(object));
            object->Release();
            return result;
        }
    }
    // The last message a window gets: the property and the subclass have to go before the window
    // does. The message is still passed on below, so that the control can clean up after itself.
    if (message == WM_NCDESTROY) {
        RemovePropW(control, owner_property);
        RemoveWindowSubclass(control, answering, answering_id);
    }
    return DefSubclassProc(control, message, wparam, lparam);
}

}  // namespace

// Labels only: an edit answered so would lose what UI Automation's own
// proxy gives it beyond IAccessible, and Windows passes its annotations on.
void accessibility::answer_for(HWND control) {
    // A class name longer than 15 characters is cut to fit, which cannot make it equal to
    // "Static". If the call fails, the buffer stays empty and the control is left alone.
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    if (lstrcmpiW(kind, L"Static") != 0) return;
    // The property is set before the subclass, so the first question already finds its owner.
    SetPropW(control, owner_property, this);
    SetWindowSubclass(control, answering, answering_id, 0);
}

// Does nothing to a control that was never subclassed, so callers need not know whether it is a
// label.
void accessibility::stop_answering(HWND control) {
    RemovePropW(control, owner_property);
    RemoveWindowSubclass(control, answering, answering_id);
}

// Controls still in the maps carry a property that points to this object, so it must be removed
// here. A control in both maps is handled twice, without effect the second time.
accessibility::~accessibility() {
    for (const auto& [control, name] : names_) stop_answering(control);
    for (const auto& [control, text] : descriptions_) stop_answering(control);
    // The service is a COM object and must be released before CoUninitialize. COM is joined per
    // thread, so this has to run on the thread that first called services().
    if (services_ != nullptr) services_->Release();
    if (joined_com_)
        if (auto uninitialize = function<uninitialize_function>(ole_, "CoUninitialize")) uninitialize();
}

// COM is loaded with the first window that has something to annotate: the
// start window has nothing, and starts sooner without it.
IAccPropServices* accessibility::services() {
    if (tried_) return services_;
    // Set before the work, so that a failure is remembered too and later calls return nullptr at
    // once.
    tried_ = true;
    ole_ = load_system_library(L"ole32.dll");
    if (ole_ == nullptr) return nullptr;
    const auto initialize = function<initialize_function>(ole_, "CoInitializeEx");
    const auto create = function<create_function>(ole_, "CoCreateInstance");
    if (initialize == nullptr || create == nullptr) return nullptr;
    // S_FALSE: this thread was in the apartment already, and must leave it once more.
    joined_com_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    void* made = nullptr;
    // Tried even if CoInitializeEx failed: a thread that already uses another threading model gets
    // RPC_E_CHANGED_MODE but has COM all the same. joined_com_ is then false, and the destructor
    // does not leave what was not joined.
    if (SUCCEEDED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &made)))
        services_ = static_cast<IAccPropServices*>(made);
    return services_;
}

void accessibility::set_name(HWND control, const std::wstring& name) {
    // Stored first, so that a label can answer with it even where there is no service. A second
    // call replaces the earlier name.
    names_[control] = name;
    answer_for(control);
    if (IAccPropServices* s = services())
        s->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
}

void accessibility::set_description(HWND control, const std::wstring& description) {
    descriptions_[control] = description;
    answer_for(control);
    if (IAccPropServices* s = services())
        s->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                          description.c_str());
}

void accessibility::forget(HWND control) {
    stop_answering(control);
    // Added with +, not joined with ||, so that both maps are always cleared.
    const bool annotated = names_.erase(control) + descriptions_.erase(control) > 0;
    // Tests services_ and does not call services(), which would load COM only to clear something
    // that was never set.
    if (!annotated || services_ == nullptr) return;
    // Both properties are cleared, even if only one was set.
    MSAAPROPID props[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, props, 2);
}

// An empty result means either that no name was set or that an empty one was.
std::wstring accessibility::name(HWND control) const {
    const auto found = names_.find(control);
    return found == names_.end() ? std::wstring() : found->second;
}

std::wstring accessibility::description(HWND control) const {
    const auto found = descriptions_.find(control);
    return found == descriptions_.end() ? std::wstring() : found->second;
}

}  // namespace kvamel::win32
