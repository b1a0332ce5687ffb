// The dialog editor: the design surface of view mode 1. It edits one dialog of the open project
// in place (the records of the project engine are the only model), paints it into the view with
// the selection frames and the sizing handles of the reference object, keeps one live preview
// window per window control, and takes the view's mouse, keys and scrolling. The shell reaches
// it through the application object (m_pDialogEditor): the view hands it drawing, input and the
// popup commands 1850 to 1949, the document its Undo and Select All, the main frame its toolbar
// commands and popup texts.
//
// Its work is spread over files named for each part: dialog_editor.cpp (the dialog, selection
// and geometry), dialog_editor_draw.cpp, dialog_editor_input.cpp (mouse, keys, scrolling),
// dialog_editor_layout.cpp (alignment and z-order), dialog_editor_undo.cpp,
// dialog_editor_insert.cpp (the popup menu, insertion, duplication and removal) and
// dialog_editor_previews.cpp (the live previews).
#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "authoring/dialogeditor/surface_objects.h"
#include "authoring/shell/view_editor.h"
#include "framework/gdi.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/owner_draw_menu.h"

class CZtxApp;
class CEventEditor;

// What the one undo step holds: 0 nothing, then the objects inserted, removed, or moved and
// resized.
enum UndoKind : int { UndoNone = 0, UndoInserted = 1, UndoRemoved = 2, UndoMoved = 3 };

class CDialogEditor : public CViewEditor {
public:
    CDialogEditor();
    ~CDialogEditor() override;
    CDialogEditor(const CDialogEditor&) = delete;
    CDialogEditor& operator=(const CDialogEditor&) = delete;

    // Once the view exists: the application's parts and the popup menus.
    void Init(HWND view) override;

    // --- the dialog edited
    // Shows the dialog with this id; -1 shows none (and removes the previews from the view).
    void LoadDialog(int dialogId);
    int DialogId() const { return m_nDialogId; }
    bool IsLoaded() const { return m_bLoaded; }
    DialogRecord* Dialog() const;
    // The font of every preview: a point font of the face, or the stock GUI font for none.
    void SetPreviewFont(const char* face, int pointSize);

    // --- geometry; view points are dialog points minus the scroll offsets
    // The control under a view point (later ones in the list first), else the dialog object
    // when the point is inside the dialog, else null.
    ObjectRecord* HitTestObject(int x, int y) const;
    static void GetObjectRect(const ObjectRecord* record, RECT& rect);
    void AdjustForScroll(POINT& point, bool add) const;
    // The right and bottom edges of everything on the surface (dialog and controls).
    SIZE GetContentExtent() const;

    // --- selection, in selection order; the first is the reference object
    void SelectObject(int id, bool add, bool redraw);
    void SelectObjectRecord(const ObjectRecord* record, bool add, bool redraw);
    void ClearSelection();
    bool MakeReference(int id);
    bool IsSelected(int id) const;
    ObjectRecord* GetSelectedObject(int index) const;
    bool AnySelectedLocked() const;
    const std::vector<int>& Selection() const { return m_arrSelection; }
    // Every window control of the dialog becomes selected.
    void SelectAll();

    // --- drawing (dialog_editor_draw.cpp)
    void Draw(HDC dc) override;

    // --- input (dialog_editor_input.cpp)
    void OnLButtonDown(UINT keyFlags, POINT point) override;
    void OnRButtonUp(UINT keyFlags, POINT point) override;
    void OnLButtonDblClk(UINT keyFlags, POINT point) override;
    void OnMouseMove(UINT keyFlags, POINT point) override;
    void OnHScroll(UINT code, UINT position) override;
    void OnVScroll(UINT code, UINT position) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void UpdateVScrollBar();
    void UpdateHScrollBar();

    // --- alignment and z-order (dialog_editor_layout.cpp)
    // Code 0 left, 1 right, 2 top, 3 bottom, 4 vertical centre, 5 horizontal centre, 6 same
    // horizontal space, 7 same vertical space, 8 same width, 9 same height, 10 same size.
    void AlignSelection(int code);
    void BringToFront();
    void SendToBack();
    void ForwardOne();
    void BackwardOne();
    // Greys the "Dialog Editor" toolbar's buttons that do not fit the selection.
    void UpdateToolbarState();

    // --- undo (dialog_editor_undo.cpp)
    void ResetUndo(int kind);
    void SaveUndoInserted(const std::vector<ObjectRecord*>& records);
    void SaveUndoRemoved(const std::vector<ObjectRecord*>& records);
    void SaveUndoMoved(const std::vector<ObjectRecord*>& records);
    // Undoes the saved step; a second Undo redoes it.
    void Undo();
    int GetUndoKind() const { return m_nUndoKind; }

    // --- popup menu, insertion and removal (dialog_editor_insert.cpp)
    // Popup commands 1850 to 1949 of the design surface.
    void OnPopupCommand(UINT id);
    // The New Control dialog for the dialog edited, inserting at m_ptInsert.
    void NewObject();
    // The same at a point of the dialog (dialog coordinates).
    void NewObjectAt(POINT insertion);
    // Removes the selected controls; false when nothing was selected or one is still called.
    bool RemoveSelection();
    // The popup of the design surface (null until built) and the title of its "Events" item,
    // both retexted by the main frame from the language table.
    COwnerDrawMenu* PopupMenu() { return m_popupMenu.MenuHandle() ? &m_popupMenu : nullptr; }
    void SetEventsTitle(const std::string& title) { m_strEventsTitle = title; }
    // Opens the help page of an object type; says so in a box owned by owner when it cannot.
    void OpenHelp(int type, HWND owner) const;

    // --- previews (dialog_editor_previews.cpp)
    void CreatePreviewControl(ObjectRecord* record);
    // Brings the preview to its record's rectangle and font.
    void UpdatePreview(ObjectRecord* record);
    bool DestroyPreviewWindow(ObjectRecord* record);
    void DestroyPreviewWindows();
    void RecreatePreviews();
    // Paints the part of the selection frames and handles that lies over a preview window.
    void DrawHandlesOnWindow(HDC dc, HWND window) const;

    // The snap grid and arrow-key steps (registry values DE_CellWidth, DE_CellHeight).
    void SetCellSize(int width, int height);
    int CellWidth() const { return m_nStepX; }
    int CellHeight() const { return m_nStepY; }

    // Where the next new control goes, dialog coordinates.
    POINT m_ptInsert{0, 0};

private:
    // dialog_editor.cpp
    void UpdatePropertyBar();
    // Shows the reference object in the property bar again (after its record changed).
    void RefillPropertyBar(bool onlyWhenShown);
    // Every change of the records marks the document modified (moves, alignment, z-order,
    // undo, insertion from the toolbar), so that closing the project asks to save it.
    void SetModified() const;
    void MarkTreeForRebuild() const;
    std::string TypeName(int type) const;
    void RedrawView() const;

    // dialog_editor_draw.cpp
    void BuildPaintRegion(HRGN region, const RECT& area, const CImageBitmap* picture) const;
    void DrawDialogPicture(HDC dc, const CImageBitmap& picture, const RECT& dialog) const;
    void BuildHandleRegion();
    bool LoadDialogPicture(const ObjectRecord& self, CImageBitmap& picture) const;

    // dialog_editor_input.cpp
    bool DragMove(int px, int py);
    void DragResize(int px, int py, int handle);
    bool RubberBandSelect(int px, int py);
    POINT CursorInView() const;
    void ScrollTo(int& offset, int value, int bar);

    // dialog_editor_previews.cpp
    // An Extension object's picture, painted by its library at the preview's size.
    void PaintExtensionPreview(const ObjectRecord& record) const;

    // dialog_editor_undo.cpp
    void SaveUndo(int kind, const std::vector<ObjectRecord*>& records);
    DialogRecord* UndoDialog() const;
    void UndoInsert();
    void UndoRemove();
    void UndoMove();

    // dialog_editor_insert.cpp
    void BuildMenus();
    void ShowPopupMenu(POINT client, const ObjectRecord* clicked);
    void DuplicateSelection();
    void SetSelectionLock(bool locked);
    void OpenEvent(int event);

    // dialog_editor_layout.cpp
    void MoveInList(const std::vector<int>& ids, int firstSlot);
    std::vector<ObjectRecord*> SelectedRecords(bool withDialogObject) const;

    CZtxApp* m_pApp = nullptr;
    RuntimeEngine* m_pProject = nullptr;
    CEventEditor* m_pEventEditor = nullptr;
    CFontHandle m_ownFont;             // the preview font when it is not the stock one
    HFONT m_pPreviewFont = nullptr;    // null until a dialog is loaded
    COwnerDrawMenu m_popupMenu;
    std::array<COwnerDrawMenu, 30> m_pEventMenus;   // type - 45; 29 the dialog object
    std::string m_strEventsTitle = "Events";
    COLORREF m_clrWorkspace, m_clrFace, m_clrHighlight;
    CBrushHandle m_brBlack, m_brWorkspace, m_brFace, m_brWhite, m_brDrag, m_brHighlight;
    int m_nDialogId = -1;
    bool m_bLoaded = false;
    std::array<RECT, 8> m_rcHandle{};
    std::vector<int> m_arrSelection;
    CRegionHandle m_pHandleRgn;
    int m_nScrollX = 0, m_nScrollY = 0;
    int m_nStepX = 1, m_nStepY = 1;
    int m_nUndoKind = UndoNone;
    RuntimeEngine m_undoEngine;
};
