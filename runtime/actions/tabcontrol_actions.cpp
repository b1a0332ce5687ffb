/*
 * Drives a Windows tab control through window messages. Handlers read their parameters, take the
 * window handle from the object and give up early when there is no window. Tab indexes are tested
 * against the control's present count, because the control itself is the only store of tabs and
 * texts. The images are different: their list belongs to the object, is created by the first
 * picture and is merely lent to the control, so it has to be detached before it is destroyed.
 */
#include "runtime/actions/tabcontrol_actions.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "framework/controls.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"

namespace {

// Narrows the reply to int, which suits counts, indexes and success flags. A handle or pointer
// must not be read through it, since a 64-bit build would cut it short.
int Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(SendMessageA(window, message, wParam, lParam));
}

// Asks the control on each call, so the answer stays right after tabs are inserted or deleted.
bool HasTab(HWND window, int index)
{
    return index >= 0 && index < Send(window, TCM_GETITEMCOUNT);
}

constexpr int TabTextLimit = 100;

}  // namespace

// The first picture fixes the size of the list's images: a wider one later is cut into several.
void TabControl_AddImage(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    call.SetResult("-1");
    HWND window = call.object.GetHwnd();
    CImageBitmap picture;
    if (!window || !LoadEmbeddedImage(call.engine, name, picture)) return;
    std::unique_ptr<CImageListHandle>& list = call.object.m_pImageList;
    if (!list) {
        SIZE size = picture.GetSize();
        auto made = std::make_unique<CImageListHandle>();
        if (!made->Create(size.cx, size.cy, ILC_COLORDDB, 1, 1)) return;
        ImageList_SetBkColor(made->Get(), CLR_NONE);
        // Stored only after the creation succeeded. A failed attempt leaves the object without a
        // list, and the next picture tries again.
        list = std::move(made);
    }
    if (ImageList_AddMasked(list->Get(), picture.GetHandle(), RGB(255, 0, 255)) == -1) return;
    Send(window, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list->Get()));
    // This is the index of the last image added. If one image of width 16 is present and a picture
    // of width 48 follows, images 1 to 3 are added and the answer is 3.
    call.SetResultInt(ImageList_GetImageCount(list->Get()) - 1);
}

void TabControl_DeleteItem(const ActionCall& call)
{
    int index = call.ReadInt();
    call.SetResult("0");
    HWND window = call.object.GetHwnd();
    if (window && HasTab(window, index) && Send(window, TCM_DELETEITEM, static_cast<WPARAM>(index)))
        call.SetResult("1");
}

void TabControl_GetCurSel(const ActionCall& call)
{
    HWND window = call.object.GetHwnd();
    // The control itself replies -1 when no tab is selected, so that case and a missing window
    // look the same.
    call.SetResultInt(window ? Send(window, TCM_GETCURSEL) : -1);
}

// At most the first 100 characters.
void TabControl_GetItemText(const ActionCall& call)
{
    int index = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window || !HasTab(window, index)) return;
    char buffer[TabTextLimit + 1] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = TabTextLimit + 1;  // the limit counts the terminating zero
    // The control may point pszText at its own text instead of filling the buffer, so the answer
    // is taken from the item and not from buffer.
    if (Send(window, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        call.SetResult(item.pszText ? item.pszText : "");
}

// -1 appends; an index past the end inserts nothing.
void TabControl_InsertItem(const ActionCall& call)
{
    int index = call.ReadInt();
    std::string text;
    call.Read(text);
    int image = call.ReadInt();
    call.SetResult("-1");
    HWND window = call.object.GetHwnd();
    if (!window) return;
    int count = Send(window, TCM_GETITEMCOUNT);
    // With 3 tabs, -1 becomes 3 and is answered as 3; 4 and -2 are turned away below.
    if (index == -1) index = count;
    if (index < 0 || index > count) return;
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text.data();
    item.iImage = image;
    if (Send(window, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == -1) return;
    call.SetResultInt(index);
    // Erases and repaints the control before the action returns, instead of waiting for the next
    // paint message.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void TabControl_DeleteAllItems(const ActionCall& call)
{
    if (HWND window = call.object.GetHwnd()) Send(window, TCM_DELETEALLITEMS);
}

void TabControl_RemoveImageList(const ActionCall& call)
{
    HWND window = call.object.GetHwnd();
    if (!window || !call.object.m_pImageList) return;
    // The control is told to drop the list first; the other order would leave it drawing with a
    // destroyed handle.
    Send(window, TCM_SETIMAGELIST, 0, 0);
    call.object.m_pImageList.reset();
}

// Selecting this way sends no change notification: no tab-change event follows.
void TabControl_SetCurSel(const ActionCall& call)
{
    int index = call.ReadInt();
    call.SetResult("0");
    HWND window = call.object.GetHwnd();
    if (!window || !HasTab(window, index)) return;
    Send(window, TCM_SETCURSEL, static_cast<WPARAM>(index));
    // The reply to the selecting message is the previous tab, or -1 if there was none, so it
    // cannot prove success. Asking for the selection again can.
    if (Send(window, TCM_GETCURSEL) == index) call.SetResult("1");
}

// -1 is the control's default width; smaller values are ignored.
void TabControl_SetMinTabWidth(const ActionCall& call)
{
    int width = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (window && width >= -1) Send(window, TCM_SETMINTABWIDTH, 0, width);
}

void TabControl_SetItemText(const ActionCall& call)
{
    int index = call.ReadInt();
    std::string text;
    call.Read(text);
    call.SetResult("0");
    HWND window = call.object.GetHwnd();
    if (!window || !HasTab(window, index)) return;
    TCITEMA item{};
    // Only the text is marked as valid, so the tab keeps its image.
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size()) + 1;
    if (Send(window, TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        call.SetResult("1");
}
