/*
 * Turns window messages into painting, focus and command routing for a view, and runs its print
 * jobs and previews. Messages not fully handled here go on to CWindow::WindowProc. A print job
 * flows from a printer DC to a CPrintInfo, which OnBeginPrinting may adjust before OnPrint draws
 * page after page. The preview opens a printer DC of its own and can end by starting such a job.
 */
#include "framework/view.h"

#include "framework/app.h"
#include "framework/document.h"
#include "framework/frame.h"
#include "framework/gdi.h"
#include "framework/message_box.h"
#include "framework/owner_draw_menu.h"
#include "framework/print_preview.h"

void CView::OnInitialUpdate()
{
    if (GetHwnd()) InvalidateRect(GetHwnd(), nullptr, TRUE);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDc dc(GetHwnd());
        OnDraw(dc.Get());
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (GetFocus() != GetHwnd()) SetFocus(GetHwnd());
        break;
    // The high word is 0 for a menu and 1 for an accelerator; a control's notification carries its
    // window in lParam and goes on to the base class.
    case WM_COMMAND:
        // Popup menus tracked with the view as their owner: the frame's routing, view first.
        if (frame_ && HIWORD(wParam) <= 1 && !lParam && frame_->RouteCommand(LOWORD(wParam))) return 0;
        break;
    // A nonzero high word of lParam marks the window (system) menu, whose items are not the
    // frame's to update.
    case WM_INITMENUPOPUP:
        if (frame_ && !HIWORD(lParam)) frame_->UpdateMenuItems(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
        if (RouteMenuOwnerDraw(message, lParam)) return TRUE;
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}

namespace {

// The frame window the view's dialogs and messages belong to.
HWND TopWindowOf(HWND view)
{
    return GetAncestor(view, GA_ROOT);
}

}  // namespace

void CView::FilePrint(bool direct)
{
    CApplication* app = CApplication::Current();
    if (!app || !GetHwnd()) return;
    CPrinterChoice& choice = app->Printer();
    CPrinterDc printer(direct ? choice.CreatePrinterDc() : choice.PrintDialog(TopWindowOf(GetHwnd())));
    if (!printer) return;
    CPrintInfo info = CPrintInfo::Of(printer.Get());
    // Asked before StartDoc, so a refusal leaves no job to abort.
    if (!OnBeginPrinting(printer.Get(), info)) return;
    // Must outlive the StartDocA call, as lpszDocName points into it.
    const std::string name = document_ && !document_->Title().empty() ? document_->Title()
                             : frame_                                 ? frame_->AppName()
                                                                      : std::string();
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name.c_str();
    if (StartDocA(printer.Get(), &document) <= 0) {
        if (GetLastError() != ERROR_CANCELLED) ReportPrinting(PrintTexts().failed);   // not a print to a file let go
        return;
    }
    bool printed = true;
    // Pages count from 1: a pageCount of 3 prints 1, 2 and 3. The first failure ends the loop.
    for (info.page = 1; printed && info.page <= info.pageCount; ++info.page) {
        printed = StartPage(printer.Get()) > 0;
        if (!printed) break;
        // Keeps whatever OnPrint selects or sets in the DC from carrying over to the next page.
        const int saved = SaveDC(printer.Get());
        OnPrint(printer.Get(), info);
        RestoreDC(printer.Get(), saved);
        printed = EndPage(printer.Get()) > 0;
    }
    // One failed page drops the whole job.
    if (printed) printed = EndDoc(printer.Get()) > 0;
    else AbortDoc(printer.Get());
    if (!printed) ReportPrinting(PrintTexts().failed);
}

void CView::FilePrintPreview()
{
    CApplication* app = CApplication::Current();
    if (!app || !GetHwnd()) return;
    const CPrintTexts texts = PrintTexts();
    CPrinterDc printer(app->Printer().CreatePrinterDc());
    if (!printer) {
        ReportPrinting(texts.noPrinter);
        return;
    }
    CPrintPreview preview(*this, printer.Get(), texts);
    // A true result prints through the dialog, with a fresh DC and page count.
    if (preview.Run(TopWindowOf(GetHwnd()))) FilePrint(false);
}

void CView::ReportPrinting(const std::string& text) const
{
    std::string title = PrintTexts().boxTitle;
    if (title.empty() && frame_) title = frame_->AppName();
    ShowMessageBox(TopWindowOf(GetHwnd()), text, title, MB_ICONEXCLAMATION);
}
