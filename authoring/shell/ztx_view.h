// The one view of the authoring program and the only window the editors draw in. It keeps no
// state: by the application's view mode it hands drawing, mouse, keys, scrolling and the popup
// commands to the editor of that mode (the table in ztx_view.cpp), and shows a tiled
// background when no editor is shown. It prints and previews the pages of the event shown in
// the event editor; every other mode prints one blank page.
#pragma once
#include "framework/view.h"

class CZtxApp;

class CZtxView : public CView {
public:
    CZtxView();

    bool OnCommand(UINT id) override;
    bool OnBeginPrinting(HDC printer, CPrintInfo& info) override;
    void OnPrint(HDC dc, const CPrintInfo& info) override;
    CPrintTexts PrintTexts() const override;

protected:
    void OnDraw(HDC dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawBackground(HDC dc);
    // Sends the message to the editor of the current mode; true when it took it.
    bool RouteInput(UINT message, WPARAM wParam, LPARAM lParam);

    CZtxApp* m_pApp;
};
