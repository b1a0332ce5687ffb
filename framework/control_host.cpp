/*
 * Hosts an OLE control in a window: creates the object, gives it a site, activates it in place and
 * keeps it as large as the client area. A host comes from Create, or from a window of the
 * registered class that a dialog template makes, and both ways lead to CreateControl. The
 * interfaces collected there serve calls, events, keys and ambient properties for as long as the
 * control lives. DestroyControl undoes it all, and runs on a failed creation, on WM_DESTROY and in
 * the destructor.
 */
#include "framework/control_host.h"

#include <olectl.h>

#include <cstdlib>

#include "framework/automation.h"
#include "framework/control_site.h"
#include "framework/text.h"

LRESULT CALLBACK ControlHostClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A host window made by a dialog template (or by anyone but a CControlHost) gets an object of
    // its own, which makes the control named by the window's text when the window is created.
    if (message == WM_NCCREATE && !CWindow::FromHandle(window)) {
        auto* host = new CControlHost;
        // Set before any further message arrives: it tells WM_CREATE to make the control and
        // OnDestroyed to delete the host. Should Subclass fail, the window stays a plain one and
        // the host is deleted here.
        host->ownsItself_ = true;
        if (!host->Subclass(window)) delete host;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Must run before a dialog whose template names the class is created. It may be called repeatedly,
// as Create does, because a class that exists already counts as success.
bool EnableControlContainer()
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ControlHostClassProc;
    windowClass.hInstance = ModuleInstance();
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = ControlHostClass;
    if (RegisterClassExA(&windowClass)) return true;
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

namespace {

// The ambient properties whose answer never changes.
struct FixedAmbient {
    DISPID property;
    bool value;
};
constexpr FixedAmbient FixedAmbients[] = {
    {DISPID_AMBIENT_USERMODE, true},           // running, not being designed
    {DISPID_AMBIENT_UIDEAD, false},
    {DISPID_AMBIENT_SHOWHATCHING, false},
    {DISPID_AMBIENT_SHOWGRABHANDLES, false},
    {DISPID_AMBIENT_DISPLAYASDEFAULT, false},
    {DISPID_AMBIENT_MESSAGEREFLECT, false},    // we reflect no notifications back to it
    {DISPID_AMBIENT_SUPPORTSMNEMONICS, false},
    {DISPID_AMBIENT_AUTOCLIP, true},
};

// The window's font as an OLE font object: face, size in points, weight and style.
HRESULT FontDispatch(HFONT font, VARIANT* value)
{
    LOGFONTW face{};
    HGDIOBJ source = font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT);
    if (!GetObjectW(source, sizeof(face), &face)) return E_FAIL;
    FONTDESC description{};
    description.cbSizeofstruct = sizeof(description);
    description.lpstrName = face.lfFaceName;
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The size is a currency value, in ten-thousandths of a point, and lfHeight is negative when
    // it means the character height. A height of -13 at 96 dots per inch gives 13 * 72 * 10000 /
    // 96 = 97500, or 9.75 points.
    description.cySize.int64 = static_cast<LONGLONG>(std::abs(face.lfHeight)) * 72 * 10000 / (dpi > 0 ? dpi : 96);
    description.sWeight = static_cast<SHORT>(face.lfWeight);
    description.sCharset = face.lfCharSet;
    description.fItalic = face.lfItalic != 0;
    description.fUnderline = face.lfUnderline != 0;
    description.fStrikethrough = face.lfStrikeOut != 0;
    IFontDisp* made = nullptr;
    HRESULT result = OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&made));
    if (FAILED(result)) return result;
    // The reference to the new font passes to the caller with the variant; on failure value is
    // left untouched.
    value->vt = VT_DISPATCH;
    value->pdispVal = made;
    return S_OK;
}

}  // namespace

CControlHost::CControlHost()
    : backColour_(GetSysColor(COLOR_BTNFACE)), foreColour_(GetSysColor(COLOR_BTNTEXT))
{
}

CControlHost::~CControlHost()
{
    // Does nothing more if WM_DESTROY came first, since the earlier call left every pointer null.
    DestroyControl();
}

bool CControlHost::Create(const std::string& control, DWORD style, const RECT& rect, HWND parent,
                          int id, const std::string& caption, DWORD exStyle)
{
    CLSID classId;
    return ClassIdOf(control, classId) && Create(classId, style, rect, parent, id, caption, exStyle);
}

bool CControlHost::Create(const CLSID& classId, DWORD style, const RECT& rect, HWND parent, int id,
                          const std::string& caption, DWORD exStyle)
{
    if (GetHwnd() || !EnableControlContainer()) return false;
    if (!CWindow::Create(exStyle, ControlHostClass, caption, style | WS_CHILD | WS_CLIPCHILDREN,
                         rect, parent, static_cast<UINT_PTR>(id)))
        return false;
    if (CreateControl(classId)) return true;
    // The window goes as well, so a false result leaves no empty host behind.
    Destroy();
    return false;
}

CControlHost* CControlHost::FromWindow(HWND window)
{
    // Null both for a handle without a CWindow and for a CWindow of another kind.
    return dynamic_cast<CControlHost*>(CWindow::FromHandle(window));
}

bool CControlHost::ClassIdOf(const std::string& control, CLSID& classId)
{
    if (control.empty()) return false;
    std::wstring name = WideFromText(control);
    // An opening brace marks a class id in text form; anything else is looked up as a ProgID.
    HRESULT result = name[0] == L'{' ? CLSIDFromString(name.c_str(), &classId)
                                     : CLSIDFromProgID(name.c_str(), &classId);
    return SUCCEEDED(result);
}

HRESULT CControlHost::QueryControl(REFIID id, void** object) const
{
    if (!object) return E_POINTER;
    *object = nullptr;
    // A host without a control answers like a control lacking the interface, so callers need only
    // the one check.
    return control_ ? control_->QueryInterface(id, object) : E_NOINTERFACE;
}

HRESULT CControlHost::Invoke(DISPID member, WORD kind, const VARIANT* args, size_t count,
                             VARIANT* result) const
{
    return dispatch_ ? InvokeDispatch(dispatch_.Get(), member, kind, args, count, result)
                     : E_NOINTERFACE;
}

void CControlHost::SetAmbientColors(COLORREF back, COLORREF fore)
{
    // Both colours are stored before the control hears of either, because it may ask GetAmbient
    // for them during the notification.
    backColour_ = back;
    foreColour_ = fore;
    AmbientChanged(DISPID_AMBIENT_BACKCOLOR);
    AmbientChanged(DISPID_AMBIENT_FORECOLOR);
}

bool CControlHost::ConnectEvents(REFIID events, IUnknown* sink)
{
    ComPtr<IConnectionPointContainer> points;
    if (!sink || FAILED(QueryControl(IID_IConnectionPointContainer, points.ReceiveVoid())))
        return false;
    IConnectionPoint* point = nullptr;
    if (FAILED(points->FindConnectionPoint(events, &point)) || !point) return false;
    DWORD cookie = 0;
    if (FAILED(point->Advise(sink, &cookie))) {
        point->Release();
        return false;
    }
    // The reference to the connection point moves into the list with its cookie. DestroyControl
    // ends the connection, so events have to be connected again after a new control is made.
    connections_.emplace_back(point, cookie);
    return true;
}

bool CControlHost::CreateControl(const CLSID& classId)
{
    // A host holds one control at a time, so an earlier one is closed first.
    DestroyControl();
    classId_ = classId;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                control_.ReceiveVoid())) ||
        FAILED(control_->QueryInterface(IID_IOleObject, oleObject_.ReceiveVoid()))) {
        DestroyControl();
        return false;
    }
    site_ = new CControlSite(this);
    DWORD status = 0;
    oleObject_->GetMiscStatus(DVASPECT_CONTENT, &status);
    // Some controls need their site, and the ambient properties behind it, before they load or
    // initialise their state, and say so with this flag. The others get the site after InitNew, so
    // exactly one of the two SetClientSite calls runs.
    const bool siteFirst = (status & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (siteFirst) oleObject_->SetClientSite(site_);
    // A fresh control with no saved state; one that keeps no state needs nothing.
    ComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(control_->QueryInterface(IID_IPersistStreamInit, persist.ReceiveVoid())))
        persist->InitNew();
    if (!siteFirst) oleObject_->SetClientSite(site_);
    // May fail without harm to the rest: dispatch_ then stays null and Invoke answers
    // E_NOINTERFACE.
    control_->QueryInterface(IID_IDispatch, dispatch_.ReceiveVoid());

    RECT client = ClientRect();
    SIZEL extent{PixelsToHimetric(client.right, false), PixelsToHimetric(client.bottom, true)};
    oleObject_->SetExtent(DVASPECT_CONTENT, &extent);
    if (FAILED(oleObject_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_, 0, GetHwnd(), &client))) {
        DestroyControl();
        return false;
    }
    control_->QueryInterface(IID_IOleInPlaceObject, inPlace_.ReceiveVoid());
    // The extent was set before inPlace_ was there; only now can the control be given its
    // rectangles too.
    PlaceControl();
    return true;
}

void CControlHost::DestroyControl()
{
    // Events are cut off first, so that closing the control fires none into a sink.
    for (auto& [point, cookie] : connections_) {
        point->Unadvise(cookie);
        point->Release();
    }
    connections_.clear();
    // The control still talks to its site while it deactivates and closes.
    if (inPlace_) inPlace_->InPlaceDeactivate();
    if (oleObject_) {
        oleObject_->Close(OLECLOSE_NOSAVE);
        oleObject_->SetClientSite(nullptr);
    }
    active_.Reset();
    inPlace_.Reset();
    dispatch_.Reset();
    oleObject_.Reset();
    control_.Reset();
    if (CControlSite* site = std::exchange(site_, nullptr)) {
        // The control or others may still hold references to the site, so it can outlive this call
        // and must forget the host before it is released.
        site->Orphan();
        site->Release();
    }
}

void CControlHost::PlaceControl()
{
    // While placing_ is set, a call that comes back in from SetExtent or SetObjectRects ends here
    // instead of starting another round.
    if (!oleObject_ || !GetHwnd() || placing_) return;  // the control answers with a wish
    placing_ = true;
    RECT client = ClientRect();
    SIZEL extent{PixelsToHimetric(client.right, false), PixelsToHimetric(client.bottom, true)};
    oleObject_->SetExtent(DVASPECT_CONTENT, &extent);
    if (inPlace_) inPlace_->SetObjectRects(&client, &client);
    placing_ = false;
}

void CControlHost::AmbientChanged(DISPID property)
{
    ComPtr<IOleControl> control;
    if (SUCCEEDED(QueryControl(IID_IOleControl, control.ReceiveVoid())))
        control->OnAmbientPropertyChange(property);
}

HRESULT CControlHost::GetAmbient(DISPID property, VARIANT* value) const
{
    // The fixed answers come first, then those that depend on the host or the user. An unknown
    // property gets DISP_E_MEMBERNOTFOUND, which leaves the control to its own default.
    for (const FixedAmbient& fixed : FixedAmbients) {
        if (fixed.property != property) continue;
        value->vt = VT_BOOL;
        // An OLE true is -1, so the C++ bool cannot be stored as it is.
        value->boolVal = fixed.value ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    switch (property) {
    case DISPID_AMBIENT_BACKCOLOR:
    case DISPID_AMBIENT_FORECOLOR:
        value->vt = VT_I4;
        value->lVal = static_cast<LONG>(property == DISPID_AMBIENT_BACKCOLOR ? backColour_ : foreColour_);
        return S_OK;
    case DISPID_AMBIENT_LOCALEID:
        value->vt = VT_I4;
        value->lVal = static_cast<LONG>(GetUserDefaultLCID());
        return S_OK;
    case DISPID_AMBIENT_FONT: return FontDispatch(font_, value);
    case DISPID_AMBIENT_DISPLAYNAME:
        value->vt = VT_BSTR;
        // The caller receives the string with the variant and has to free it.
        value->bstrVal = NewBstr(GetText());
        return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

bool CControlHost::PreTranslateMessage(MSG& message)
{
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    // Only keys meant for the host or a window inside it are offered to the control.
    if (message.hwnd != GetHwnd() && !IsChild(GetHwnd(), message.hwnd)) return false;
    ComPtr<IOleInPlaceActiveObject> active;
    active.Assign(active_.Get());  // held: the control may go while it translates
    if (!active && FAILED(QueryControl(IID_IOleInPlaceActiveObject, active.ReceiveVoid())))
        return false;
    // S_OK means that the control used the key up; any other result leaves the message to its
    // usual course.
    return active->TranslateAccelerator(&message) == S_OK;
}

LRESULT CControlHost::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        LRESULT result = CWindow::WindowProc(message, wParam, lParam);
        CLSID classId;
        // A host made in code skips this, as Create makes its control once the window stands. If
        // the text names no control or making it fails, the window still comes up, only empty.
        if (result == 0 && ownsItself_ && ClassIdOf(GetText(), classId)) CreateControl(classId);
        return result;
    }
    case WM_SIZE: PlaceControl(); return 0;
    case WM_SETFOCUS:
        if (oleObject_) {
            RECT client = ClientRect();
            // Hands the focus on to the control, which takes the keys from here.
            oleObject_->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site_, 0, GetHwnd(), &client);
            return 0;
        }
        break;
    case WM_SETFONT:
        // Only the handle is kept, so the font has to live as long as the host uses it.
        font_ = reinterpret_cast<HFONT>(wParam);
        AmbientChanged(DISPID_AMBIENT_FONT);
        if (LOWORD(lParam)) InvalidateRect(GetHwnd(), nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND:
        if (control_) return 1;  // the control covers it all
        break;
    // The control closes while its parent window still exists.
    case WM_DESTROY: DestroyControl(); break;
    default: break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

void CControlHost::OnDestroyed()
{
    // Nothing may touch the object after this. A host made in code belongs to its creator and
    // stays.
    if (ownsItself_) delete this;
}
