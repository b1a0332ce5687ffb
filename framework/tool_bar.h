// A toolbar: a control bar over the system's toolbar control, built from a bitmap and the
// button order kept beside it as data (the resource compiler has no toolbar resource):
//
//     const std::vector<UINT> kMainButtons = {ID_NEW, ID_OPEN, ID_SAVE, 0, ID_CUT};  // 0: gap
//     bar.Create(frame, WS_CHILD | WS_VISIBLE | BarAlignTop | BarGripper, cmd::ViewToolBar);
//     bar.LoadToolBar(IDB_MAIN, kMainButtons);       // images 16 x 15, side by side
//
// Images are drawn transparently where the bitmap has kToolBarBackground. Clicks reach the
// frame as WM_COMMAND with the button's command; at idle each button takes the enabled, checked
// or indeterminate state the frame's routing gives it; the tooltip is the second half of the
// command's prompt, the status bar shows the first half while the pointer is on the button.
#pragma once
#include "framework/control_bar.h"
#include "framework/controls.h"
#include "framework/gdi.h"

#include <commctrl.h>

#include <string>
#include <vector>

// The colour of a toolbar bitmap's background (light grey), drawn as the button face.
constexpr COLORREF kToolBarBackground = RGB(192, 192, 192);

class CToolBar : public CControlBar {
public:
    // controlStyle: toolbar control styles added to the window (TBSTYLE_..., CCS_ADJUSTABLE).
    bool Create(CFrameWindow& frame,
                DWORD style = WS_CHILD | WS_VISIBLE | BarAlignTop | BarGripper,
                UINT id = 0xE800, DWORD controlStyle = 0);
    // The program's bitmap resource, or a bitmap handed over (the bar deletes it).
    bool LoadToolBar(UINT bitmapId, const std::vector<UINT>& commands, SIZE image = {16, 15});
    bool LoadToolBar(HBITMAP bitmap, const std::vector<UINT>& commands, SIZE image = {16, 15});

    int ButtonCount() const;
    UINT CommandAt(int index) const;
    int IndexOf(UINT command) const;  // -1 when the bar has no such button
    RECT ItemRect(int index) const;
    bool GetButton(int index, TBBUTTON& button) const;
    SIZE ButtonSize() const;
    SIZE ImageSize() const { return imageSize_; }
    // The bitmap the images come from (kept by the bar; replaced when images are added).
    HBITMAP ImageBitmap() const { return bitmap_.Get(); }
    HIMAGELIST ImageList() const { return images_.Get(); }

    SIZE CalcSize(bool horizontal) const override;
    void SetOrientation(bool horizontal) override;
    void OnUpdateCommands(CFrameWindow& frame) override;

protected:
    // Replaces the bar's images by the bitmap (taken), cut into images of the bar's image size.
    bool SetImageBitmap(HBITMAP bitmap);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void TrackPrompt(POINT client);

    CBitmapHandle bitmap_;
    CImageListHandle images_;
    SIZE imageSize_{16, 15};
    UINT promptButton_ = 0;  // the command whose prompt the status bar shows for this bar
};
