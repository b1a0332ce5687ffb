// The dialog editor: the design surface of view mode 1. The shell reaches it through the
// application object (m_pDialogEditor): the view hands it drawing and input (CViewEditor), the
// document its Undo and Select All, the main frame its toolbar commands and popup texts.
//
// The members below are what the shell calls; their bodies here do nothing yet. The dialog
// editor's own work (drawing, selection, moving and resizing, alignment, z-order, undo, the
// popup menu and the live previews) goes into this class and its files.
#pragma once
#include <string>

#include "authoring/shell/view_editor.h"

class COwnerDrawMenu;

class CDialogEditor : public CViewEditor {
public:
    // Shows the dialog with this id; -1 shows none (and removes the previews from the view).
    void LoadDialog(int dialogId);
    // The dialog shown, -1 when none.
    int DialogId() const { return m_nDialogId; }

    // Popup commands 1850 to 1949 of the design surface.
    void OnPopupCommand(UINT id);
    void Undo();
    // Every window control of the dialog shown becomes selected.
    void SelectAll();
    // Code 0 left, 1 right, 2 top, 3 bottom, 4 vertical centre, 5 horizontal centre, 6 same
    // horizontal space, 7 same vertical space, 8 same width, 9 same height, 10 same size.
    void AlignSelection(int code);
    void BringToFront();
    void SendToBack();
    void ForwardOne();
    void BackwardOne();
    // Opens the New Control dialog and inserts the chosen control at the point (dialog
    // coordinates, before scrolling).
    void NewObjectAt(POINT insertion);
    // The steps of the arrow keys (registry values DE_CellWidth, DE_CellHeight).
    void SetCellSize(int width, int height);
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }

    // The popup of the design surface (null until built) and the title of its "Events" submenus,
    // both retexted by the main frame from the language table.
    COwnerDrawMenu* PopupMenu() { return nullptr; }
    void SetEventsTitle(const std::string& title) { m_strEventsTitle = title; }

private:
    int m_nDialogId = -1;
    int m_nCellWidth = 1;
    int m_nCellHeight = 1;
    std::string m_strEventsTitle = "Events";
};
