// The view: the child window in the middle of the frame that shows the document and takes the
// user's input. A program derives from it and paints in OnDraw; its commands come first in the
// frame's routing (then the document's). Menus tracked with the view as owner send their
// commands to it, and it hands them to the frame's routing; their owner-drawn items are drawn
// by the menu objects that hold them (owner_draw_menu.h).
#pragma once
#include "framework/command.h"
#include "framework/print.h"
#include "framework/window.h"

class CDocument;
class CFrameWindow;

class CView : public CWindow, public CCommandTarget {
public:
    CDocument* Document() const { return document_; }
    void SetDocument(CDocument* document) { document_ = document; }
    CFrameWindow* Frame() const { return frame_; }

    // After New and Open: by default the whole view is painted again.
    virtual void OnInitialUpdate();

    // Printing (print.h): the view lays its document out on the printer's pages, the count in
    // info.pageCount (false: nothing to print), then draws each page (info.page) on the
    // printer, or on the preview's recording made for it. By default: one empty page.
    virtual bool OnBeginPrinting(HDC /*printer*/, CPrintInfo& /*info*/) { return true; }
    virtual void OnPrint(HDC /*dc*/, const CPrintInfo& /*info*/) {}
    // The texts of the preview and of printing's messages; by default the English ones.
    virtual CPrintTexts PrintTexts() const { return {}; }

    // Print (the print dialog first, or straight to the chosen printer when direct) and Print
    // Preview, on the application's printer choice: a view routes its commands here.
    void FilePrint(bool direct);
    void FilePrintPreview();

protected:
    virtual void OnDraw(HDC) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CFrameWindow;
    void ReportPrinting(const std::string& text) const;

    CDocument* document_ = nullptr;
    CFrameWindow* frame_ = nullptr;
};
