#include "framework/print_preview.h"

#include <algorithm>

#include "framework/gdi.h"
#include "framework/view.h"

namespace {

enum PreviewId { IdPrint = 100, IdPrevious, IdNext, IdPage };
constexpr int SheetMargin = 12;   // pixels of the grey around the sheet
constexpr int Shadow = 4;

CDialogTemplateBuilder PreviewLayout()
{
    CDialogTemplateBuilder layout("", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX |
                                          WS_CLIPCHILDREN,
                                  0, 0, 400, 260);
    const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    layout.AddControl("BUTTON", "", IdPrint, button, 4, 4, 60, 14)
        .AddControl("BUTTON", "", IdPrevious, button, 68, 4, 60, 14)
        .AddControl("BUTTON", "", IdNext, button, 132, 4, 60, 14)
        .AddControl("BUTTON", "", IDCANCEL, button, 196, 4, 60, 14)
        .AddControl("STATIC", "", IdPage, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 264, 7, 130, 10);
    return layout;
}

// The largest rectangle of the sheet's shape centred in the area.
RECT FitSheet(const RECT& area, SIZE sheet)
{
    const int areaWidth = std::max<int>(1, area.right - area.left), areaHeight = std::max<int>(1, area.bottom - area.top);
    int width = areaWidth, height = MulDiv(areaWidth, sheet.cy, std::max<LONG>(1, sheet.cx));
    if (height > areaHeight) {
        height = areaHeight;
        width = MulDiv(areaHeight, sheet.cx, std::max<LONG>(1, sheet.cy));
    }
    const int left = area.left + (areaWidth - width) / 2, top = area.top + (areaHeight - height) / 2;
    return RECT{left, top, left + width, top + height};
}

}  // namespace

CPrintPreview::CPrintPreview(CView& view, HDC printer, const CPrintTexts& texts)
    : CDialogBox(PreviewLayout()), view_(view), printer_(printer), texts_(texts)
{
}

CPrintPreview::~CPrintPreview()
{
    if (shown_) DeleteEnhMetaFile(shown_);
}

bool CPrintPreview::Run(HWND frame)
{
    frame_ = frame;
    info_ = CPrintInfo::Of(printer_);
    if (!view_.OnBeginPrinting(printer_, info_)) return false;
    info_.pageCount = std::max(1, info_.pageCount);
    paper_ = SIZE{GetDeviceCaps(printer_, PHYSICALWIDTH), GetDeviceCaps(printer_, PHYSICALHEIGHT)};
    printableAt_ = POINT{GetDeviceCaps(printer_, PHYSICALOFFSETX), GetDeviceCaps(printer_, PHYSICALOFFSETY)};
    if (paper_.cx < info_.printable.cx || paper_.cy < info_.printable.cy) {   // not a printer: no sheet around
        paper_ = info_.printable;
        printableAt_ = POINT{0, 0};
    }
    return DoModal(frame) == IdPrint;
}

bool CPrintPreview::OnInitDialog()
{
    SetText(texts_.preview);
    SetItemText(IdPrint, texts_.print);
    SetItemText(IdPrevious, texts_.previous);
    SetItemText(IdNext, texts_.next);
    SetItemText(IDCANCEL, texts_.close);
    RECT over{};
    if (frame_ && GetWindowRect(frame_, &over))   // over the frame, as large as it
        SetWindowPos(GetHwnd(), nullptr, over.left, over.top, over.right - over.left, over.bottom - over.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    ShowPage(1);
    return true;
}

void CPrintPreview::ShowPage(int page)
{
    info_.page = std::clamp(page, 1, info_.pageCount);
    // The page as the printer takes it: its printable area, in hundredths of a millimetre.
    const RECT frame{0, 0, MulDiv(info_.printable.cx, 2540, info_.dpi.cx), MulDiv(info_.printable.cy, 2540, info_.dpi.cy)};
    if (HDC recording = CreateEnhMetaFileA(printer_, nullptr, &frame, nullptr)) {
        view_.OnPrint(recording, info_);
        if (shown_) DeleteEnhMetaFile(shown_);
        shown_ = CloseEnhMetaFile(recording);
    }
    SetItemText(IdPage, texts_.page + " " + std::to_string(info_.page) + " " + texts_.of + " " +
                            std::to_string(info_.pageCount));
    // A button about to be greyed gives the focus to Close first.
    const bool previous = info_.page > 1, next = info_.page < info_.pageCount;
    HWND focus = GetFocus();
    if ((!previous && focus == Item(IdPrevious)) || (!next && focus == Item(IdNext))) SetFocus(Item(IDCANCEL));
    EnableWindow(Item(IdPrevious), previous);
    EnableWindow(Item(IdNext), next);
    InvalidateRect(GetHwnd(), nullptr, FALSE);
}

bool CPrintPreview::OnCommand(int id, int code, HWND control)
{
    if (code == BN_CLICKED || code == 1) {
        switch (id) {
        case IdPrint: EndDialog(IdPrint); return true;
        case IdPrevious: ShowPage(info_.page - 1); return true;
        case IdNext: ShowPage(info_.page + 1); return true;
        case IDOK: return true;   // Enter on no button turns no page and closes nothing
        }
    }
    return CDialogBox::OnCommand(id, code, control);
}

bool CPrintPreview::PreTranslateMessage(MSG& message)
{
    if (message.message == WM_KEYDOWN && (message.wParam == VK_NEXT || message.wParam == VK_PRIOR)) {
        ShowPage(info_.page + (message.wParam == VK_NEXT ? 1 : -1));
        return true;
    }
    return CDialogBox::PreTranslateMessage(message);
}

RECT CPrintPreview::PageArea() const
{
    RECT area = ClientRect();
    RECT button{};
    GetWindowRect(Item(IDCANCEL), &button);
    MapWindowPoints(nullptr, GetHwnd(), reinterpret_cast<POINT*>(&button), 2);
    area.top = std::min(area.bottom, button.bottom + 4);
    return area;
}

void CPrintPreview::Paint(HDC dc)
{
    const RECT client = ClientRect();
    COffscreenDc canvas(dc, client.right, client.bottom);
    if (!canvas) return;
    const RECT area = PageArea();
    FillSolidRect(canvas.Get(), RECT{0, 0, client.right, area.top}, GetSysColor(COLOR_BTNFACE));
    FillSolidRect(canvas.Get(), area, GetSysColor(COLOR_APPWORKSPACE));
    RECT room = area;
    InflateRect(&room, -SheetMargin, -SheetMargin);
    room.right -= Shadow;
    room.bottom -= Shadow;
    if (room.right > room.left && room.bottom > room.top) {
        const RECT sheet = FitSheet(room, paper_);
        FillSolidRect(canvas.Get(), RECT{sheet.left + Shadow, sheet.top + Shadow, sheet.right + Shadow, sheet.bottom + Shadow},
                      GetSysColor(COLOR_3DDKSHADOW));
        FillSolidRect(canvas.Get(), sheet, RGB(255, 255, 255));
        FrameRect(canvas.Get(), &sheet, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const int width = sheet.right - sheet.left, height = sheet.bottom - sheet.top;
        const RECT printable{sheet.left + MulDiv(printableAt_.x, width, paper_.cx),
                             sheet.top + MulDiv(printableAt_.y, height, paper_.cy),
                             sheet.left + MulDiv(printableAt_.x + info_.printable.cx, width, paper_.cx),
                             sheet.top + MulDiv(printableAt_.y + info_.printable.cy, height, paper_.cy)};
        if (shown_) PlayEnhMetaFile(canvas.Get(), shown_, &printable);
    }
    canvas.CopyTo(dc);
}

LRESULT CPrintPreview::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return TRUE;   // the painting covers everything
    case WM_PAINT: {
        CPaintDc dc(GetHwnd());
        Paint(dc.Get());
        return 0;
    }
    case WM_SIZE: InvalidateRect(GetHwnd(), nullptr, FALSE); break;
    case WM_MOUSEWHEEL: ShowPage(info_.page + (GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : -1)); return 0;
    }
    return CDialogBox::WindowProc(message, wParam, lParam);
}
