// The event editor: the instruction lines of one event in view mode 2. The shell reaches it
// through the application object (m_pEventEditor): the view hands it drawing and input
// (CViewEditor) and its popup commands, the document its Undo and Select All, the main frame
// its popup texts, and the application the settings it keeps (colours, dialog rectangles).
//
// The members below are what the shell calls; their bodies here do nothing yet. The event
// editor's own work goes into this class and its files.
#pragma once
#include <windows.h>

#include <array>

#include "authoring/shell/view_editor.h"

class COwnerDrawMenu;

class CEventEditor : public CViewEditor {
public:
    // Shows the event (dialog id, object id, event index); -1, -1, -1 shows none.
    void SelectEvent(int dialogId, int objectId, int event);
    bool HasEvent() const { return m_nEvent >= 0; }

    // Popup commands 1800 to 1809.
    void OnPopupCommand(UINT id);
    void ShowPopupMenu(POINT point);
    void Undo();
    // Every line of the event shown becomes selected.
    void SelectAll();
    // Prints the event shown on the printer's device context.
    void Print(HDC printer);

    COwnerDrawMenu* PopupMenu() { return nullptr; }

    // Colours in the order of the registry values EE_Bk_Color, EE_Bk2_Color, EE_Bk3_Color,
    // EE_Bk1_Color, EE_Text_Color, EE_Func_Color, EE_Special_Color.
    std::array<COLORREF, 7> m_colors = {GetSysColor(COLOR_APPWORKSPACE), RGB(210, 200, 170),
                                        RGB(170, 183, 210), RGB(170, 210, 174), RGB(0, 0, 0),
                                        RGB(0, 0, 192), RGB(255, 255, 255)};
    // The rectangles of the object and function choosers, the parameter dialogs and the
    // instruction dialog (registry values Dlg1Pos_ to Dlg3Pos_).
    std::array<RECT, 3> m_rcDialogs{};

private:
    int m_nDialogId = -1;
    int m_nObjectId = -1;
    int m_nEvent = -1;
};
