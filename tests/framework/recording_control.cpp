/*
 * Implements the control together with the class factory through which COM creates it. While a
 * Registration lives, creating ClassId reaches the static factory, and a test then finds the new
 * object through Latest. The container normally sets the site first and then calls DoVerb to
 * activate in place, which asks the site for a parent and a position and makes the window. From
 * then on SetObjectRects moves that window and the keys are noted, until InPlaceDeactivate
 * destroys it. The object lives by its reference count, so a pointer from Latest is good only
 * while someone holds a reference.
 */
#include "tests/framework/recording_control.h"

#include <olectl.h>

#include "framework/com_scope.h"

const CLSID CRecordingControl::ClassId = {
    0x5b1c3e2a, 0x7d44, 0x4f0b, {0x9a, 0x61, 0x2e, 0x8c, 0x0d, 0x7f, 0x4a, 0x19}};

namespace {

// Holds no reference. The destructor clears it only if it points to the dying object, so the end
// of an older control leaves it alone. Once the newest is gone it is null, even if older ones
// still live.
CRecordingControl* latest = nullptr;
int living = 0;
constexpr char WindowClass[] = "ZtxTestRecordingControl";

class CFactory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        if (id != IID_IUnknown && id != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        // No AddRef before this, because the factory's count is fixed and it is never freed.
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }   // static: never freed
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // The control starts with one reference, QueryInterface adds the caller's and Release
        // drops the first: 1, 2, 1. If the interface is not supported the count goes from 1 to 0
        // and the control deletes itself.
        auto* control = new CRecordingControl;
        HRESULT result = control->QueryInterface(id, object);
        control->Release();
        return result;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

CFactory factory;

}  // namespace

CRecordingControl::Registration::Registration()
{
    // COM must be initialised on this thread before a Registration is made, and must stay so until
    // it is gone.
    CoRegisterClassObject(ClassId, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_);
}

CRecordingControl::Registration::~Registration()
{
    if (cookie_) CoRevokeClassObject(cookie_);
}

CRecordingControl* CRecordingControl::Latest()
{
    return latest;
}

int CRecordingControl::Living()
{
    return living;
}

CRecordingControl::CRecordingControl()
{
    latest = this;
    ++living;
}

CRecordingControl::~CRecordingControl()
{
    // Done while the members are still whole, because destroying a window sends messages to
    // WindowProcedure, which reads this object.
    if (window_) DestroyWindow(window_);
    if (site_) site_->Release();
    if (latest == this) latest = nullptr;
    --living;
}

void CRecordingControl::ReadAmbient(DISPID property, CVariant& value) const
{
    ComPtr<IDispatch> ambient;
    // Cleared first, so a missing site or one without IDispatch gives an empty value and not what
    // the caller had in it before.
    value.Clear();
    if (site_ && SUCCEEDED(site_->QueryInterface(IID_IDispatch, ambient.ReceiveVoid())))
        InvokeDispatch(ambient.Get(), property, DISPATCH_PROPERTYGET, nullptr, 0, value.Get());
}

STDMETHODIMP CRecordingControl::QueryInterface(REFIID id, void** object)
{
    *object = nullptr;
    // Several bases derive from IUnknown, so the cast has to name one. Using the same one each
    // time keeps the rule that a COM object has a single IUnknown pointer.
    if (id == IID_IUnknown || id == IID_IOleObject) *object = static_cast<IOleObject*>(this);
    else if (id == IID_IOleWindow || id == IID_IOleInPlaceObject) *object = static_cast<IOleInPlaceObject*>(this);
    else if (id == IID_IOleInPlaceActiveObject) *object = static_cast<IOleInPlaceActiveObject*>(this);
    else if (id == IID_IOleControl) *object = static_cast<IOleControl*>(this);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CRecordingControl::AddRef()
{
    return static_cast<ULONG>(++references_);
}

STDMETHODIMP_(ULONG) CRecordingControl::Release()
{
    // Kept in a local, because references_ is gone after the delete.
    LONG left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CRecordingControl::SetClientSite(IOleClientSite* site)
{
    calls.push_back(site ? "SetClientSite" : "SetClientSite null");
    // The new site is held before the old one is let go. If both are the same, releasing first
    // could free it.
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
}

STDMETHODIMP CRecordingControl::GetClientSite(IOleClientSite** site)
{
    *site = site_;
    if (site_) site_->AddRef();
    return S_OK;
}

STDMETHODIMP CRecordingControl::Close(DWORD)
{
    // Only noted. The window stays until InPlaceDeactivate or the destructor.
    calls.push_back("Close");
    return S_OK;
}

STDMETHODIMP CRecordingControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT)
{
    calls.push_back("DoVerb " + std::to_string(verb));
    // UI activation just gives the focus to a window made earlier; it makes none itself.
    if (verb == OLEIVERB_UIACTIVATE) {
        if (window_) SetFocus(window_);
        return S_OK;
    }
    // Other verbs, and a second activation while the window exists, succeed without doing more.
    if (verb != OLEIVERB_INPLACEACTIVATE || window_) return S_OK;
    ComPtr<IOleInPlaceSite> inPlace;
    // CanInPlaceActivate refuses with S_FALSE, which FAILED would let through, so it is compared
    // with S_OK.
    if (!site || FAILED(site->QueryInterface(IID_IOleInPlaceSite, inPlace.ReceiveVoid())) ||
        inPlace->CanInPlaceActivate() != S_OK)
        return E_FAIL;
    inPlace->OnInPlaceActivate();
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position{}, clip{};
    OLEINPLACEFRAMEINFO info{};
    info.cb = sizeof(info);
    if (FAILED(inPlace->GetWindowContext(frame.Receive(), document.Receive(), &position, &clip, &info)))
        return E_FAIL;
    HWND parent = nullptr;
    inPlace->GetWindow(&parent);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = WindowClass;
    // Fails for every control after the first, as the class already exists; the window can be made
    // all the same.
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, WindowClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, position.left,
                              position.top, position.right - position.left,
                              position.bottom - position.top, parent, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    // Set only after creation, so the messages sent during CreateWindowExA find no object. That is
    // why WindowProcedure checks for null.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    placed = position;
    // Tells the frame whose TranslateAccelerator to offer keys to.
    if (frame) frame->SetActiveObject(this, L"recording");
    return window_ ? S_OK : E_FAIL;
}

STDMETHODIMP CRecordingControl::GetUserClassID(CLSID* id)
{
    *id = ClassId;
    return S_OK;
}

STDMETHODIMP CRecordingControl::SetExtent(DWORD, SIZEL*)
{
    // Repeats in a row are noted once, so a test need not know how often the container sets the
    // size. SetExtent twice, a DoVerb and SetExtent again leave three entries.
    if (calls.empty() || calls.back() != "SetExtent") calls.push_back("SetExtent");
    return S_OK;
}

// The same answer for every aspect: the control wants its site before anything else and wants to
// be active whenever it is visible.
STDMETHODIMP CRecordingControl::GetMiscStatus(DWORD, DWORD* status)
{
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE;
    return S_OK;
}

STDMETHODIMP CRecordingControl::GetWindow(HWND* window)
{
    *window = window_;
    return window_ ? S_OK : E_FAIL;
}

STDMETHODIMP CRecordingControl::InPlaceDeactivate()
{
    calls.push_back("InPlaceDeactivate");
    if (window_) DestroyWindow(window_);
    // Cleared before the site is told, so a call back into GetWindow already fails, and a later
    // DoVerb can make a new window.
    window_ = nullptr;
    ComPtr<IOleInPlaceSite> inPlace;
    if (site_ && SUCCEEDED(site_->QueryInterface(IID_IOleInPlaceSite, inPlace.ReceiveVoid())))
        inPlace->OnInPlaceDeactivate();
    return S_OK;
}

STDMETHODIMP CRecordingControl::SetObjectRects(LPCRECT position, LPCRECT)
{
    // Noted even without a window, so a test can see the place given while the control is
    // inactive.
    placed = *position;
    if (window_)
        MoveWindow(window_, position->left, position->top, position->right - position->left,
                   position->bottom - position->top, TRUE);
    return S_OK;
}

STDMETHODIMP CRecordingControl::TranslateAccelerator(LPMSG message)
{
    if (message->message != WM_KEYDOWN) return S_FALSE;
    // Noted before the decision, so keys that are turned down are listed too. S_FALSE hands such a
    // key back to the container for its normal way; only OwnKey ends here.
    keysTranslated.push_back(static_cast<UINT>(message->wParam));
    return message->wParam == OwnKey ? S_OK : S_FALSE;
}

STDMETHODIMP CRecordingControl::OnAmbientPropertyChange(DISPID property)
{
    ambientChanges.push_back(property);
    return S_OK;
}

LRESULT CALLBACK CRecordingControl::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CRecordingControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_KEYDOWN && self) self->keysReceived.push_back(static_cast<UINT>(wParam));
    // Asks dialog keyboard handling to leave every key to this window, Tab and the arrows
    // included, so that they too can arrive as WM_KEYDOWN.
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    return DefWindowProcA(window, message, wParam, lParam);
}
