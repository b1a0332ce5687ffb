/*
 * Creates ActiveX controls inside host windows and turns typed C++ calls into IDispatch calls.
 * CreateView comes first: it makes the control and attaches driver_, through which the PDF and
 * Flash calls then go. The browser calls use the host's Invoke instead, mostly by way of
 * CallMethod, ReadText and Put. Failures do not throw here; they come back as false, an empty text
 * or a fallback number, and PrintPreview simply returns.
 */
#include "runtime/services/activex_views.h"

#include <docobj.h>

#include "framework/automation.h"

namespace {

constexpr char PdfProgId[] = "PDF.PdfCtrl.5";
constexpr char BrowserProgId[] = "Shell.Explorer.2";
constexpr char FlashProgId[] = "ShockwaveFlash.ShockwaveFlash.1";

// The browser's published dispatch identifiers.
enum BrowserMember : DISPID {
    GoBackId = 100,
    GoForwardId = 101,
    NavigateId = 104,
    StopId = 106,
    ApplicationId = 200,
    DocumentId = 203,
    LocationNameId = 210,
    LocationUrlId = 211,
    BusyId = 212,
    StatusTextId = 404,
    ToolBarId = 405,
    MenuBarId = 406,
    AddressBarId = 555,
    ResizableId = 556,
    // Negative because it is a stock identifier that COM reserves for standard members; the
    // positive ones are the browser's own.
    RefreshId = -550,
};

// VARIANT_TRUE is -1, not 1, so a bool must not be copied straight into boolVal. The result owns
// no memory and needs no VariantClear.
VARIANT Flag(bool on)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    value.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
    return value;
}

}  // namespace

bool CActiveXView::CreateView(const char* progId, const std::string& caption, DWORD style,
                              const RECT& rect, HWND parent, int id)
{
    CLSID classId;
    // The ProgID is resolved first, so a control that is not registered ends here before any
    // window exists.
    if (!ClassIdOf(progId, classId) || !Create(classId, style, rect, parent, id, caption)) return false;
    if (IDispatch* dispatch = GetControlDispatch()) driver_.Attach(dispatch);
    return true;
}

bool CPdfHost::CreatePdfHost(const std::string& caption, DWORD style, const RECT& rect, HWND parent, int id)
{
    return CreateView(PdfProgId, caption, style, rect, parent, id);
}

// True means that the call went through; the value the control answered is not looked at.
bool CPdfHost::LoadFile(const std::string& path)
{
    return driver_.CallMethod("LoadFile", {path}) != nullptr;
}

bool CWebBrowserHost::CreateBrowserHost(const std::string& caption, DWORD style, const RECT& rect,
                                        HWND parent, int id)
{
    return CreateView(BrowserProgId, caption, style, rect, parent, id);
}

bool CWebBrowserHost::Navigate(const std::string& address)
{
    // Flags, target frame, post data and headers: one empty VARIANT serves for all four.
    CVariant empty;
    VARIANT none;
    VariantInit(&none);
    // The VARIANT only points at empty, which therefore has to live until Invoke has returned.
    none.vt = VT_BYREF | VT_VARIANT;
    none.pvarVal = empty.Get();
    CVariant url(address);
    // The address comes first, in the order Navigate declares its parameters. These are plain bit
    // copies: url still owns the string, so clearing the array's elements would free it twice.
    const VARIANT args[] = {*url.Get(), none, none, none, none};
    // Success says that the browser took the request, not that the page has arrived; loading goes
    // on afterwards.
    return SUCCEEDED(Invoke(NavigateId, DISPATCH_METHOD, args, 5));
}

bool CWebBrowserHost::CallMethod(DISPID member)
{
    return SUCCEEDED(Invoke(member, DISPATCH_METHOD, nullptr, 0));
}

bool CWebBrowserHost::GoBack()
{
    return CallMethod(GoBackId);
}

bool CWebBrowserHost::GoForward()
{
    return CallMethod(GoForwardId);
}

bool CWebBrowserHost::Refresh()
{
    return CallMethod(RefreshId);
}

bool CWebBrowserHost::Stop()
{
    return CallMethod(StopId);
}

bool CWebBrowserHost::GetBusy() const
{
    CVariant busy;
    return SUCCEEDED(Invoke(BusyId, DISPATCH_PROPERTYGET, nullptr, 0, busy.Get())) && busy.AsBool();
}

// An empty result has two meanings, a failed call or a property that really is empty, and callers
// cannot tell them apart.
std::string CWebBrowserHost::ReadText(DISPID member) const
{
    CVariant text;
    if (FAILED(Invoke(member, DISPATCH_PROPERTYGET, nullptr, 0, text.Get()))) return std::string();
    return text.AsText();
}

std::string CWebBrowserHost::GetLocationName() const
{
    return ReadText(LocationNameId);
}

std::string CWebBrowserHost::GetLocationURL() const
{
    return ReadText(LocationUrlId);
}

std::string CWebBrowserHost::GetStatusText() const
{
    return ReadText(StatusTextId);
}

// The value is only borrowed for the call: a text passed here stays owned by the caller's
// CVariant.
bool CWebBrowserHost::Put(DISPID member, const VARIANT& value)
{
    return SUCCEEDED(Invoke(member, DISPATCH_PROPERTYPUT, &value, 1));
}

bool CWebBrowserHost::SetStatusText(const std::string& text)
{
    CVariant value(text);
    return Put(StatusTextId, *value.Get());
}

bool CWebBrowserHost::SetToolBar(int shown)
{
    // The browser declares ToolBar as an integer but MenuBar, AddressBar and Resizable as
    // Booleans, which is why this setter does not go through Flag.
    CVariant value(shown);
    return Put(ToolBarId, *value.Get());
}

bool CWebBrowserHost::SetMenuBar(bool shown)
{
    return Put(MenuBarId, Flag(shown));
}

bool CWebBrowserHost::SetAddressBar(bool shown)
{
    return Put(AddressBarId, Flag(shown));
}

bool CWebBrowserHost::SetResizable(bool resizable)
{
    return Put(ResizableId, Flag(resizable));
}

void CWebBrowserHost::PrintPreview()
{
    CVariant application;
    if (FAILED(Invoke(ApplicationId, DISPATCH_PROPERTYGET, nullptr, 0, application.Get())) ||
        application.Type() != VT_DISPATCH || !application.Get()->pdispVal)
        return;
    CVariant document;
    if (FAILED(Invoke(DocumentId, DISPATCH_PROPERTYGET, nullptr, 0, document.Get())) ||
        document.Type() != VT_DISPATCH || !document.Get()->pdispVal)
        return;  // no page loaded
    // The command goes to the document, not to the browser control. A document without
    // IOleCommandTarget ends the call quietly.
    ComPtr<IOleCommandTarget> commands;
    if (FAILED(document.Get()->pdispVal->QueryInterface(IID_IOleCommandTarget, commands.ReceiveVoid())))
        return;
    // The null group selects the standard OLE commands, to which OLECMDID_PRINTPREVIEW belongs.
    commands->Exec(nullptr, OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
}

bool CFlashHost::CreateFlashHost(const std::string& caption, DWORD style, const RECT& rect,
                                 HWND parent, int id)
{
    return CreateView(FlashProgId, caption, style, rect, parent, id);
}

bool CFlashHost::Call(const char* method, const DispArguments& args)
{
    return driver_.CallMethod(method, args) != nullptr;
}

bool CFlashHost::Play()
{
    return Call("Play");
}

bool CFlashHost::Stop()
{
    return Call("Stop");
}

bool CFlashHost::Back()
{
    return Call("Back");
}

bool CFlashHost::Forward()
{
    return Call("Forward");
}

bool CFlashHost::Zoom(int percent)
{
    return Call("Zoom", {percent});
}

bool CFlashHost::GotoFrame(int frame)
{
    return Call("GotoFrame", {frame});
}

int CFlashHost::GetCurrentFrame()
{
    // The Flash control offers CurrentFrame as a method but TotalFrames as a property, so the two
    // getters need different driver calls.
    const VARIANT* frame = driver_.CallMethod("CurrentFrame");
    return frame ? VariantAsInt(*frame) : -1;
}

int CFlashHost::GetTotalFrames()
{
    const VARIANT* total = driver_.GetProperty("TotalFrames");
    return total ? VariantAsInt(*total) : 0;
}

bool CFlashHost::SetLoop(bool loop)
{
    return driver_.PutProperty("Loop", {loop});
}

// The path goes to the first text parameter the member declares; any other parameter (such as
// a layer number before the path) gets 0. A member that takes no text cannot load a path.
bool CFlashHost::LoadMovie(const std::string& path)
{
    int index = driver_.FindMember("LoadMovie", DispMethod);
    if (index < 0) return false;
    // Kept as a reference across the call, because the answer is read from this same member's
    // result afterwards.
    const DispMember& member = driver_.Member(index);
    DispArguments args;
    bool pathGiven = false;
    // One argument is built for each declared parameter, so the count matches. Parameters (VT_I4,
    // VT_BSTR) give {0, path}; a lone VT_BSTR gives {path}.
    for (VARTYPE type : member.paramTypes) {
        // The mask drops modifiers such as VT_BYREF: VT_BYREF | VT_BSTR is 0x4008, and masked it
        // is 8, plain VT_BSTR.
        VARTYPE base = type & VT_TYPEMASK;
        if (!pathGiven && (base == VT_BSTR || base == VT_VARIANT)) {
            args.emplace_back(path);
            pathGiven = true;
        } else {
            args.emplace_back(0);
        }
    }
    if (!pathGiven || FAILED(driver_.InvokeMember(index, args))) return false;
    // A member that answers nothing has loaded; one that answers says whether it did.
    const CVariant& result = *member.result;
    return result.Type() == VT_EMPTY || result.AsInt() != 0;
}
