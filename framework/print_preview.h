// The print preview: the pages a view prints, one at a time, on the chosen printer's paper, in
// a window laid over the program's frame. The view draws each page on a recording made for the
// printer (an enhanced metafile with the printer as its reference), so the page is laid out with
// the printer's measures and shown scaled to the window. Print closes the preview and prints;
// Close, Escape and the close box close it; Page Up and Page Down turn the pages.
#pragma once
#include "framework/dialog.h"
#include "framework/print.h"

class CView;

class CPrintPreview : public CDialogBox {
public:
    CPrintPreview(CView& view, HDC printer, const CPrintTexts& texts);
    ~CPrintPreview() override;

    // Shows the preview over the frame until it is closed; true when the user chose Print.
    bool Run(HWND frame);

    bool PreTranslateMessage(MSG& message) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowPage(int page);
    // The client area below the buttons.
    RECT PageArea() const;
    void Paint(HDC dc);

    CView& view_;
    HDC printer_;
    CPrintTexts texts_;
    CPrintInfo info_;
    SIZE paper_{};        // the whole sheet, in the printer's pixels
    POINT printableAt_{}; // the printable area's corner on the sheet
    HWND frame_ = nullptr;
    HENHMETAFILE shown_ = nullptr;   // the page shown, as the view drew it
};
