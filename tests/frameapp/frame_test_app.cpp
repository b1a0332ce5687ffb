// A small program on the framework: a frame with a view, two toolbars, a status bar and two
// docking bars, and a document of plain text. The frame tests start it and drive it from
// outside. Every command target records the test command on its way; the view's text tells
// where it went. Keys typed into the view change the document.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/doc_template.h"
#include "framework/document.h"
#include "framework/file.h"
#include "framework/frame.h"
#include "framework/gdi.h"
#include "framework/sizing_bar.h"
#include "framework/status_bar.h"
#include "framework/tool_bar.h"
#include "framework/toolbar_ex.h"
#include "framework/view.h"
#include "tests/frameapp/frame_test_ids.h"

namespace {

std::string route;  // the targets the test command passed, in order

// Joins the names with commas, none before the first, so a command that passes all four targets
// leaves view,document,frame,application.
void Passed(const char* target)
{
    if (!route.empty()) route += ",";
    route += target;
}

const std::vector<UINT> kPlainButtons = {0xE100, 0xE101, 0xE103, 0, ID_TEST_DISABLED, ID_TEST_PROBE};
// The lowest four bits of these commands tell the buttons apart in the answer to WM_TEST_BUTTONS
// and must not be 0, which means a separator: here they are 10, 11, 3 and 12. A separator takes no
// image, so the greyed button gets the third one, the blue square.
const std::vector<UINT> kFlatButtons = {ID_TEST_FIRST, ID_TEST_SECOND, 0, ID_TEST_GREYED, ID_TEST_THIRD};

// Images of 16 x 15 side by side on the toolbar background, each a square of its own colour.
HBITMAP MakeButtonImages(int count)
{
    static const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200), RGB(200, 150, 0),
                                       RGB(150, 0, 150), RGB(0, 150, 150)};
    CClientDc screen(nullptr);
    // Made to suit the screen's context, not the memory one: a new memory context holds a one-bit
    // bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen.Get(), 16 * count, 15);
    CMemoryDc dc(screen.Get());
    CSelectScope select(dc.Get(), bitmap);
    RECT all{0, 0, 16 * count, 15};
    CBrushHandle background(CreateSolidBrush(kToolBarBackground));
    FillRect(dc.Get(), &all, background.Get());
    for (int i = 0; i < count; ++i) {
        CBrushHandle brush(CreateSolidBrush(colours[i % 6]));
        // A 10 x 10 square, since FillRect leaves out the right and bottom edges: for i = 2 it
        // covers x 35 to 44 and y 2 to 11.
        RECT square{16 * i + 3, 2, 16 * i + 13, 12};
        FillRect(dc.Get(), &square, brush.Get());
    }
    return bitmap;
}

// Holds the text itself, while the view's window text is a copy. The view refreshes that copy at
// its initial update and after each typed character, so code that changes the text elsewhere has
// to refresh it too.
class CTestDoc : public CDocument {
public:
    std::string text;

    bool OnNewDocument() override
    {
        text.clear();
        return CDocument::OnNewDocument();
    }
    bool OnOpenDocument(const std::string& path) override
    {
        CDiskFile file;
        if (!file.Open(path, CDiskFile::ModeRead)) return false;
        std::string read(static_cast<size_t>(file.GetLength()), '\0');
        // Cut to what was really read, so a short read leaves no trailing null bytes.
        read.resize(file.Read(read.data(), read.size()));
        text = read;
        return CDocument::OnOpenDocument(path);
    }
    bool OnSaveDocument(const std::string& path) override
    {
        CDiskFile file;
        if (!file.Open(path, CDiskFile::ModeCreate | CDiskFile::ModeWrite) ||
            !file.Write(text.data(), text.size()))
            return false;
        return CDocument::OnSaveDocument(path);
    }
    bool OnCommand(UINT id) override
    {
        if (id == ID_TEST_PROBE) Passed("document");
        return CDocument::OnCommand(id);
    }
    bool OnUpdateCommand(CCommandState& state) override
    {
        // The value 2 is the indeterminate state. Other commands get false, which leaves their
        // state to the other targets.
        if (state.id == ID_TEST_DISABLED) state.Enable(false);
        else if (state.id == ID_TEST_GREYED) state.SetCheck(2);
        else return false;
        return true;
    }
};

class CTestView : public CView {
public:
    bool OnCommand(UINT id) override
    {
        if (id == ID_TEST_PROBE) Passed("view");
        return false;
    }
    void OnInitialUpdate() override
    {
        SetText(static_cast<CTestDoc*>(Document())->text);
        CView::OnInitialUpdate();
    }

protected:
    void OnDraw(HDC dc) override
    {
        RECT client = ClientRect();
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        std::string text = GetText();
        TextOutA(dc, 4, 4, text.c_str(), static_cast<int>(text.size()));
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Control characters, such as 13 from Enter, go to the base class and never enter the
        // document.
        if (message == WM_CHAR && wParam >= ' ') {
            auto* document = static_cast<CTestDoc*>(Document());
            document->text += static_cast<char>(wParam);
            document->SetModified(true);
            SetText(document->text);
            InvalidateRect(GetHwnd(), nullptr, TRUE);
            return 0;
        }
        return CView::WindowProc(message, wParam, lParam);
    }
};

// A docking bar holding one list box that fills it.
class CListBar : public CSizingBar {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CREATE) {
            if (CSizingBar::WindowProc(message, wParam, lParam) == -1) return -1;
            HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                                        0, 0, 10, 10, GetHwnd(), nullptr, ModuleInstance(), nullptr);
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetText().c_str()));
            return list ? 0 : -1;
        }
        if (message == WM_SIZE) {
            // Takes the first child window to be the list, so another child placed above it would
            // be resized instead. The list's 10 x 10 size at creation lasts only until this
            // message.
            MoveWindow(GetWindow(GetHwnd(), GW_CHILD), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        }
        return CSizingBar::WindowProc(message, wParam, lParam);
    }
};

class CTestFrame : public CFrameWindow {
    // Grows with each painting, so its value depends on how often the bar is redrawn; the test
    // only asks for more than 0.
    int greyedDrawn_ = 0;

public:
    CTestView view;
    CStatusBar status;
    CToolBar plainBar;
    CToolBarEx flatBar;
    CToolBarEx floatingBar;
    CListBar leftBar;
    CListBar rightBar;

protected:
    CToolBar& BarNumbered(LPARAM number)
    {
        if (number == 1) return flatBar;
        if (number == 2) return floatingBar;
        return plainBar;
    }

    bool OnCreate(CREATESTRUCTA& create) override
    {
        if (!CreateView(view) || !status.Create(*this) ||
            !status.SetIndicators({0, cmd::IndicatorCaps, cmd::IndicatorNum, cmd::IndicatorScroll}))
            return false;
        DWORD barStyle = WS_CHILD | WS_VISIBLE | BarAlignTop | BarGripper | BarTooltips | BarFlyBy;
        if (!plainBar.Create(*this, barStyle, cmd::ViewToolBar) ||
            !plainBar.LoadToolBar(MakeButtonImages(5), kPlainButtons) ||
            !flatBar.Create(*this, barStyle, ID_FLAT_BAR, CCS_ADJUSTABLE) ||
            !flatBar.LoadToolBar(MakeButtonImages(4), kFlatButtons) ||
            !floatingBar.Create(*this, barStyle, ID_FLOATING_BAR, CCS_ADJUSTABLE) ||
            !floatingBar.LoadToolBar(MakeButtonImages(1), {ID_TEST_FOURTH}))
            return false;
        floatingBar.SetText("Floating");
        if (!leftBar.Create("Left", *this, SIZE{150, 120}, true, ID_LEFT_BAR) ||
            !rightBar.Create("Right", *this, SIZE{120, 120}, true, ID_RIGHT_BAR))
            return false;
        plainBar.SetText("Standard");
        flatBar.SetText("Flat");
        EnableDocking(BarAlignAny);
        plainBar.EnableDocking(BarAlignAny);
        flatBar.EnableDocking(BarAlignAny);
        DockControlBar(plainBar, BarAlignTop);
        // The flat bar has a row to itself: the test counts on the view moving up by the bar's
        // whole height once it is dragged away.
        DockControlBar(flatBar, BarAlignTop);
        floatingBar.EnableDocking(BarAlignAny);
        // Starts 160 left of the frame's right edge and 90 above its bottom: a frame at 100, 100
        // of 800 x 600 gives 740, 610.
        FloatControlBar(floatingBar, POINT{create.x + create.cx - 160, create.y + create.cy - 90});
        for (CListBar* bar : {&leftBar, &rightBar}) bar->EnableDocking(BarAlignAny);
        DockControlBar(leftBar, BarAlignLeft);
        DockControlBar(rightBar, BarAlignRight);
        SetMinTrackSize(SIZE{300, 200});
        return true;
    }
    bool OnCommand(UINT id) override
    {
        if (id == ID_TEST_PROBE) Passed("frame");
        // These commands run from 40010 to 40013 without a gap, so id % 16 gives 10 to 13 and the
        // first button shows "clicked 10". The greyed button's 40003 lies outside.
        if (id >= ID_TEST_FIRST && id <= ID_TEST_FOURTH) {
            view.SetText("clicked " + std::to_string(id % 16));
            return true;
        }
        return CFrameWindow::OnCommand(id);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The answers are plain numbers, because a pointer would mean nothing in the test's own
        // process. The low two bits of lParam name the bar and the value 4 the corner: 5 asks for
        // the bottom-right corner on the flat bar.
        if (message == WM_TEST_BUTTON_RECT) {
            CToolBar& bar = BarNumbered(lParam & 3);
            int index = bar.IndexOf(static_cast<UINT>(wParam));
            // A command that is not on the bar answers 0, which reads as the point 0, 0.
            if (index < 0) return 0;
            RECT rect = bar.ItemRect(index);
            MapWindowPoints(bar.GetHwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
            // Each coordinate keeps 16 bits; one left of or above the primary screen is negative
            // and has to be read back as signed.
            return (lParam & 4) ? MAKELONG(rect.right, rect.bottom) : MAKELONG(rect.left, rect.top);
        }
        if (message == WM_TEST_BUTTONS) {
            CToolBar& bar = BarNumbered(lParam);
            LRESULT packed = 0;
            // Goes from the last button to the first, so that the first ends in the lowest four
            // bits: 10, 11, 0, 3, 12 gives 0xC30BA. A separator at the very end only adds a
            // leading zero.
            for (int i = bar.ButtonCount(); i-- > 0;) packed = packed << 4 | (bar.CommandAt(i) % 16);
            return packed;
        }
        if (message == WM_TEST_GREYED_DRAWN) return greyedDrawn_;
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // An adjustable toolbar asks this before a button is dragged in or out, and refuses
            // the change unless the answer is TRUE.
            if (header->code == TBN_QUERYINSERT || header->code == TBN_QUERYDELETE) return TRUE;
            if (header->code == NM_CUSTOMDRAW && header->hwndFrom == flatBar.GetHwnd()) {
                auto* draw = reinterpret_cast<NMTBCUSTOMDRAW*>(lParam);
                // Without this answer the toolbar sends no notice for single items, and the count
                // below would stay 0.
                if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
                if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw->nmcd.dwItemSpec == ID_TEST_GREYED &&
                    (draw->nmcd.uItemState & CDIS_DISABLED))
                    ++greyedDrawn_;
                return CDRF_DODEFAULT;
            }
        }
        return CFrameWindow::WindowProc(message, wParam, lParam);
    }
};

class CTestApp : public CApplication {
public:
    bool InitInstance() override
    {
        InitCommonControlClasses();
        docTemplate_ = std::make_unique<CSingleDocTemplate>(IDR_FRAME_TEST, document_, frame_);
        SetDocTemplate(docTemplate_.get());
        docTemplate_->RecentFiles().Read("Software\\ZtxTests\\FrameTest\\Recent File List");
        return docTemplate_->ProcessShellCommand(GetCommandLineA(), ShowCommand());
    }
    bool OnCommand(UINT id) override
    {
        if (id != ID_TEST_PROBE) return CApplication::OnCommand(id);
        Passed("application");
        // The route ends here: it is shown, then emptied, or the next probe would add its names to
        // these.
        frame_.view.SetText(route);
        route.clear();
        return true;
    }

private:
    CTestDoc document_;
    CTestFrame frame_;
    // Declared after the document and frame it is given, and so destroyed before them.
    std::unique_ptr<CSingleDocTemplate> docTemplate_;
};

// Built before WinMain runs, and after route, which is defined earlier in the same file and so
// also outlives it.
CTestApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    return theApp.Main(instance, showCommand);
}
