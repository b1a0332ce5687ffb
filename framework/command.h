// Commands: every menu item, toolbar button and accelerator sends WM_COMMAND with a number, and
// the frame offers that number to a short chain of targets (CFrameWindow::RouteCommand): the
// view, its document, the frame itself and the application, until one handles it. The same
// chain answers the command's state (enabled, checked, text), which the frame asks at idle for
// the toolbars and the status bar, and when a popup menu opens for its items.
//
// A target overrides two functions; a small table keeps them readable:
//
//     const CommandEntry<CMyView> kCommands[] = {
//         {ID_COPY, ID_COPY, &CMyView::OnCopy, &CMyView::OnUpdateCopy},
//         {1850, 1949, &CMyView::OnPopup, nullptr},       // a range: the handler gets the id
//     };
//     bool CMyView::OnCommand(UINT id) { return RunCommand(*this, kCommands, id); }
//     bool CMyView::OnUpdateCommand(CCommandState& s) { return UpdateCommand(*this, kCommands, s); }
//     void CMyView::OnUpdateCopy(CCommandState& s) { s.Enable(HasSelection()); }
//
// A command nobody answers keeps the state its item or button has. A command's prompt is the
// string resource of the same number, "status text\ntooltip" (CommandPrompt); the frame shows
// the first half in the status bar while the pointer is on the item or button, the toolbars the
// second half as tooltip.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

// The framework's own command numbers (the usual ones of such programs).
namespace cmd {
constexpr UINT FileNew = 0xE100;         // 57600
constexpr UINT FileOpen = 0xE101;        // 57601
constexpr UINT FileClose = 0xE102;
constexpr UINT FileSave = 0xE103;        // 57603
constexpr UINT FileSaveAs = 0xE104;      // 57604
constexpr UINT FilePrintSetup = 0xE106;  // 57606
constexpr UINT FilePrint = 0xE107;       // 57607
constexpr UINT FilePrintDirect = 0xE108; // 57608: to the chosen printer, without the dialog
constexpr UINT FilePrintPreview = 0xE109;// 57609
constexpr UINT FileRecentFirst = 0xE110; // 57616: the recent files, up to 16
constexpr UINT FileRecentLast = 0xE11F;
constexpr UINT EditCopy = 0xE122;        // 57634
constexpr UINT EditCut = 0xE123;         // 57635
constexpr UINT EditPaste = 0xE125;       // 57637
constexpr UINT EditSelectAll = 0xE12A;   // 57642
constexpr UINT EditUndo = 0xE12B;        // 57643
constexpr UINT EditRedo = 0xE12C;        // 57644
constexpr UINT AppAbout = 0xE140;        // 57664
constexpr UINT AppExit = 0xE141;         // 57665
constexpr UINT IndicatorCaps = 0xE701;   // 59137: the status bar's key indicators
constexpr UINT IndicatorNum = 0xE702;
constexpr UINT IndicatorScroll = 0xE703;
constexpr UINT ViewToolBar = 0xE800;     // 59392: shows or hides the bar with this id
constexpr UINT ViewStatusBar = 0xE801;   // 59393: likewise
}  // namespace cmd

// The state of one command as a menu item, toolbar button or status pane shows it. An update
// handler sets what it decides; what it leaves unset stays as the item, button or pane has it
// (a button made indeterminate by other code stays so). For a menu item, menu and index name
// it, so that a handler may rewrite the item itself (the recent files do); otherwise menu is null.
struct CCommandState {
    UINT id = 0;
    std::optional<bool> enabled;
    std::optional<int> check;  // 0 clear, 1 checked, 2 indeterminate (a toolbar button's grey look)
    std::optional<std::string> text;  // a new text for a menu item or a status pane
    HMENU menu = nullptr;
    UINT index = 0;

    void Enable(bool on = true) { enabled = on; }
    void SetCheck(int value = 1) { check = value; }
    void SetText(const std::string& value) { text = value; }
};

class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;
    // Runs the command when this target has it; true stops the routing.
    virtual bool OnCommand(UINT) { return false; }
    // Fills the state of a command this target has; true stops the routing.
    virtual bool OnUpdateCommand(CCommandState&) { return false; }
};

// One row of a target's command table: the ids first..last go to handler (with the id), and
// their state to update (none: the command stays enabled).
template <typename Target>
struct CommandEntry {
    UINT first;
    UINT last;
    void (Target::*handler)(UINT id);
    void (Target::*update)(CCommandState& state);
};

template <typename Target, size_t N>
bool RunCommand(Target& target, const CommandEntry<Target> (&table)[N], UINT id)
{
    for (const auto& entry : table) {
        if (id < entry.first || id > entry.last || !entry.handler) continue;
        (target.*entry.handler)(id);
        return true;
    }
    return false;
}

template <typename Target, size_t N>
bool UpdateCommand(Target& target, const CommandEntry<Target> (&table)[N], CCommandState& state)
{
    for (const auto& entry : table) {
        if (state.id < entry.first || state.id > entry.last) continue;
        if (entry.update) (target.*entry.update)(state);
        return true;
    }
    return false;
}

// The string resource of a command (of the program's module), cut at its line feed: the status
// text before, the tooltip after (empty when the string has no line feed or does not exist).
struct CommandPromptText {
    std::string status;
    std::string tooltip;
};
CommandPromptText CommandPrompt(UINT id);
// A string resource of the program; empty when there is none.
std::string LoadResourceString(UINT id);
