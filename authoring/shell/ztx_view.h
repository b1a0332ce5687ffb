// The one view of the authoring program and the only window the editors draw in. It keeps no
// state: by the application's view mode it hands drawing, mouse, keys, scrolling and the popup
// commands to the editor of that mode (the table in ztx_view.cpp), and shows a tiled
// background when no editor is shown. It prints the event shown in the event editor.
#pragma once
#include "framework/view.h"

class CZtxApp;

class CZtxView : public CView {
public:
    CZtxView();

    bool OnCommand(UINT id) override;

protected:
    void OnDraw(HDC dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawBackground(HDC dc);
    // Sends the message to the editor of the current mode; true when it took it.
    bool RouteInput(UINT message, WPARAM wParam, LPARAM lParam);
    void Print();

    CZtxApp* m_pApp;
};
