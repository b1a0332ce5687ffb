/*
 * Answers a hosted control's calls by forwarding what concerns the window, its place, the active
 * object and the ambient properties to the host, and declining container services that are not
 * offered. Every path to the host tests host_ first, since the control may still hold references
 * after Orphan has cleared it. The active object reported here is the one the host offers keys to,
 * and in-place deactivation clears it again. The unit conversions serve TransformCoords and follow
 * the screen's resolution.
 */
#include "framework/control_site.h"

#include <olectl.h>

#include "framework/control_host.h"

namespace {

constexpr LONG HimetricPerInch = 2540;

int PixelsPerInch(bool vertical)
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, vertical ? LOGPIXELSY : LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    // GetDeviceCaps gives 0 without a usable device context; 96 then keeps a zero divisor out of
    // PixelsToHimetric.
    return dpi > 0 ? dpi : 96;
}

}  // namespace

LONG PixelsToHimetric(LONG pixels, bool vertical)
{
    // MulDiv multiplies in 64 bits and rounds to the nearest: at 96 dpi, 100 pixels give 2646, and
    // HimetricToPixels turns 2646 back into 100.
    return MulDiv(pixels, HimetricPerInch, PixelsPerInch(vertical));
}

LONG HimetricToPixels(LONG himetric, bool vertical)
{
    return MulDiv(himetric, PixelsPerInch(vertical), HimetricPerInch);
}

STDMETHODIMP CControlSite::QueryInterface(REFIID id, void** object)
{
    if (!object) return E_POINTER;
    *object = nullptr;
    // Several bases derive from IUnknown and two from IOleWindow, so each cast must pick one.
    // IUnknown has to give the same pointer on each query, because COM compares it for object
    // identity.
    if (id == IID_IUnknown || id == IID_IOleClientSite)
        *object = static_cast<IOleClientSite*>(this);
    else if (id == IID_IOleWindow || id == IID_IOleInPlaceSite)
        *object = static_cast<IOleInPlaceSite*>(this);
    else if (id == IID_IOleInPlaceUIWindow || id == IID_IOleInPlaceFrame)
        *object = static_cast<IOleInPlaceFrame*>(this);
    else if (id == IID_IOleControlSite)
        *object = static_cast<IOleControlSite*>(this);
    else if (id == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CControlSite::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

STDMETHODIMP_(ULONG) CControlSite::Release()
{
    LONG left = InterlockedDecrement(&references_);
    // The return value comes from the local copy, as no member may be read after the delete.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CControlSite::GetMoniker(DWORD, DWORD, IMoniker** moniker)
{
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CControlSite::GetContainer(IOleContainer** container)
{
    if (container) *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CControlSite::GetWindow(HWND* window)
{
    if (!window) return E_POINTER;
    *window = host_ ? host_->GetHwnd() : nullptr;
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP CControlSite::CanInPlaceActivate()
{
    return host_ && host_->GetHwnd() ? S_OK : S_FALSE;
}

STDMETHODIMP CControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                            LPRECT position, LPRECT clip,
                                            LPOLEINPLACEFRAMEINFO frameInfo)
{
    // Both out pointers are cleared before the first failure return, so a control never finds a
    // stale pointer in them.
    if (frame) *frame = nullptr;
    if (document) *document = nullptr;  // the frame is the document window too
    if (!host_ || !host_->GetHwnd()) return E_FAIL;
    if (frame) {
        *frame = this;
        AddRef();
    }
    RECT client = host_->ClientRect();
    if (position) *position = client;
    if (clip) *clip = client;
    if (frameInfo) {
        frameInfo->fMDIApp = FALSE;
        // This is the top-level window above the host, whereas GetWindow on the frame answers with
        // the host window itself.
        frameInfo->hwndFrame = GetAncestor(host_->GetHwnd(), GA_ROOT);
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP CControlSite::OnInPlaceDeactivate()
{
    if (host_) host_->SetActiveObject(nullptr);
    return S_OK;
}

// The control always fills its host: a wish for another place is answered with the host's.
STDMETHODIMP CControlSite::OnPosRectChange(LPCRECT)
{
    if (host_) host_->PlaceControl();
    return S_OK;
}

STDMETHODIMP CControlSite::SetBorderSpace(LPCBORDERWIDTHS widths)
{
    // Null widths ask for no space and succeed; any structure, even one of zeros, is refused.
    return widths ? INPLACE_E_NOTOOLSPACE : S_OK;
}

STDMETHODIMP CControlSite::SetActiveObject(IOleInPlaceActiveObject* active, LPCOLESTR)
{
    if (host_) host_->SetActiveObject(active);
    return S_OK;
}

STDMETHODIMP CControlSite::GetExtendedControl(IDispatch** extended)
{
    if (extended) *extended = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CControlSite::TransformCoords(POINTL* himetric, POINTF* container, DWORD flags)
{
    if (!himetric || !container) return E_POINTER;
    // Only the direction bits count; position and size convert alike. The cast back to LONG drops
    // fractions: 10.7 becomes 10, which at 96 dpi gives 265.
    if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
        container->x = static_cast<float>(HimetricToPixels(himetric->x, false));
        container->y = static_cast<float>(HimetricToPixels(himetric->y, true));
    } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
        himetric->x = PixelsToHimetric(static_cast<LONG>(container->x), false);
        himetric->y = PixelsToHimetric(static_cast<LONG>(container->y), true);
    } else {
        return E_INVALIDARG;
    }
    return S_OK;
}

STDMETHODIMP CControlSite::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CControlSite::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CControlSite::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP CControlSite::Invoke(DISPID member, REFIID, LCID, WORD kind, DISPPARAMS*,
                                  VARIANT* result, EXCEPINFO*, UINT*)
{
    // kind is a set of flags, so a get combined with DISPATCH_METHOD passes too.
    if (!(kind & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (!result) return E_POINTER;
    // The caller's variant may hold leftover bytes, so it becomes VT_EMPTY before GetAmbient sees
    // it.
    VariantInit(result);
    return host_ ? host_->GetAmbient(member, result) : DISP_E_MEMBERNOTFOUND;
}
