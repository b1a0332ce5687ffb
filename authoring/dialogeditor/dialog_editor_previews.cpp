// The live previews: every window control of the dialog shown is a real child window of the
// view, made of the same classes the generated program uses and set up from the record's
// caption, styles, colours and the properties that change its look. The previews take no
// input: their mouse messages go to the editor's handlers (with the point in the view's
// coordinates), they never take the focus, and they paint the selection frames and handles of
// other objects that lie over them.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <memory>

#include "authoring/dialogeditor/dialog_editor.h"
#include "authoring/dialogeditor/editor_geometry.h"
#include "authoring/dialogeditor/extension_preview.h"
#include "authoring/dialogeditor/preview_panel.h"
#include "authoring/shell/shell_resource_ids.h"
#include "framework/controls.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_splitter.h"
#include "runtime/services/animation_wnd.h"
#include "runtime/services/bitmap_progress.h"
#include "runtime/services/digit_display.h"
#include "runtime/services/frame_panel.h"
#include "runtime/services/grid_ctrl.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/image_button.h"
#include "runtime/services/image_toolbar.h"
#include "runtime/services/scrolling_text.h"
#include "runtime/services/thumbnail_list.h"

namespace {

// A picture named by a property, from the project folder.
bool LoadProjectPicture(const ObjectRecord& object, const RuntimeEngine& project, const char* name,
                        CImageBitmap& picture)
{
    const std::string value = GetPropertyValue(object.m_properties, name);
    return !value.empty() && value != "None" && picture.LoadFromFile(project.ProjectFolder + value);
}

// A digit display is as large as its whole digits, and a picture that sizes itself as its
// image: their records take the size their windows will have in the program.
void FitRecordToWindow(ObjectRecord& object, const RuntimeEngine& project)
{
    CImageBitmap picture;
    SIZE size{object.m_width, object.m_height};
    if (object.m_type == TypeDigitDisplay) {
        const bool ownStrip = LoadProjectPicture(object, project, "Image", picture);
        size = DigitDisplaySize(object.m_width, ownStrip ? picture.GetSize() : SIZE{0, 0});
    } else if (object.m_type == TypePicture && GetPropertyValue(object.m_properties, "Auto Resize") == "1" &&
               LoadProjectPicture(object, project, "Image", picture)) {
        size = picture.GetSize();
    }
    object.m_width = size.cx;
    object.m_height = size.cy;
}

// What a preview is made from.
struct PreviewBuild {
    const ObjectRecord& object;
    const RuntimeEngine& project;
    HWND view;
    RECT rect;      // dialog coordinates: the next paint shifts it by the scroll offsets
    DWORD style;    // the record's, hidden until the preview is ready
    int id;

    std::string Property(const char* name) const { return GetPropertyValue(object.m_properties, name); }
    std::string Indexed(const char* name, int n) const { return Property((name + IntToText(n)).c_str()); }
    bool Switch(const char* name) const { return std::atoi(Property(name).c_str()) != 0; }
    bool LoadPicture(const char* name, CImageBitmap& picture) const
    {
        return LoadProjectPicture(object, project, name, picture);
    }
    // A colour property; CLR_INVALID when it is absent or -1 (none).
    COLORREF Colour(const char* name) const
    {
        const std::string value = Property(name);
        const int colour = std::atoi(value.c_str());
        return value.empty() || colour == -1 ? CLR_INVALID : static_cast<COLORREF>(colour);
    }
    COLORREF BackOr(int systemColour) const { return ColourOr(object.m_color1, systemColour); }
    COLORREF TextOr(int systemColour) const { return ColourOr(object.m_color2, systemColour); }
    static COLORREF ColourOr(int colour, int systemColour)
    {
        return colour == -1 ? GetSysColor(systemColour) : static_cast<COLORREF>(colour);
    }
};

template <typename Control>
std::unique_ptr<CWindow> MakeControl(const PreviewBuild& b, DWORD style, const std::string& text,
                                     DWORD exStyle = 0)
{
    auto control = std::make_unique<Control>();
    control->Create(text, style, b.rect, b.view, b.id, exStyle);
    return control;
}

// A type whose own control is not part of this build yet: a frame that names the type.
std::unique_ptr<CWindow> MakePlaceholder(const PreviewBuild& b)
{
    return MakeControl<CStaticControl>(b, (b.style & ~SS_TYPEMASK) | SS_CENTER | SS_CENTERIMAGE | WS_BORDER,
                                       ObjectTypeName(b.object.m_type));
}

// "Content" cut at every "|", each part an item.
void AddContent(const PreviewBuild& b, HWND window, UINT addMessage)
{
    CTextSplitter splitter(b.Property("Content"));
    splitter.Split("|", '"', 0);
    for (const std::string& item : splitter.GetTokens())
        SendMessageA(window, addMessage, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// The animation plays, as it will in the program.
std::unique_ptr<CWindow> MakeAnimation(const PreviewBuild& b)
{
    auto animation = std::make_unique<CAnimationWnd>();
    animation->Create(b.style, b.rect, b.view, static_cast<UINT>(b.id));
    const std::string image = b.Property("Image");
    if (!animation->GetHwnd() || image.empty() || image == "None" ||
        !animation->LoadFromFile(b.project.ProjectFolder + image))
        return animation;
    if (b.object.m_color1 != -1) animation->backColour = static_cast<COLORREF>(b.object.m_color1);
    if (const COLORREF transparent = b.Colour("Transparent Color"); transparent != CLR_INVALID)
        animation->transparentColour = transparent;
    animation->PlayForward();
    return animation;
}

// One colour over the whole window, and a picture over it when it has one.
std::unique_ptr<CPreviewPanel> MakePanel(const PreviewBuild& b, COLORREF colour)
{
    auto panel = std::make_unique<CPreviewPanel>();
    panel->Create(b.style, b.rect, b.view, static_cast<UINT>(b.id), colour);
    return panel;
}

std::unique_ptr<CWindow> MakeMdiClient(const PreviewBuild& b)
{
    return MakePanel(b, b.BackOr(COLOR_APPWORKSPACE));
}

// The hosted viewers are not started in the editor: a plain workspace-coloured panel.
std::unique_ptr<CWindow> MakeViewerPanel(const PreviewBuild& b)
{
    return MakePanel(b, GetSysColor(COLOR_APPWORKSPACE));
}

// The library's picture comes once the panel has its font (PaintExtensionPreview).
std::unique_ptr<CWindow> MakeExtension(const PreviewBuild& b)
{
    return MakePanel(b, GetSysColor(COLOR_BTNFACE));
}

// The picture stretched or placed by its alignment; the placeholder picture when it does not
// load.
std::unique_ptr<CWindow> MakePicture(const PreviewBuild& b)
{
    auto panel = MakePanel(b, b.BackOr(COLOR_BTNFACE));
    CImageBitmap picture;
    if (!b.LoadPicture("Image", picture) && !picture.LoadFromResourceId(IDB_PICTURE_PLACEHOLDER))
        return panel;
    auto alignment = [&](const char* name, const char* end) {
        const std::string value = b.Property(name);
        return value == "Center" ? 1 : value == end ? 2 : 0;
    };
    CPreviewPanel::Placement placement;
    placement.stretch = b.Switch("Stretch Mode");
    placement.horizontal = alignment("Horizontal Align", "Right");
    placement.vertical = alignment("Vertical Align", "Bottom");
    placement.transparent = b.Colour("Transparent Color");
    panel->SetPicture(std::move(picture), placement);
    return panel;
}

std::unique_ptr<CWindow> MakePushButton(const PreviewBuild& b)
{
    return MakeControl<CButtonControl>(b, b.style, b.object.m_caption);
}

// The program's own image button, in its colours, with its picture where "Image Align" puts
// it; the picture's magenta is left out. A hover picture has nothing to show in the editor.
std::unique_ptr<CWindow> MakeImageButton(const PreviewBuild& b)
{
    auto control = MakeControl<CImageButton>(b, b.style | WS_BORDER, b.object.m_caption);
    auto& button = static_cast<CImageButton&>(*control);
    if (!button.GetHwnd()) return control;
    button.SetColours(b.BackOr(COLOR_BTNFACE), b.TextOr(COLOR_BTNTEXT));
    auto picture = std::make_unique<CImageBitmap>();
    if (b.LoadPicture("Image", *picture))
        button.SetImages(std::move(picture), CImageButton::DisabledBackground, nullptr, CLR_INVALID);
    button.SetAlign(CImageButton::AlignmentNamed(b.Property("Image Align")));
    return control;
}

std::unique_ptr<CWindow> MakeCheckBox(const PreviewBuild& b)
{
    return MakeControl<CButtonControl>(b, b.style | BS_CHECKBOX, b.object.m_caption);
}

std::unique_ptr<CWindow> MakeRadioButton(const PreviewBuild& b)
{
    return MakeControl<CButtonControl>(b, b.style | BS_RADIOBUTTON, b.object.m_caption);
}

std::unique_ptr<CWindow> MakeGroupBox(const PreviewBuild& b)
{
    return MakeControl<CButtonControl>(b, b.style | BS_GROUPBOX, b.object.m_caption);
}

// A drop-down list shows no items; its height is set with the font (UpdatePreview).
std::unique_ptr<CWindow> MakeComboBox(const PreviewBuild& b)
{
    auto combo = MakeControl<CComboBoxControl>(b, b.style, "");
    if (combo->GetHwnd() && !(b.object.m_style & CBS_DROPDOWN)) AddContent(b, combo->GetHwnd(), CB_ADDSTRING);
    return combo;
}

std::unique_ptr<CWindow> MakeEditBox(const PreviewBuild& b)
{
    return MakeControl<CEditControl>(b, b.style, b.object.m_caption, b.object.m_exStyle);
}

std::unique_ptr<CWindow> MakeGrid(const PreviewBuild& b)
{
    auto grid = std::make_unique<CGridCtrl>();
    grid->Create(b.rect, b.view, b.id, b.style);
    return grid;
}

std::unique_ptr<CWindow> MakeListView(const PreviewBuild& b)
{
    auto list = MakeControl<CListViewControl>(b, b.style, "");
    if (HWND window = list->GetHwnd()) {
        const LPARAM current = SendMessageA(window, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, current | b.object.m_typeStyle2);
    }
    return list;
}

// One sample picture, so that the author sees how the thumbnails and their captions sit.
std::unique_ptr<CWindow> MakeThumbnailList(const PreviewBuild& b)
{
    auto list = std::make_unique<CThumbnailList>();
    list->Create(b.style, b.rect, b.view, static_cast<UINT>(b.id));
    if (!list->GetHwnd()) return list;
    if (b.object.m_color1 != -1) {
        list->backColour = static_cast<COLORREF>(b.object.m_color1);
        list->Redraw();
    }
    CImageBitmap sample;
    if (sample.LoadFromResourceId(IDB_SAMPLE_PICTURE)) {
        const int index = list->InsertBitmapAt(&sample, -1);
        if (index >= 0) list->SetItemCaption(index, "Image");
    }
    list->showCaptions = b.Switch("Label");
    return list;
}

std::unique_ptr<CWindow> MakeListBox(const PreviewBuild& b)
{
    auto list = MakeControl<CListBoxControl>(b, b.style | LBS_NOINTEGRALHEIGHT, "", b.object.m_exStyle);
    if (list->GetHwnd()) AddContent(b, list->GetHwnd(), LB_ADDSTRING);
    return list;
}

// The position goes first, so that it is held to the default range 0 to 100, as the editor has
// always shown it. A tile picture fills the bar as in the program.
std::unique_ptr<CWindow> MakeProgressBar(const PreviewBuild& b)
{
    auto control = MakeControl<CBitmapProgress>(b, b.style, "");
    auto& bar = static_cast<CBitmapProgress&>(*control);
    if (HWND window = bar.GetHwnd()) {
        bar.m_backColour = b.BackOr(COLOR_WINDOW);
        SendMessageA(window, PBM_SETBKCOLOR, 0, static_cast<LPARAM>(bar.m_backColour));
        SendMessageA(window, PBM_SETPOS, static_cast<WPARAM>(std::atoi(b.Property("Value").c_str())), 0);
        SendMessageA(window, PBM_SETRANGE32, static_cast<WPARAM>(std::atoi(b.Property("Min Value").c_str())),
                     std::atoi(b.Property("Max Value").c_str()));
        CImageBitmap tile;
        if (b.LoadPicture("Image", tile) && bar.DetachBitmap().CopyFrom(tile.GetHandle())) bar.UpdateBitmapSize();
    }
    return control;
}

std::unique_ptr<CWindow> MakeRichEdit(const PreviewBuild& b)
{
    auto edit = std::make_unique<CRichEditControl>();
    edit->Create("", b.style & ~WS_BORDER, b.rect, b.view, b.id);
    if (edit->GetHwnd()) SetWindowTextA(edit->GetHwnd(), b.object.m_caption.c_str());
    return edit;
}

std::unique_ptr<CWindow> MakeScrollBar(const PreviewBuild& b)
{
    auto bar = MakeControl<CScrollBarControl>(b, b.style, "");
    if (HWND window = bar->GetHwnd()) {
        SetScrollRange(window, SB_CTL, 0, 100, FALSE);
        SetScrollPos(window, SB_CTL, 0, TRUE);
    }
    return bar;
}

std::unique_ptr<CWindow> MakeSlider(const PreviewBuild& b)
{
    return MakeControl<CSliderControl>(b, b.style, "");
}

// Tabs "Tab 0" to "Tab 7", up to the first empty one.
std::unique_ptr<CWindow> MakeTabControl(const PreviewBuild& b)
{
    auto tabs = MakeControl<CTabControl>(b, b.style, "");
    if (!tabs->GetHwnd()) return tabs;
    auto& control = static_cast<CTabControl&>(*tabs);
    for (int n = 0; n < 8; ++n) {
        const std::string text = b.Indexed("Tab ", n);
        if (text.empty()) break;
        control.InsertTab(n, text);
    }
    return tabs;
}

std::unique_ptr<CWindow> MakeTreeView(const PreviewBuild& b)
{
    auto tree = MakeControl<CTreeViewControl>(b, b.style | TVS_HASBUTTONS, "");
    if (HWND window = tree->GetHwnd()) {
        if (b.object.m_color1 != -1) SendMessageA(window, TVM_SETBKCOLOR, 0, b.object.m_color1);
        if (b.object.m_color2 != -1) SendMessageA(window, TVM_SETTEXTCOLOR, 0, b.object.m_color2);
    }
    return tree;
}

std::unique_ptr<CWindow> MakeVideo(const PreviewBuild& b)
{
    auto video = std::make_unique<CWindow>();
    video->Create(b.object.m_exStyle, "STATIC", "", b.style, b.rect, b.view, static_cast<UINT_PTR>(b.id));
    return video;
}

// Zero in the strip the program will show: the record already has the display's size
// (FitRecordToWindow), whole cells of that strip.
std::unique_ptr<CWindow> MakeDigitDisplay(const PreviewBuild& b)
{
    auto display = MakeControl<CDigitDisplay>(b, b.style, "");
    auto& digits = static_cast<CDigitDisplay&>(*display);
    if (!digits.GetHwnd()) return display;
    CImageBitmap strip;
    const int width = b.rect.right - b.rect.left;
    if (b.LoadPicture("Image", strip) && strip.GetSize().cx >= DigitStripCells) {
        digits.SetDigitCount(width / static_cast<int>(strip.GetSize().cx / DigitStripCells));
        digits.DetachBitmap().CopyFrom(strip.GetHandle());
        digits.UpdateCellSize();
    } else {
        digits.LoadBitmapResource(DefaultDigitStripId, width / DefaultDigitWidth);
    }
    if (const COLORREF transparent = b.Colour("Transparent Color"); transparent != CLR_INVALID)
        digits.m_transparentColour = transparent;
    digits.SetValue(0, true);
    return display;
}

std::unique_ptr<CWindow> MakeFrame(const PreviewBuild& b)
{
    auto frame = MakeControl<CFramePanel>(b, b.style, "");
    auto& panel = static_cast<CFramePanel&>(*frame);
    panel.SetEdge(b.object.m_typeStyle2, b.object.m_typeStyle1);
    panel.SetBackColor(b.BackOr(COLOR_BTNFACE));
    return frame;
}

// The text where the program starts it, still: it does not scroll in the editor.
std::unique_ptr<CWindow> MakeScrollingText(const PreviewBuild& b)
{
    auto control = MakeControl<CScrollingText>(b, b.style, b.object.m_caption);
    auto& text = static_cast<CScrollingText&>(*control);
    text.m_backColour = b.BackOr(COLOR_BTNFACE);
    text.m_textColour = b.TextOr(COLOR_BTNTEXT);
    text.m_format = b.object.m_typeStyle1;
    text.m_transparent = b.Switch("Transparency");
    text.m_stretch = b.Switch("Stretch Mode");
    text.m_showPicture = b.LoadPicture("Image", text.m_picture);
    if (text.GetHwnd()) text.Refresh();
    return control;
}

// The buttons and separators of the project's pictures, up to the first item that names none.
std::unique_ptr<CWindow> MakeToolbar(const PreviewBuild& b)
{
    auto toolbar = std::make_unique<CImageToolBar>();
    if (!toolbar->Create(b.style, b.view, b.rect, static_cast<UINT>(b.id))) return toolbar;
    if (b.object.m_color1 != -1) toolbar->SetBackColor(static_cast<COLORREF>(b.object.m_color1));
    for (int n = 0; n < 16; ++n) {
        const std::string name = b.Indexed("Button Image ", n);
        if (name.empty() || name == "None") break;
        CImageBitmap picture;
        if (picture.LoadFromFile(b.project.ProjectFolder + name))
            toolbar->AddItem(&picture, RGB(255, 0, 255), b.Indexed("Button Separator ", n) == "1");
    }
    return toolbar;
}

using PreviewMaker = std::unique_ptr<CWindow> (*)(const PreviewBuild&);
struct PreviewRow {
    int type;
    PreviewMaker make;
};
const PreviewRow PreviewMakers[] = {
    {TypeAnimation, MakeAnimation},
    {TypePushButton, MakePushButton},   {TypeCheckBox, MakeCheckBox},
    {TypeComboBox, MakeComboBox},       {TypeEditBox, MakeEditBox},
    {TypeGrid, MakeGrid},               {TypeGroupBox, MakeGroupBox},
    {TypeListView, MakeListView},       {TypeThumbnailList, MakeThumbnailList},
    {TypeListBox, MakeListBox},         {TypeProgressBar, MakeProgressBar},
    {TypeRadioButton, MakeRadioButton}, {TypeRichEdit, MakeRichEdit},
    {TypeScrollBar, MakeScrollBar},     {TypeSlider, MakeSlider},
    {TypeTabControl, MakeTabControl},   {TypeTreeView, MakeTreeView},
    {TypeVideo, MakeVideo},
    {TypeImageButton, MakeImageButton}, {TypeMdiClient, MakeMdiClient},
    {TypePdfViewer, MakeViewerPanel},   {TypeWebBrowser, MakeViewerPanel},
    {TypeFlashPlayer, MakeViewerPanel}, {TypeExtension, MakeExtension},
    {TypePicture, MakePicture},
    {TypeDigitDisplay, MakeDigitDisplay}, {TypeFrame, MakeFrame},
    {TypeScrollingText, MakeScrollingText}, {TypeToolbar, MakeToolbar},
};

PreviewMaker MakerOf(int type)
{
    for (const PreviewRow& row : PreviewMakers)
        if (row.type == type) return row.make;
    return MakePlaceholder;
}

bool DrawsTransparent(int type)
{
    return type == TypeDigitDisplay || type == TypeGroupBox || type == TypePicture ||
           type == TypeScrollingText;
}

bool IsDropDownCombo(const ObjectRecord& object)
{
    return object.m_type == TypeComboBox && (object.m_style & CBS_DROPDOWN);
}

// The program cuts a control at its dialog's edges, so a preview shows only the part of it
// that lies inside the dialog (both rectangles in the view's coordinates): its window region is
// that part, and it has none while it lies wholly inside. The region is set only when it
// changes, since setting one repaints the preview and what it uncovers.
void ClipToDialog(HWND window, const RECT& placed, const RECT& dialog)
{
    RECT inside{};
    const bool any = IntersectRect(&inside, &placed, &dialog);
    CRegionHandle current(CreateRectRgn(0, 0, 0, 0));
    const int kind = GetWindowRgn(window, current.Get());
    if (EqualRect(&inside, &placed)) {
        if (kind != ERROR) SetWindowRgn(window, nullptr, TRUE);
        return;
    }
    if (any) OffsetRect(&inside, -placed.left, -placed.top);   // relative to the window
    RECT box{};
    const bool same = kind == NULLREGION ? !any
                      : kind == SIMPLEREGION && GetRgnBox(current.Get(), &box) != ERROR &&
                            EqualRect(&box, &inside);
    if (same) return;
    CRegionHandle shown(CreateRectRgnIndirect(&inside));
    // The window owns the region once it is set.
    if (shown && SetWindowRgn(window, shown.Get(), TRUE)) shown.Release();
}

// Every window of a preview runs through here first.
LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR subclassId, DWORD_PTR reference)
{
    auto* editor = reinterpret_cast<CDialogEditor*>(reference);
    const HWND view = editor->View();
    auto toView = [&] {
        POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        MapWindowPoints(window, view, &point, 1);
        return point;
    };
    auto focusView = [&] {
        if (view && GetFocus() != view) SetFocus(view);
    };
    const UINT keys = static_cast<UINT>(wParam);
    switch (message) {
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, PreviewWndProc, subclassId);
        break;
    case WM_PAINT:
    case WM_NCPAINT: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        CWindowDc dc(window);
        editor->DrawHandlesOnWindow(dc.Get(), window);
        return result;
    }
    case WM_SETCURSOR: SetCursor(LoadCursorA(nullptr, IDC_ARROW)); return TRUE;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: editor->OnMouseMove(keys, toView()); return 0;
    case WM_LBUTTONDOWN:
        focusView();
        editor->OnLButtonDown(keys, toView());
        return 0;
    case WM_LBUTTONDBLCLK:
        focusView();
        editor->OnLButtonDblClk(keys, toView());
        return 0;
    case WM_RBUTTONUP:
        focusView();
        editor->OnRButtonUp(keys, toView());
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        focusView();
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

constexpr UINT_PTR PreviewSubclassId = 28;

void TakeInputAway(HWND window, CDialogEditor* editor)
{
    SetWindowSubclass(window, PreviewWndProc, PreviewSubclassId, reinterpret_cast<DWORD_PTR>(editor));
    // Double clicks reach the editor as such. A class that draws with its parent's clipping
    // (the system's buttons, edits and statics do) would draw past the window region that cuts
    // the preview at the dialog's edge (ClipToDialog): the preview clips to itself instead.
    const ULONG_PTR classStyle = GetClassLongPtrA(window, GCL_STYLE);
    const ULONG_PTR wanted = (classStyle | CS_DBLCLKS) & ~static_cast<ULONG_PTR>(CS_PARENTDC);
    if (wanted != classStyle) SetClassLongPtrA(window, GCL_STYLE, static_cast<LONG_PTR>(wanted));
}

}  // namespace

void CDialogEditor::CreatePreviewControl(ObjectRecord* record)
{
    if (!IsControlObject(record) || record->GetHwnd() || !View() || !m_pProject) return;
    FitRecordToWindow(*record, *m_pProject);
    const bool fullStyle = record->m_type == TypeAnimation || record->m_type == TypeVideo;
    PreviewBuild build{*record,
                       *m_pProject,
                       View(),
                       {record->m_x, record->m_y, record->m_x + record->m_width, record->m_y + record->m_height},
                       fullStyle ? record->m_style : record->m_style & ~WS_VISIBLE,
                       record->m_id + 3000};
    std::unique_ptr<CWindow> window = MakerOf(record->m_type)(build);
    if (!window || !window->GetHwnd()) return;
    const HWND handle = window->GetHwnd();
    const DWORD exStyle = record->m_exStyle | (DrawsTransparent(record->m_type) ? WS_EX_TRANSPARENT : 0);
    SetWindowLongPtrA(handle, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    SetWindowPos(handle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    TakeInputAway(handle, this);
    for (HWND child = GetWindow(handle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        TakeInputAway(child, this);
    SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_pPreviewFont), TRUE);
    record->m_pWindow = std::move(window);
    PaintExtensionPreview(*record);
    // A drop-down combo box is as high as its selection field.
    if (IsDropDownCombo(*record)) {
        const LRESULT field = SendMessageA(handle, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        if (field > 0)
            SetWindowPos(handle, nullptr, 0, 0, record->m_width, static_cast<int>(field),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(handle, SW_SHOW);
}

void CDialogEditor::PaintExtensionPreview(const ObjectRecord& record) const
{
    auto* panel = dynamic_cast<CPreviewPanel*>(record.m_pWindow.get());
    if (record.m_type != TypeExtension || !panel) return;
    const RECT client = panel->ClientRect();
    CImageBitmap picture;
    PaintExtensionPicture(m_pProject->ProjectFolder, GetPropertyValue(record.m_properties, "Extension"),
                          SIZE{client.right, client.bottom}, m_pPreviewFont, m_pProject->m_screenDepth,
                          picture);
    panel->SetPicture(std::move(picture));
}

void CDialogEditor::UpdatePreview(ObjectRecord* record)
{
    if (!IsControlObject(record) || !record->GetHwnd() || !View()) return;
    const HWND window = record->GetHwnd();
    RECT target = CoveredRect(*record);
    OffsetRect(&target, -m_nScrollX, -m_nScrollY);
    RECT now{};
    GetWindowRect(window, &now);
    MapWindowPoints(nullptr, View(), reinterpret_cast<POINT*>(&now), 2);
    if (!EqualRect(&now, &target)) {
        const bool resized = now.right - now.left != target.right - target.left ||
                             now.bottom - now.top != target.bottom - target.top;
        MoveWindow(window, target.left, target.top, target.right - target.left,
                   target.bottom - target.top, TRUE);
        // The library paints for one size: a new size needs a new picture.
        if (resized) PaintExtensionPreview(*record);
    }
    if (const DialogRecord* dialog = Dialog()) {
        RECT shown = DialogArea(*dialog);
        OffsetRect(&shown, -m_nScrollX, -m_nScrollY);
        ClipToDialog(window, target, shown);
    }
    // Only a font that changed is sent: a preview that repaints what lies under it would
    // otherwise repaint the view, which sends the font again.
    if (reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)) != m_pPreviewFont)
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(m_pPreviewFont), TRUE);
}

bool CDialogEditor::DestroyPreviewWindow(ObjectRecord* record)
{
    if (!IsControlObject(record)) return false;
    record->m_pWindow.reset();
    record->m_pWindowFont.reset();
    return true;
}

void CDialogEditor::DestroyPreviewWindows()
{
    DialogRecord* dialog = Dialog();
    for (int slot = BuiltInObjectCount; dialog && slot < dialog->ObjectCount(); ++slot)
        DestroyPreviewWindow(dialog->Slot(slot));
}

void CDialogEditor::RecreatePreviews()
{
    DialogRecord* dialog = Dialog();
    if (!dialog) return;
    for (int slot = BuiltInObjectCount; slot < dialog->ObjectCount(); ++slot)
        CreatePreviewControl(dialog->Slot(slot));
}

void CDialogEditor::DrawHandlesOnWindow(HDC dc, HWND window) const
{
    // Only a preview itself, not a window inside one, shows the handles.
    if (!dc || !m_pHandleRgn || !View() || !m_pProject->FindObjectByWindowHandle(m_nDialogId, window)) return;
    RECT area{};
    GetWindowRect(window, &area);
    MapWindowPoints(nullptr, View(), reinterpret_cast<POINT*>(&area), 2);
    const POINT origin{area.left, area.top};
    RECT client{};
    GetClientRect(View(), &client);
    IntersectRect(&area, &area, &client);
    CRegionHandle over(CreateRectRgnIndirect(&area));
    CombineRgn(over.Get(), over.Get(), m_pHandleRgn.Get(), RGN_AND);
    OffsetRgn(over.Get(), -origin.x, -origin.y);
    FillRgn(dc, over.Get(), m_brHighlight.Get());
}
