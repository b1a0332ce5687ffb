/*
 * Wraps the system toolbar control as a bar that can lie in a row, stand in a column or float.
 * LoadToolBar first turns the bitmap into a masked image list through SetImageBitmap, then
 * replaces the buttons and has the frame lay itself out anew. The control itself holds the
 * buttons, and the methods ask it each time instead of keeping a copy. OnUpdateCommands carries
 * the frame's command states into the buttons, and mouse messages drive the prompt and the change
 * between docked and floating.
 */
#include "framework/tool_bar.h"

#include "framework/frame.h"

#include <windowsx.h>

#include <vector>

namespace {

constexpr int kSeparatorWidth = 8;

// A copy of a bitmap: ImageList_AddMasked blackens the masked pixels of the bitmap it takes.
HBITMAP CopyOf(HBITMAP bitmap)
{
    return static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

}  // namespace

bool CToolBar::Create(CFrameWindow& frame, DWORD style, UINT id, DWORD controlStyle)
{
    InitCommonControlClasses();
    // Without these styles the control would place and size itself along its parent's edge and
    // draw a divider, working against the layout of the bars.
    DWORD toolStyle = controlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT;
    if (style & BarTooltips) toolStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateBar(frame, TOOLBARCLASSNAMEA, "", style, toolStyle, id)) return false;
    // The control must know the size of TBBUTTON before the first button is added.
    SendMessageA(GetHwnd(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Clicks and tooltip requests go to the frame wherever the bar is (docked or floating).
    SendMessageA(GetHwnd(), TB_SETPARENT, reinterpret_cast<WPARAM>(frame.GetHwnd()), 0);
    return true;
}

bool CToolBar::LoadToolBar(UINT bitmapId, const std::vector<UINT>& commands, SIZE image)
{
    auto bitmap = static_cast<HBITMAP>(LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(bitmapId),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    return bitmap && LoadToolBar(bitmap, commands, image);
}

bool CToolBar::LoadToolBar(HBITMAP bitmap, const std::vector<UINT>& commands, SIZE image)
{
    // Takes the bitmap at once, so it is deleted on the early returns too; Release hands it on to
    // SetImageBitmap.
    CBitmapHandle owned(bitmap);
    if (!GetHwnd() || !bitmap || image.cx <= 0 || image.cy <= 0) return false;
    // Must be set before SetImageBitmap, which divides the bitmap's width by it; the check above
    // keeps zero out.
    imageSize_ = image;
    SendMessageA(GetHwnd(), TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    if (!SetImageBitmap(owned.Release())) return false;
    while (SendMessageA(GetHwnd(), TB_BUTTONCOUNT, 0, 0) > 0) SendMessageA(GetHwnd(), TB_DELETEBUTTON, 0, 0);
    std::vector<TBBUTTON> buttons;
    // Gaps use up no image: commands {A, B, 0, C} get images 0, 1, none and 2.
    int nextImage = 0;
    for (UINT command : commands) {
        TBBUTTON button{};
        button.iString = -1;
        if (command == 0) {
            button.iBitmap = kSeparatorWidth;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = nextImage++;
            button.idCommand = static_cast<int>(command);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    if (!buttons.empty() &&
        !SendMessageA(GetHwnd(), TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
        return false;
    // New buttons come without the wrap state, which a vertical bar needs on them to form a
    // column.
    SetOrientation(IsHorizontal());
    if (Frame()) Frame()->RecalcLayout();
    return true;
}

// Builds the new list completely before touching the members, so a failure leaves the present
// images in use. The bitmap is deleted on failure and kept on success.
bool CToolBar::SetImageBitmap(HBITMAP bitmap)
{
    CBitmapHandle owned(bitmap);
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(info), &info)) return false;
    // A strip 160 wide with images of 16 gives room for 10; a strip narrower than one image still
    // asks for 1.
    int count = std::max(1, static_cast<int>(info.bmWidth / imageSize_.cx));
    CImageListHandle list;
    if (!list.Create(imageSize_.cx, imageSize_.cy, ILC_COLOR24 | ILC_MASK, count, 4)) return false;
    CBitmapHandle copy(CopyOf(bitmap));
    if (!copy || ImageList_AddMasked(list.Get(), copy.Get(), kToolBarBackground) < 0) return false;
    // The control is switched to the new list before images_ gives up the old one.
    SendMessageA(GetHwnd(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list.Get()));
    images_ = std::move(list);
    bitmap_ = std::move(owned);
    return true;
}

int CToolBar::ButtonCount() const
{
    return GetHwnd() ? static_cast<int>(SendMessageA(GetHwnd(), TB_BUTTONCOUNT, 0, 0)) : 0;
}

bool CToolBar::GetButton(int index, TBBUTTON& button) const
{
    // Cleared first, so a caller finds zeros when there is no window or no such button.
    button = TBBUTTON{};
    return GetHwnd() && SendMessageA(GetHwnd(), TB_GETBUTTON, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(&button)) != 0;
}

UINT CToolBar::CommandAt(int index) const
{
    TBBUTTON button;
    return GetButton(index, button) ? static_cast<UINT>(button.idCommand) : 0;
}

int CToolBar::IndexOf(UINT command) const
{
    return static_cast<int>(SendMessageA(GetHwnd(), TB_COMMANDTOINDEX, command, 0));
}

RECT CToolBar::ItemRect(int index) const
{
    RECT rect{};
    SendMessageA(GetHwnd(), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

SIZE CToolBar::ButtonSize() const
{
    DWORD size = static_cast<DWORD>(SendMessageA(GetHwnd(), TB_GETBUTTONSIZE, 0, 0));
    return SIZE{LOWORD(size), HIWORD(size)};
}

// Hidden buttons take no room. Three buttons of 23 x 22 and a separator of 8 make 3 * 23 + 8 = 77
// by 22 in a row; in a column the separator shrinks to 8 * 2 / 3 = 5, which gives 23 by 71. The
// border insets are added to that.
SIZE CToolBar::CalcSize(bool horizontal) const
{
    // Buttons side by side (horizontal) or one under the other, separators as gaps.
    SIZE button = ButtonSize();
    int along = 0;
    for (int i = 0, count = ButtonCount(); i < count; ++i) {
        TBBUTTON info;
        if (!GetButton(i, info) || (info.fsState & TBSTATE_HIDDEN)) continue;
        bool separator = (info.fsStyle & BTNS_SEP) != 0;
        // For a separator, iBitmap is its width and not an image index.
        int width = info.iBitmap > 0 ? info.iBitmap : kSeparatorWidth;
        if (horizontal) along += separator ? width : button.cx;
        else along += separator ? width * 2 / 3 : button.cy;
    }
    SIZE size = horizontal ? SIZE{along, button.cy} : SIZE{button.cx, along};
    RECT insets = NonClientInsets();
    if (IsHorizontal() != horizontal) {  // the gripper turns with the bar
        std::swap(insets.left, insets.top);
        std::swap(insets.right, insets.bottom);
    }
    size.cx += insets.left + insets.right;
    size.cy += insets.top + insets.bottom;
    return size;
}

void CToolBar::SetOrientation(bool horizontal)
{
    // Laid out in one row, or wrapped after every button into one column.
    for (int i = 0, count = ButtonCount(); i < count; ++i) {
        TBBUTTON info;
        if (!GetButton(i, info)) continue;
        BYTE state = horizontal ? static_cast<BYTE>(info.fsState & ~TBSTATE_WRAP)
                                : static_cast<BYTE>(info.fsState | TBSTATE_WRAP);
        if (state != info.fsState) SendMessageA(GetHwnd(), TB_SETSTATE, info.idCommand, state);
    }
}

void CToolBar::OnUpdateCommands(CFrameWindow& frame)
{
    for (int i = 0, count = ButtonCount(); i < count; ++i) {
        TBBUTTON info;
        if (!GetButton(i, info) || (info.fsStyle & BTNS_SEP)) continue;
        CCommandState state;
        state.id = static_cast<UINT>(info.idCommand);
        if (!frame.RouteUpdate(state)) continue;
        // Starts from the present state, so bits the routing says nothing about, such as wrap or
        // hidden, survive. Checked and indeterminate exclude each other, hence both are cleared
        // first.
        BYTE now = info.fsState;
        if (state.enabled) now = *state.enabled ? (now | TBSTATE_ENABLED) : (now & ~TBSTATE_ENABLED);
        if (state.check) {
            now &= ~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE);
            if (*state.check == 1) now |= TBSTATE_CHECKED;
            if (*state.check == 2) now |= TBSTATE_INDETERMINATE;
        }
        // This runs at idle again and again; sending just real changes spares the control needless
        // repainting.
        if (now != info.fsState) SendMessageA(GetHwnd(), TB_SETSTATE, info.idCommand, now);
    }
}

void CToolBar::TrackPrompt(POINT client)
{
    if (!(GetBarStyle() & BarFlyBy) || !Frame()) return;
    int index = static_cast<int>(SendMessageA(GetHwnd(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&client)));
    TBBUTTON info;
    UINT command = index >= 0 && GetButton(index, info) && !(info.fsStyle & BTNS_SEP)
                       ? static_cast<UINT>(info.idCommand) : 0;
    if (command == promptButton_) return;
    // A leave request is used up by one WM_MOUSELEAVE, so it is made anew when the pointer comes
    // onto a button from none; going from button to button needs no other.
    if (command && !promptButton_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, GetHwnd(), 0};
        TrackMouseEvent(&track);
    }
    promptButton_ = command;
    Frame()->ShowCommandPrompt(command);
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        TrackPrompt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_MOUSELEAVE:
        if (promptButton_ && Frame()) Frame()->ShowCommandPrompt(0);
        // Forgetting the command lets the next entry show its prompt and ask for the leave message
        // again.
        promptButton_ = 0;
        break;
    case WM_LBUTTONDBLCLK: {
        // A double click beside the buttons floats a docked bar and docks a floating one.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        int index = static_cast<int>(SendMessageA(GetHwnd(), TB_HITTEST, 0, reinterpret_cast<LPARAM>(&point)));
        if (index < 0 && Frame() && DockingSides()) {
            RECT window = WindowRect();
            if (IsFloating()) Frame()->DockControlBar(*this, LastDockedPlace());
            else Frame()->FloatControlBar(*this, POINT{window.left, window.top});
            return 0;
        }
        break;
    }
    }
    return CControlBar::WindowProc(message, wParam, lParam);
}
