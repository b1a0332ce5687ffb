// Dialog windows inside this process: the flag word's styles, scrolling and menu-command
// arithmetic, extension requests, and the drag of list items between controls.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/engine/control_notifications.h"
#include "runtime/engine/dialog_window.h"
#include "runtime/engine/dialog_window_proc.h"
#include "runtime/engine/event_runner.h"
#include "runtime/engine/item_drag.h"
#include "runtime/engine/object_factory.h"
#include "runtime/engine/run_application.h"
#include "runtime/engine/window_messages.h"
#include "tests/engine/live_dialog.h"
#include "tests/engine/program_builder.h"
#include "tests/support/bmp_file.h"

using program::Amp;
using program::Call;

// Checks dialog windows in two ways: the style, scroll and menu-command arithmetic is called
// directly with chosen inputs, and the LiveDialog tests send messages to a real window. Those
// tests add objects and fill their event lines first, then call Open, then drive the window.
// Events leave their trace mostly in the window caption, so a step that expects silence or new
// text clears the caption beforehand where old text could mislead. List items can only be inserted
// after Open, since they go to the control's own window.
TEST(DialogFlags, EachBitGivesItsStyle)
{
    struct Case { DWORD flags; DWORD style; };
    // 0x000B0001 is 0x1 plus 0x80000, 0x20000 and 0x10000, which are the values Windows gives
    // WS_SYSMENU, WS_MINIMIZEBOX and WS_MAXIMIZEBOX. Bit 0x1 brings caption and sizing frame
    // together, while 0x2 brings the caption alone.
    const Case cases[] = {
        {0, WS_CLIPCHILDREN},
        {0x00000001, WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME},
        {0x000B0001, WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX},
        {0x00000002, WS_CLIPCHILDREN | WS_CAPTION},
        {0x00000004, WS_CLIPCHILDREN | WS_BORDER},
        {0x08000000, WS_CLIPCHILDREN | WS_DISABLED},
        {0x10000000, WS_CLIPCHILDREN},  // shown by the opener, never at creation
        {0x00000008, WS_CLIPCHILDREN},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogStyleFromFlags(c.flags), c.style) << std::hex << c.flags;
}

TEST(Scrolling, EveryCodeMovesByItsStep)
{
    struct Case { int code; int expected; };
    const Case cases[] = {
        {SB_LINEUP, 47}, {SB_LINEDOWN, 53}, {SB_PAGEUP, 30}, {SB_PAGEDOWN, 70},
        {SB_THUMBPOSITION, 9}, {SB_THUMBTRACK, 9}, {SB_TOP, -5}, {SB_BOTTOM, 500}, {SB_ENDSCROLL, 50},
    };
    // From position 50, a line of 3 gives 47 or 53 and a page of 20 gives 30 or 70. The thumb
    // codes take the 9 passed in, and SB_ENDSCROLL leaves the position alone.
    for (const Case& c : cases) EXPECT_EQ(ScrollPosition(c.code, 9, 50, -5, 500, 3, 20), c.expected) << c.code;
    // 0 - 1 stays -1 although the range starts at 0, so a caller that needs a position within the
    // range has to limit it itself.
    EXPECT_EQ(ScrollPosition(SB_LINEUP, 0, 0, 0, 100, 1, 10), -1);  // outside the range, as computed
}

TEST(MenuCommands, IdentifierCarriesObjectAndPosition)
{
    // The sum is 0x820E: the top bit marks a menu command, the low byte 0x0E is object 14, and the
    // seven bits between hold position 2.
    auto decoded = DecodeMenuCommand(0x8000 + 2 * 256 + 14, 0);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->objectId, 14);
    EXPECT_EQ(decoded->position, 2);
    // All bits set gives the largest value of both fields: 0xFF is 255 and 0x7F is 127.
    decoded = DecodeMenuCommand(0xFFFF, 0);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->objectId, 255);
    EXPECT_EQ(decoded->position, 127);
    EXPECT_FALSE(DecodeMenuCommand(3012, 0));                                   // a control's id
    EXPECT_FALSE(DecodeMenuCommand(0x8000 + 14, reinterpret_cast<LPARAM>(GetDesktopWindow())));  // from a control
    // Windows puts a control's notification code in the high word. An identifier that looks right
    // is still refused when that word carries BN_KILLFOCUS.
    EXPECT_FALSE(DecodeMenuCommand(MAKEWPARAM(0x8000 + 14, BN_KILLFOCUS), 0));
}


TEST_F(LiveDialog, ExtensionRequestFromThisThreadFiresEventZero)
{
    ObjectRecord* extension = Add(TypeExtension, {10, 10, 60, 60});
    extension->m_events[0].lines = {WriteArguments(2)};
    HWND window = Open();
    const char* texts[] = {"first", "second"};
    // The window procedure reads this block through the LPARAM, so field order and sizes must
    // agree with its own declaration; a change there has to be repeated here.
    struct {
        int32_t next, count;
        const char* const* arguments;
        char* text;
        double number;
        int32_t kind, dialogId, objectId;
    } request{0, 2, texts, nullptr, 0, 2, main->m_id, extension->m_id};
    // SendMessageA to a window of the same thread returns only after the procedure has run, so the
    // request and its texts can live on this stack.
    EXPECT_EQ(SendMessageA(window, WM_PRINT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&request)), 0);
    EXPECT_EQ(Caption(), "first,second");
    // A request naming no object runs nothing.
    request.objectId = 99;
    SetWindowTextA(window, "");
    // The answer is 0 here as well, so it does not tell a sender whether an event ran; only the
    // empty caption shows that none did.
    EXPECT_EQ(SendMessageA(window, WM_PRINT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&request)), 0);
    EXPECT_EQ(Caption(), "");
}

TEST_F(LiveDialog, PostedExtensionRequestsAreDropped)
{
    ObjectRecord* extension = Add(TypeExtension, {10, 10, 60, 60});
    extension->m_events[0].lines = {Call(main->m_id, DialogObjectSlot, SetTextAction, {"fired"})};
    HWND window = Open();
    CPostedRequestFilter filter;
    // Nothing can be read at address 1, so a request that got through would fault instead of
    // passing unnoticed.
    PostMessageA(window, WM_PRINT, static_cast<WPARAM>(-1), 1);  // would be read as a pointer
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_NE(Caption(), "fired");
}

TEST_F(LiveDialog, ListItemsDropOnlyOnTargetsTheSourceNames)
{
    ObjectRecord* source = Add(TypeListView, {10, 10, 130, 150}, WS_CHILD | WS_VISIBLE | LVS_LIST);
    ObjectRecord* target = Add(TypeListView, {140, 10, 260, 150}, WS_CHILD | WS_VISIBLE | LVS_LIST);
    ObjectRecord* outsider = Add(TypeListView, {270, 10, 390, 150}, WS_CHILD | WS_VISIBLE | LVS_LIST);
    // The list names a drop target as a pair, dialog id and then object id. The outsider is left
    // out on purpose.
    source->m_numberList = {static_cast<double>(main->m_id), static_cast<double>(target->m_id)};
    // The event belongs to the source, whichever list the item lands on.
    source->m_events[5].lines = {WriteArguments(4)};
    HWND window = Open();
    for (ObjectRecord* list : {source, target, outsider})
        for (int i = 0; i < 3; ++i) {
            std::string text = "item" + std::to_string(i);
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = text.data();
            SendMessageA(list->GetHwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
    auto overItem = [](const ObjectRecord* list, int item) {
        // LVM_GETITEMRECT reads the wanted part of the item from rect.left before it overwrites
        // the rectangle, hence LVIR_BOUNDS in the first field.
        RECT rect{LVIR_BOUNDS, 0, 0, 0};
        SendMessageA(list->GetHwnd(), LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
        POINT point{rect.left + 5, (rect.top + rect.bottom) / 2};
        ClientToScreen(list->GetHwnd(), &point);
        // MoveItemDrag and DropItem are given no point, so the real cursor has to stand over the
        // item before they are called.
        SetCursorPos(point.x, point.y);
    };
    auto drag = [&](const ObjectRecord* onto, int item) {
        SetWindowTextA(window, "");
        StartItemDrag(main, source, 1, 1, 0, POINT{5, 5});
        EXPECT_TRUE(IsDragging());
        overItem(onto, item);
        MoveItemDrag(main);
        DropItem(main);
        // The drag is over after a drop even when the target was refused and no event ran.
        EXPECT_FALSE(IsDragging());
        return Caption();
    };
    // The four arguments are the target's dialog name, its object id, the dragged item 1 and the
    // item 2 under the cursor.
    EXPECT_EQ(drag(target, 2), "MAIN," + std::to_string(target->m_id) + ",1,2");
    // The source takes its own items although m_numberList does not name it.
    EXPECT_EQ(drag(source, 0), "MAIN," + std::to_string(source->m_id) + ",1,0");
    EXPECT_EQ(drag(outsider, 1), "");

    // Escape ends a drag without an event.
    StartItemDrag(main, source, 1, 0, 0, POINT{5, 5});
    EXPECT_EQ(SendMessageA(window, UM_KEY_PREVIEW, VK_ESCAPE, 0), 0);
    EXPECT_FALSE(IsDragging());
    // A capture left behind would keep sending mouse input to the window that holds it after the
    // drag has ended.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(LiveDialog, KeysOtherThanEscapeReachTheKeyPreviewDuringADrag)
{
    constexpr int ReturnAction = 23;
    ObjectRecord* list = Add(TypeListView, {10, 10, 130, 150}, WS_CHILD | WS_VISIBLE | LVS_LIST);
    // The event writes the key's name and then returns -1, which becomes the answer of
    // UM_KEY_PREVIEW and marks the key as swallowed.
    main->Slot(TypeKeyboard)->m_events[0].lines = {WriteArguments(1),
                                                   Call(main->m_id, TypeApplication, ReturnAction, {"-1"})};
    HWND window = Open();
    std::string text = "item";
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.pszText = text.data();
    SendMessageA(list->GetHwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    StartItemDrag(main, list, 1, 0, 0, POINT{5, 5});
    EXPECT_EQ(SendMessageA(window, UM_KEY_PREVIEW, 'A', 0), -1);  // swallowed by the event
    EXPECT_EQ(Caption(), "A");
    EXPECT_TRUE(IsDragging());
    // While a drag runs, Escape is used up by ending it: the key event does not run, so the
    // caption keeps the "A" of the key before.
    EXPECT_EQ(SendMessageA(window, UM_KEY_PREVIEW, VK_ESCAPE, 0), 0);
    EXPECT_EQ(Caption(), "A");
    EXPECT_FALSE(IsDragging());
    // The same key now reaches the event, since no drag is left to end.
    EXPECT_EQ(SendMessageA(window, UM_KEY_PREVIEW, VK_ESCAPE, 0), -1);
    EXPECT_EQ(Caption(), "ESCAPE");
}

TEST_F(LiveDialog, SuspendedEventsStillLayOutAndResumeOnClose)
{
    ObjectRecord* anchored = Add(TypePushButton, {10, 10, 60, 30});
    anchored->m_anchor = 8;  // follows the right edge
    // Event 0 of the dialog is asked on a close request; its result -1 refuses the closing, and
    // "asked" proves that it ran.
    main->DialogObject()->m_events[0].lines = {Call(main->m_id, DialogObjectSlot, SetTextAction, {"asked"}),
                                               Call(main->m_id, TypeApplication, 23, {"-1"})};
    main->DialogObject()->m_events[15].lines = {Call(main->m_id, DialogObjectSlot, SetTextAction, {"sized"})};
    HWND window = Open();
    // Read from the window at each call, because suspending and resuming swap the window
    // procedure.
    auto wndProc = [&] { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); };
    SuspendDialogEvents(*main);
    // Suspended twice, so that the single close request below must bring m_eventsSuspended back to
    // 0 and not merely undo one call.
    SuspendDialogEvents(*main);
    EXPECT_EQ(wndProc(), SuspendedDialogWndProc);
    RECT outer;
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 40, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT button;
    GetWindowRect(anchored->GetHwnd(), &button);
    // GetWindowRect answers in screen coordinates; the rectangle is mapped as two points into the
    // client area, where the object's position is given.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
    // The window grew by 40, so the left edge moves from 10 to 50.
    EXPECT_EQ(button.left, 50);
    EXPECT_NE(Caption(), "sized");  // no event while suspended
    // A close request resumes the events and is handled: this one is refused.
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(Caption(), "asked");
    EXPECT_EQ(main->m_eventsSuspended, 0);
    EXPECT_EQ(wndProc(), DialogWndProc);
    EXPECT_TRUE(IsWindow(window));
}

namespace {

COLORREF TopLeftOfIcon(HICON icon)
{
    ICONINFO info{};
    // GetIconInfo makes two new bitmaps that the caller owns, which is why both are deleted below.
    if (!GetIconInfo(icon, &info)) return CLR_INVALID;
    CMemoryDc memory(nullptr);
    COLORREF colour;
    {
        // The inner scope puts the bitmap out of the device context before DeleteObject, which
        // fails on a bitmap still selected.
        CSelectScope select(memory.Get(), info.hbmColor);
        colour = GetPixel(memory.Get(), 0, 0);
    }
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return colour;
}

}  // namespace

// (Wine answers WM_GETICON only inside the window's own process, so this is not seen from a
// running program.)
TEST_F(LiveDialog, AnEmbeddedPicturesFirstSquareBecomesTheSmallIcon)
{
    constexpr int SetIconAction = 60;
    EmbeddedItem item;
    item.name = "image/icons.bmp";
    item.file = std::make_unique<CMemoryFile>();
    // Red in the first 16 x 16 square, blue beside it: only the first square may be used.
    const std::string bmp = testing_support::BmpFile(32, 16, [](int x, int) {
        return x < 16 ? RGB(255, 0, 0) : RGB(0, 0, 255);
    });
    item.file->Write(bmp.data(), bmp.size());
    item.size = static_cast<int64_t>(bmp.size());
    engine.EmbeddedFiles.push_back(std::move(item));
    ObjectRecord* self = main->DialogObject();
    // The action asks for "Image/Icons.bmp" while the item is stored in lower case, so the lookup
    // must ignore case. The second line names a picture that does not exist.
    self->m_events[0].lines = {Call(main->m_id, DialogObjectSlot, SetIconAction, {"Image/Icons.bmp"}),
                               Call(main->m_id, DialogObjectSlot, SetIconAction, {"image/none.bmp"})};
    HWND window = Open();
    RunEvent(engine, main, self, 0, CallerValue{});
    auto icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(icon, nullptr) << "a missing picture must not take the icon away";
    EXPECT_EQ(TopLeftOfIcon(icon), RGB(255, 0, 0));
}
