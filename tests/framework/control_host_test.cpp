// ActiveX controls hosted in our windows: the system's web browser control, and a recording
// control of the test's own that shows what the container does with a control.
#include "framework/app.h"
#include "framework/automation.h"
#include "framework/com_scope.h"
#include "framework/control_host.h"
#include "framework/dialog.h"
#include "framework/gdi.h"

#include <exdisp.h>
#include <exdispid.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/framework/recording_control.h"
#include "tools/winprobe.h"

namespace {

constexpr char BrowserProgId[] = "Shell.Explorer.2";
// The browser control again, named by class id. The tests use both spellings and expect them to
// lead to the same class.
constexpr char BrowserClassId[] = "{8856F961-340A-11D0-A96B-00C04FD705A2}";
constexpr DISPID NavigateId = 104, LocationUrlId = 211;

// WS_CLIPCHILDREN keeps the parent from painting over the hosts placed in it.
struct CParentWindow : CWindow {
    CParentWindow()
    {
        RegisterWindowClass("ZtxFrameworkHostParent");
        Create(0, "ZtxFrameworkHostParent", "hosts", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
               0, 0, 600, 500, nullptr, 0);
    }
};

class ControlHostTest : public ::testing::Test {
protected:
    // Declared before the window because members are destroyed in reverse order: the parent window
    // goes first and the COM scope last.
    ComScope com_;
    CParentWindow parent_;
};

// A loop of ours, as the framework's loops run: the window objects see each message first.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeoutMs = 5000)
{
    // The unsigned difference of two tick counts stays right even when the counter wraps round to
    // zero between them.
    DWORD start = GetTickCount();
    // The condition is tested before any message is taken, so one that already holds returns true
    // at once. The timeout is looked at between batches of messages, not inside one.
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message that a window object has consumed must not be dispatched as well, or it
            // would be handled twice.
            if (PreTranslateThroughWindows(message)) continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
    return true;
}

RECT ScreenRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

// The control's own window fills the host's client area.
bool FillsHost(HWND host)
{
    HWND inner = GetWindow(host, GW_CHILD);
    RECT client;
    GetClientRect(host, &client);
    // Turns the client rectangle into screen coordinates by treating its two corners as two
    // points, since GetWindowRect answers in screen coordinates too.
    MapWindowPoints(host, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // Without a child window the answer is false, and ScreenRect is never asked about a null
    // window.
    return inner && SameRect(ScreenRect(inner), client);
}

// Records the dispatch identifiers of the events it hears.
class CEventRecorder final : public IDispatch {
public:
    // Kept in the order of arrival, with repeats, so one identifier may stand here several times.
    std::vector<DISPID> heard;
    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        *object = nullptr;
        // The event source asks for the events interface by its own identifier. It is a dispatch
        // interface, so the IDispatch pointer answers for it.
        if (id != IID_IUnknown && id != IID_IDispatch && id != DIID_DWebBrowserEvents2)
            return E_NOINTERFACE;
        *object = static_cast<IDispatch*>(this);
        return S_OK;
    }
    // Fixed counts: no Release can ever delete the object, so its owner must keep it alive for as
    // long as a control may call it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // lives on the test's stack
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // The arguments are ignored and S_OK is returned for any event, so listening does not alter
    // what the control does.
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        heard.push_back(member);
        return S_OK;
    }
    bool Heard(DISPID member) const { return std::count(heard.begin(), heard.end(), member) > 0; }
};

}  // namespace

TEST_F(ControlHostTest, BrowserFillsItsHostFollowsItsSizeAndNavigates)
{
    CControlHost host;
    // The rectangle gives edges, not a size: 10 to 310 and 10 to 210 make a host of 300 by 200.
    ASSERT_TRUE(host.Create(BrowserProgId, WS_VISIBLE, RECT{10, 10, 310, 210}, parent_.GetHwnd(), 1000));
    EXPECT_EQ(GetDlgCtrlID(host.GetHwnd()), 1000);
    EXPECT_EQ(GetParent(host.GetHwnd()), parent_.GetHwnd());
    EXPECT_TRUE(host.HasControl());
    EXPECT_NE(host.GetControlDispatch(), nullptr);
    CLSID browser;
    ASSERT_TRUE(CControlHost::ClassIdOf(BrowserClassId, browser));
    // The control was made from its ProgID, so this shows that the name was resolved to the
    // expected class.
    EXPECT_TRUE(IsEqualCLSID(host.ClassId(), browser));
    EXPECT_TRUE(FillsHost(host.GetHwnd()));

    MoveWindow(host.GetHwnd(), 20, 20, 400, 300, TRUE);
    // The browser may follow the new size a little later, so the check is repeated while messages
    // are pumped.
    EXPECT_TRUE(PumpUntil([&] { return FillsHost(host.GetHwnd()); }));

    // Lives until the end of the test, past DestroyControl below, so the control never holds a
    // sink that is gone.
    CEventRecorder events;
    EXPECT_TRUE(host.ConnectEvents(DIID_DWebBrowserEvents2, &events));
    EXPECT_FALSE(host.ConnectEvents(IID_IDispatch, &events));  // no such outgoing interface
    CVariant address("file:///c:/windows/win.ini");
    EXPECT_EQ(host.Invoke(NavigateId, DISPATCH_METHOD, address.Get(), 1), S_OK);
    // Navigate returns before the page is loaded. The event comes while messages are being pumped,
    // so a plain check here could be too early.
    EXPECT_TRUE(PumpUntil([&] { return events.Heard(DISPID_BEFORENAVIGATE2); }));
    CVariant location;
    EXPECT_EQ(host.Invoke(LocationUrlId, DISPATCH_PROPERTYGET, nullptr, 0, location.Get()), S_OK);
    EXPECT_NE(location.AsText().find("win.ini"), std::string::npos) << location.AsText();

    // Once the control is gone, its events stop and its windows go; the host stays.
    host.DestroyControl();
    EXPECT_FALSE(host.HasControl());
    EXPECT_EQ(GetWindow(host.GetHwnd(), GW_CHILD), nullptr);
    EXPECT_TRUE(IsWindow(host.GetHwnd()));
    // The same call that gave S_OK above now has no control to go to, and the host must answer
    // with an error instead of using the old pointer.
    EXPECT_EQ(host.Invoke(NavigateId, DISPATCH_METHOD, address.Get(), 1), E_NOINTERFACE);
}

TEST_F(ControlHostTest, NamesThatAreNoControlLeaveNoWindow)
{
    // Each name fails at a different point: nothing to look up, an unregistered ProgID, a
    // well-formed but unregistered class id, braces around something that is no class id, and a
    // class that can be created but not hosted.
    const char* names[] = {
        "", "No.Such.Control", "{00000000-0000-0000-0000-0000000000AB}", "{not a class}",
        "Scripting.Dictionary",  // an object, but no control
    };
    for (const char* name : names) {
        CControlHost host;
        EXPECT_FALSE(host.Create(name, WS_VISIBLE, RECT{0, 0, 50, 50}, parent_.GetHwnd(), 7)) << name;
        EXPECT_FALSE(host.IsBound()) << name;
        EXPECT_FALSE(host.HasControl()) << name;
    }
    // Checked on the parent because the hosts have gone out of scope by now: a window left behind
    // by any failed Create would still be its child.
    EXPECT_EQ(GetWindow(parent_.GetHwnd(), GW_CHILD), nullptr);
}

TEST_F(ControlHostTest, DialogTemplatesNameControlsByProgIdOrClassId)
{
    // Comes before the dialog is created, for the dialog manager looks up each item's window class
    // by name and gives up on a dialog whose class it can't find.
    ASSERT_TRUE(EnableControlContainer());
    CDialogTemplateBuilder layout("Hosts", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 300, 200);
    // The text of each item names the control to host: one by ProgID, one by class id and one that
    // does not exist.
    layout.AddControl(ControlHostClass, BrowserProgId, 1001, WS_VISIBLE | WS_TABSTOP, 5, 5, 140, 90)
        .AddControl(ControlHostClass, BrowserClassId, 1002, WS_VISIBLE, 150, 5, 140, 90)
        .AddControl(ControlHostClass, "No.Such.Control", 1003, WS_VISIBLE, 5, 100, 140, 90);
    CDialogBox dialog(layout);
    ASSERT_TRUE(dialog.CreateModeless(parent_.GetHwnd()));
    CControlHost* byProgId = CControlHost::FromWindow(dialog.Item(1001));
    CControlHost* byClassId = CControlHost::FromWindow(dialog.Item(1002));
    // The host window must exist even though its control could not be made; an item whose window
    // fails would normally stop the whole dialog from being created.
    CControlHost* missing = CControlHost::FromWindow(dialog.Item(1003));
    ASSERT_NE(byProgId, nullptr);
    ASSERT_NE(byClassId, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(byProgId->HasControl());
    EXPECT_TRUE(byClassId->HasControl());
    EXPECT_TRUE(FillsHost(byClassId->GetHwnd()));
    EXPECT_FALSE(missing->HasControl());  // the dialog goes on without it
    dialog.Destroy();
    EXPECT_FALSE(IsWindow(dialog.Item(1001)));
}

TEST_F(ControlHostTest, ControlIsActivatedPlacedAndClosedInOrder)
{
    // Declared outside both blocks so that it outlives the two hosts, which create the recording
    // control by its class id.
    CRecordingControl::Registration registration;
    {
        CControlHost host;
        ASSERT_TRUE(host.Create("{5B1C3E2A-7D44-4F0B-9A61-2E8C0D7F4A19}", WS_VISIBLE,
                                RECT{10, 10, 110, 60}, parent_.GetHwnd(), 5));
        // A borrowed pointer with no reference added. It must not be used after the host lets the
        // control go.
        CRecordingControl* control = CRecordingControl::Latest();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetParent(control->Window()), host.GetHwnd());
        // The control is placed in the host's client coordinates, so it starts at 0, 0 and
        // measures 110 - 10 = 100 by 60 - 10 = 50.
        EXPECT_TRUE(SameRect(control->placed, RECT{0, 0, 100, 50}));
        MoveWindow(host.GetHwnd(), 10, 10, 230, 140, TRUE);
        // No messages are pumped here: MoveWindow sends the size change before it returns, so the
        // control must have been placed by then.
        EXPECT_TRUE(SameRect(control->placed, RECT{0, 0, 230, 140}));
        EXPECT_TRUE(FillsHost(host.GetHwnd()));

        // The control gets its site and its size before it is activated in place, which is verb
        // -5. The last SetExtent comes from the MoveWindow above.
        std::vector<std::string> expected = {"SetClientSite", "SetExtent", "DoVerb -5", "SetExtent"};
        EXPECT_EQ(control->calls, expected);
        control->calls.clear();
        host.DestroyControl();
        EXPECT_EQ(CRecordingControl::Living(), 0);  // released to the last reference
    }
    // The host that went with its control says goodbye in the same order.
    {
        // Held by pointer so that the host can be destroyed in the middle of the block, while the
        // control is still there to be read.
        auto host = std::make_unique<CControlHost>();
        ASSERT_TRUE(host->Create("{5B1C3E2A-7D44-4F0B-9A61-2E8C0D7F4A19}", WS_VISIBLE,
                                 RECT{0, 0, 50, 50}, parent_.GetHwnd(), 6));
        CRecordingControl* control = CRecordingControl::Latest();
        control->AddRef();  // kept alive to be read afterwards
        // Drops the calls made during creation, so the list below holds nothing but the closing
        // sequence.
        control->calls.clear();
        host.reset();
        std::vector<std::string> expected = {"InPlaceDeactivate", "Close", "SetClientSite null"};
        EXPECT_EQ(control->calls, expected);
        // Gives back the test's own reference. Without it the count of living controls below would
        // not reach zero.
        control->Release();
    }
    EXPECT_EQ(CRecordingControl::Living(), 0);
}

TEST_F(ControlHostTest, AnswersAmbientPropertiesAndTellsTheirChanges)
{
    CRecordingControl::Registration registration;
    CControlHost host;
    ASSERT_TRUE(host.Create("{5B1C3E2A-7D44-4F0B-9A61-2E8C0D7F4A19}", WS_VISIBLE,
                            RECT{0, 0, 100, 100}, parent_.GetHwnd(), 5, "Shown name"));
    CRecordingControl* control = CRecordingControl::Latest();
    ASSERT_NE(control, nullptr);
    CVariant value;
    control->ReadAmbient(DISPID_AMBIENT_USERMODE, value);
    EXPECT_EQ(value.Type(), VT_BOOL);
    EXPECT_TRUE(value.AsBool());
    control->ReadAmbient(DISPID_AMBIENT_DISPLAYNAME, value);
    EXPECT_EQ(value.AsText(), "Shown name");
    // No ambient colours have been set yet, so the host answers with the system's button face
    // colour.
    control->ReadAmbient(DISPID_AMBIENT_BACKCOLOR, value);
    EXPECT_EQ(value.AsInt(), static_cast<int>(GetSysColor(COLOR_BTNFACE)));
    // value still holds the colour read before, so an empty result shows that an unknown property
    // clears it and does not leave the old answer standing.
    control->ReadAmbient(12345, value);
    EXPECT_EQ(value.Type(), VT_EMPTY);

    // One call changes both colours, yet the control must be told of each, background first, as
    // the list at the end expects.
    host.SetAmbientColors(RGB(1, 2, 3), RGB(4, 5, 6));
    control->ReadAmbient(DISPID_AMBIENT_BACKCOLOR, value);
    EXPECT_EQ(value.AsInt(), static_cast<int>(RGB(1, 2, 3)));
    control->ReadAmbient(DISPID_AMBIENT_FORECOLOR, value);
    EXPECT_EQ(value.AsInt(), static_cast<int>(RGB(4, 5, 6)));

    LOGFONTA face{};
    face.lfHeight = -16;  // 12 points at 96 dots per inch
    face.lfWeight = FW_BOLD;
    lstrcpyA(face.lfFaceName, "Tahoma");
    CFontHandle font(CreateFontIndirectA(&face));
    // The font reaches the host as an ordinary window message, and from there it must become both
    // the WM_GETFONT answer and the ambient font.
    SendMessageA(host.GetHwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    EXPECT_EQ(SendMessageA(host.GetHwnd(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font.Get()));
    control->ReadAmbient(DISPID_AMBIENT_FONT, value);
    ASSERT_EQ(value.Type(), VT_DISPATCH);
    ComPtr<IFont> ambientFont;
    // The ambient font arrives as a dispatch object. IFont on the same object gives typed access
    // to name, size and weight.
    ASSERT_EQ(value.Get()->pdispVal->QueryInterface(IID_IFont, ambientFont.ReceiveVoid()), S_OK);
    BSTR name = nullptr;
    ambientFont->get_Name(&name);
    EXPECT_EQ(TextFromBstr(name), "Tahoma");
    // The caller owns the string that get_Name returns, and TextFromBstr has made its copy by now.
    SysFreeString(name);
    CY size{};
    ambientFont->get_Size(&size);
    // A CY counts in ten-thousandths, so 12 points are 12 * 10000 = 120000.
    EXPECT_EQ(size.int64, 120000);
    BOOL bold = FALSE;
    ambientFont->get_Bold(&bold);
    EXPECT_TRUE(bold);

    // Three notices in the order of the changes. Reading the properties, however often, must add
    // none.
    std::vector<DISPID> told = {DISPID_AMBIENT_BACKCOLOR, DISPID_AMBIENT_FORECOLOR, DISPID_AMBIENT_FONT};
    EXPECT_EQ(control->ambientChanges, told);
}

TEST_F(ControlHostTest, KeysReachTheControlsTranslateAcceleratorFirst)
{
    CRecordingControl::Registration registration;
    CControlHost host;
    ASSERT_TRUE(host.Create("{5B1C3E2A-7D44-4F0B-9A61-2E8C0D7F4A19}", WS_VISIBLE | WS_TABSTOP,
                            RECT{10, 10, 210, 110}, parent_.GetHwnd(), 5));
    CRecordingControl* control = CRecordingControl::Latest();
    ASSERT_NE(control, nullptr);
    // Simulated key presses go to the foreground window, so the parent has to be in front before
    // any key is pressed.
    ASSERT_TRUE(probe::BringToFront(parent_.GetHwnd()));
    SetFocus(host.GetHwnd());  // the host hands the focus on to the control
    EXPECT_EQ(GetFocus(), control->Window());
    // Verb -4 activates the control's user interface, which is how the host passes on the focus it
    // was given.
    EXPECT_EQ(control->calls.back(), "DoVerb -4");

    probe::PressKey(CRecordingControl::OwnKey);
    probe::PressKey('A');
    // The keys were pressed in order, so once 'A' has arrived the control's own key has been dealt
    // with too, and both lists can be compared.
    ASSERT_TRUE(PumpUntil([&] { return !control->keysReceived.empty(); }));
    std::vector<UINT> translated = {CRecordingControl::OwnKey, 'A'};
    // Both keys are offered to the control before normal dispatch, including the one it does not
    // want.
    EXPECT_EQ(control->keysTranslated, translated);
    std::vector<UINT> received = {'A'};  // the control kept its own key
    EXPECT_EQ(control->keysReceived, received);
}
