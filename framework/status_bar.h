// The status bar: a bar fixed at the bottom of the frame over the system's status control. Pane
// 0 is the message pane (the frame's prompts and idle message) and takes the width the others
// leave; every other pane is an indicator that shows the string resource of its id while its
// command state is enabled, and nothing while it is disabled (the frame answers for the CAP,
// NUM and SCRL keys, whose texts are built in when the program has no strings for them).
#pragma once
#include "framework/control_bar.h"

#include <string>
#include <vector>

class CStatusBar : public CControlBar {
public:
    bool Create(CFrameWindow& frame, DWORD style = WS_CHILD | WS_VISIBLE | BarAlignBottom,
                UINT id = 0xE801);
    // The panes by id, 0 for the message pane (which should come first).
    bool SetIndicators(const std::vector<UINT>& ids);
    int PaneCount() const { return static_cast<int>(panes_.size()); }
    void SetPaneText(int index, const std::string& text);
    std::string PaneText(int index) const;

    SIZE CalcSize(bool horizontal) const override;
    void OnUpdateCommands(CFrameWindow& frame) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pane {
        UINT id;
        std::string text;  // an indicator's text while enabled
        int width;
    };
    void SetPartWidths();

    std::vector<Pane> panes_;
};
