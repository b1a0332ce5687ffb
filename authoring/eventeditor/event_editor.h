// The event editor: what the view shows in view mode 2, the instruction lines of one event of
// one object, one line per 20-pixel row, indented by block depth and coloured by line kind.
// It holds no lines of its own: it edits the event's lines in the project engine in place.
//
// The shell reaches it through the application object (m_pEventEditor): the view hands it
// drawing and input (CViewEditor) and its popup commands 1800 to 1809, the document its Undo,
// Select All and the clipboard's seams (the selection, SaveUndoInserted, SaveUndoRemoved,
// RemoveSelectedLines), the project tree the event to show and its icons.
//
// The work is spread over files by job: event_editor.cpp (model, scrolling, drawing),
// event_line_painter.cpp (the text of one row), event_editing.cpp (selection, keys, mouse,
// popup commands), event_line_drag.cpp (moving lines with the mouse), event_undo.cpp (the one
// undo step), event_html.cpp (HTML and bitmap copies), event_printing.cpp (the event on a
// printer's pages), event_tree_icons.cpp (the tree's icons). The block structure of lines is
// event_lines.h.
//
// Temporary editors (the event page of the print dialog, the project's HTML document) are made
// without Init: give them m_pProject, the event, m_bShown = 1 and a selection, and call
// SelectionToHtml. They write with the default colours.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "authoring/eventeditor/event_lines.h"
#include "authoring/eventeditor/instruction_wizard_state.h"
#include "authoring/shell/view_editor.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/owner_draw_menu.h"

class CZtxApp;
class RuntimeEngine;
struct EventRecord;

// The editor's seven colours, in the order of the shell's settings (registry values
// EE_Bk_Color, EE_Bk2_Color, EE_Bk3_Color, EE_Bk1_Color, EE_Text_Color, EE_Func_Color,
// EE_Special_Color).
enum EventEditorColor {
    BackEditor,      // around and below the rows
    BackNormal,      // instruction rows
    BackCondition,   // structure rows
    BackComment,     // comment rows
    TextNormal,
    TextFunction,
    TextSpecial,
    EventEditorColorCount
};

// The single undo step: what the last undoable command did, so that its inverse can be done.
struct EventUndoRecord {
    enum Kind { None = 0, Inserted = 1, Removed = 2, Moved = 3, Commented = 4, Uncommented = 5 };
    int m_nKind = None;
    std::vector<int> m_arrIndex;
    std::vector<std::string> m_arrText;

    void Set(int kind)
    {
        m_nKind = kind;
        m_arrIndex.clear();
        m_arrText.clear();
    }
};

class CEventEditor : public CViewEditor {
public:
    CEventEditor();
    ~CEventEditor() override;

    // Popup commands.
    enum Command : UINT {
        CmdEdit = 1800, CmdInsert, CmdInsertComment, CmdDuplicate, CmdRemove, CmdComment,
        CmdUncomment, CmdCopyAsImage, CmdCopyAsHtml, CmdNewObject,
    };

    // --- shown event and display (event_editor.cpp)
    void Init(HWND view) override;
    // -1 as the dialog shows nothing. Empties the selection and the undo step.
    void SelectEvent(int dialogId, int objectId, int event);
    bool HasEvent() const { return m_bShown != 0; }
    // The shown event's lines in the project; null when nothing is shown or it is gone.
    EventLines* Lines() const;
    EventRecord* ShownEvent() const;
    void Draw(HDC dc) override;
    void OnVScroll(UINT code, UINT position) override;
    void OnHScroll(UINT code, UINT position) override;
    void UpdateScrollRange();

    int BlockHead(int i, bool skipElse) const;
    int BlockEnd(int i) const;
    bool IsHiddenLine(int i) const;
    int LineFromRow(int row) const;
    int RowFromLine(int i) const;
    // The row under a point of the view, -1 below the last line.
    int RowFromPoint(int x, int y) const;

    // --- editing (event_editing.cpp)
    // n is a visible row, or a line index with byIndex; -1 clears the selection. True when a
    // selection was made or changed.
    bool SelectLine(int n, bool extend, bool byIndex);
    void SelectAll();
    void OnLButtonDown(UINT keyFlags, POINT point) override;
    void OnRButtonUp(UINT keyFlags, POINT point) override;
    void OnLButtonDblClk(UINT keyFlags, POINT point) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // At a point of the screen; the view routes the chosen command to OnPopupCommand.
    void ShowPopupMenu(POINT screen);
    void OnPopupCommand(UINT id);
    COwnerDrawMenu* PopupMenu() { return m_popupMenu.MenuHandle() ? &m_popupMenu : nullptr; }
    // 0 edits the selected line, 1 inserts an instruction, 2 inserts a comment.
    void EditLine(int mode);
    void RemoveSelectedLines();
    // Each answers false, changing nothing, when it cannot apply to the range.
    bool CommentLines(int start, int end);
    bool UncommentLines(int start, int end);
    // Moves the selected block where the mouse releases it (event_line_drag.cpp).
    bool DragLines(int x, int y, int first);
    void InvertRowBand(int row, int height, int offset) const;

    // --- undo (event_undo.cpp)
    void Undo();
    void SaveUndoInserted(int first, int count);
    void SaveUndoRemoved(int first, const std::vector<std::string>& lines);
    // to -1: the lines were appended at the end.
    void SaveUndoMoved(int from, const std::vector<std::string>& lines, int to);
    // The texts the range held before the command changed it.
    void SaveUndoCommented(int start, int end, const std::vector<std::string>& before);
    void SaveUndoUncommented(int start, int end, const std::vector<std::string>& before);

    // --- copies of the selection (event_html.cpp)
    void RenderToBitmap(CImageBitmap* target);
    void SelectionToHtml(std::string* out);
    // Shows the event with all its lines selected and gives their HTML ("" for no such event).
    std::string EventToHtml(int dialogId, int objectId, int event);

    // --- printing (event_printing.cpp)
    // Lays the whole event out on the pages of a printer, given in its pixels: rows as the
    // editor draws them, one pixel of the editor to a pixel of the screen's inch, long lines
    // wrapped at the printable width, rows paged at its height. The number of pages, at least 1.
    int PreparePages(HDC printer, SIZE printable, SIZE dpi);
    // Draws one page (from 1) of that layout on the printer, or on a recording made for it.
    void PrintPage(HDC dc, int page);

    // --- the project tree (event_tree_icons.cpp)
    // The event item's image (3 debug mode, 4 instructions, 1 neither) and its object item's
    // (2 when an event under it has instructions or debug mode, else 0).
    static void UpdateTreeIcons(HWND tree, HTREEITEM item, const EventRecord* event);

    // The dialogs the editor opens (the Instruction, New Object and Object Name dialogs).
    void SetDialogs(std::unique_ptr<EventEditorDialogs> dialogs) { m_pDialogs = std::move(dialogs); }
    const std::array<RECT, 3> DialogRects() const;
    void SetDialogRects(const std::array<RECT, 3>& rects);

    CZtxApp* m_pApp = nullptr;
    RuntimeEngine* m_pProject = nullptr;
    std::array<COLORREF, EventEditorColorCount> m_colors;
    unsigned char m_bShown = 0;
    EventUndoRecord m_undo;
    int m_nSelFirst = -1;   // first selected line, -1 none
    int m_nSelEnd = -1;     // the line after the selection
    int m_nDropLine = -1;   // the target line while lines are dragged
    int m_nEventDialog = -1;
    int m_nEventObject = -1;
    int m_nEventIndex = -1;
    InstructionWizardState m_wizard;

    static constexpr int Indent = 10;        // pixels per block level
    static constexpr int LineHeight = 20;    // pixels per row
    static constexpr int MaxScrollX = 2000;
    static constexpr int BitmapWidth = 3200; // rows of a copied picture run this far
    static constexpr int WrapIndent = 20;    // a wrapped line goes on this far right of its start

private:
    friend class LinePainter;   // draws the return-kind icons

    // A visible line on paper: where it starts and how many rows its wrapped text takes.
    struct PrintedLine {
        int line;
        int depth;      // the block depth before it
        int firstRow;   // counted from the event's first row
        int rows;
    };
    struct PageLayout {
        SIZE screenDpi{96, 96};
        SIZE dpi{96, 96};
        int width = 0;                 // the printable width in the editor's pixels
        std::vector<PrintedLine> lines;
        std::vector<int> pageFirstRow; // one entry per page
        int rows = 0;
    };

    // event_editor.cpp
    int ClientHeight() const;
    // Draws one row at m_nPosY; the block depth it was drawn at. right, when given, ends as the
    // right end of the row's text.
    int DrawLine(HDC dc, const std::string& line, int offset, int* right);
    void DrawSelectionFrames(HDC dc, const std::vector<int>& depths, int width) const;

    // event_line_painter.cpp: the rows a line's text takes from its left edge when it wraps at
    // m_nWrapRight.
    int RowsOfLine(HDC dc, const std::string& line, int left);

    // event_printing.cpp: runs work on the dc with the page's scale, font, width and colours.
    template <typename Work>
    void OnPaper(HDC dc, Work work);

    // event_editing.cpp
    void MarkModified() const;
    void InsertLines(int at, const std::vector<std::string>& lines);
    std::vector<std::string> TakeLines(int first, int end);
    void InsertInstruction(const std::string& line);
    void ReplaceEditedLine(int type);
    void NewObject();
    void MoveSelectionTo(int k, bool down);
    void WidenToWholeBlocks();

    // event_undo.cpp
    void UndoInsertedLines();
    void UndoRemovedLines();
    void UndoMovedLines();
    void UndoCommentChange(int redoKind);

    // event_html.cpp
    int LineToHtml(std::string& out, const std::string& line);

    std::unique_ptr<EventEditorDialogs> m_pDialogs;
    COwnerDrawMenu m_popupMenu;
    CImageBitmap m_bmpSelection;
    std::array<CImageBitmap, 4> m_bmpReturnKind;
    int m_nBlockDepth = 0;   // while a drawing or HTML pass runs
    int m_nPosY = 0;         // top of the next row while drawing
    int m_nWidth = 0;        // right edge of the rows: the view's width, or BitmapWidth
    int m_nFirstRow = 0;     // rows scrolled off the top
    int m_nScrollX = 0;      // pixels scrolled to the left, 0 to MaxScrollX
    int m_nWrapRight = 0;    // text wraps before this x; 0: rows are never wrapped (the screen)
    HFONT m_hTextFont = nullptr;   // the font of the text; null: the system's fixed font
    PageLayout m_pages;      // the event on paper, as PreparePages laid it out
};
