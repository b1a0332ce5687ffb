/*
 * Turns an object record into a live child window of its dialog. CreateObjectWindow collects what
 * creation needs in a Build, CreateByType picks the maker for the object's type, and the extended
 * style is settled at the end. A typical maker drops the object's old window, creates the control,
 * hands it to the record through Store and then applies colours, pictures and other named
 * properties. Tool tips and object references look up other objects, and a tool tip can attach
 * only to controls whose windows already exist.
 */
#include "runtime/engine/object_factory.h"

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/controls.h"
#include "framework/file.h"
#include "framework/window.h"
#include "runtime/engine/control_window_procs.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/engine/extension_host.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_splitter.h"
#include "runtime/engine/window_messages.h"
#include "runtime/services/activex_views.h"
#include "runtime/services/animation_wnd.h"
#include "runtime/services/bitmap_progress.h"
#include "runtime/services/digit_display.h"
#include "runtime/services/directory_tree.h"
#include "runtime/services/button_controls.h"
#include "runtime/services/frame_panel.h"
#include "runtime/services/grid_ctrl.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/image_button.h"
#include "runtime/services/image_static.h"
#include "runtime/services/image_toolbar.h"
#include "runtime/services/scrolling_text.h"
#include "runtime/services/thumbnail_list.h"

namespace {

// What every creation step needs: the object, where its window goes and the dialog's font.
struct Build {
    int dialogId;
    // A reference, because makers write back to the record: its window, its font, its numbers and
    // sometimes its size.
    ObjectRecord& object;
    HWND dialogWindow;
    SharedFont font;  // the dialog's own font; null: the stock GUI font
    int controlId;
    RECT Rect() const
    {
        // Worked out anew at each call, so a size that a maker has just changed in the record
        // counts for the window made afterwards.
        return {object.m_x, object.m_y, object.m_x + object.m_width, object.m_y + object.m_height};
    }
};

std::string Property(const ObjectRecord& object, const std::string& name)
{
    return GetPropertyValue(object.m_properties, name);
}

// The name brings its own space: Indexed("Tab ", 3) gives "Tab 3".
std::string Indexed(const char* name, int n)
{
    return name + IntToText(n);
}

// The comparison is exact, so "none" in lower case counts as a name.
bool NamesNothing(const std::string& value)
{
    return value.empty() || value == "None";
}

// The window keeps a share of the dialog font with its object (see GiveFontToWindow).
void SetFont(Build& b, HWND window)
{
    if (!window) return;
    // The stock font belongs to Windows and needs no owner, so with no dialog font the record
    // simply keeps a null share.
    HFONT font = b.font ? b.font->Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    b.object.m_pWindowFont = b.font;
}

// The new window becomes the object's window; the old one goes first. Creation results of
// ordinary controls are not tested: a control that failed simply has no handle.
HWND Store(Build& b, std::unique_ptr<CWindow> window)
{
    b.object.m_pWindow = std::move(window);
    return b.object.GetHwnd();
}

// Creates a control object made (and perhaps set up) beforehand.
template <typename Control>
HWND MakeControl(Build& b, std::unique_ptr<Control> control, DWORD style, const std::string& text,
                 DWORD exStyle = 0, bool font = true)
{
    // The old window goes before the new one is created, so two windows with the same control id
    // never stand in the dialog together.
    b.object.m_pWindow.reset();
    control->Create(text, style, b.Rect(), b.dialogWindow, b.controlId, exStyle);
    HWND handle = Store(b, std::move(control));
    // Controls that show no text of their own, or draw it without a window font, are made with
    // font false.
    if (font) SetFont(b, handle);
    return handle;
}

// For controls that need no set-up before their window exists; the others are built by the caller
// and passed to the overload above.
template <typename Control>
HWND MakeControl(Build& b, DWORD style, const std::string& text, DWORD exStyle = 0, bool font = true)
{
    return MakeControl(b, std::make_unique<Control>(), style, text, exStyle, font);
}

// The control of the record's window, as the type that made it.
template <typename Control>
Control& StoredAs(const Build& b)
{
    // The cast is unchecked: call it only after MakeControl with the same type has returned a
    // window.
    return static_cast<Control&>(*b.object.m_pWindow);
}

// A window of one of the runtime's own classes.
HWND MakeWindow(Build& b, const char* className, DWORD style, DWORD exStyle, bool font)
{
    b.object.m_pWindow.reset();
    auto window = std::make_unique<CWindow>();
    window->Create(exStyle, className, "", style, b.Rect(), b.dialogWindow,
                   static_cast<UINT_PTR>(b.controlId));
    HWND handle = Store(b, std::move(window));
    if (font) SetFont(b, handle);
    return handle;
}

// Items of "Content", cut at every "|" (quotes protect nothing); empty items count.
void AddContent(HWND window, const ObjectRecord& object, UINT addMessage)
{
    // The callers pass the result of MakeControl straight in, so a failed creation arrives here as
    // null.
    if (!window) return;
    CTextSplitter splitter(Property(object, "Content"));
    splitter.Split("|", '"', 0);
    for (const std::string& item : splitter.GetTokens())
        SendMessageA(window, addMessage, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

// The hidden window through which a socket object hears from Windows Sockets.
void MakeSocketWindow(Build& b)
{
    b.object.m_pWindow.reset();
    auto window = std::make_unique<CWindow>();
    // A child without WS_VISIBLE and without size: it takes messages but shows nothing.
    window->Create(0, "ZENTRIXSOCKET", "", WS_CHILD, 0, 0, 0, 0, b.dialogWindow,
                   static_cast<UINT_PTR>(b.controlId));
    Store(b, std::move(window));
}

// "Object" names a dialog and an object as dialog:object; only a target that exists replaces
// the reference.
void ResolveObjectRef(Build& b)
{
    std::string target = Property(b.object, "Object");
    if (NamesNothing(target)) return;
    // "Main:List" is split into dialog "Main" and object "List"; without a colon the whole text is
    // the object name and the dialog name is empty. A second colon would stay in the object name.
    size_t colon = target.find(':');
    std::string dialogName = colon == std::string::npos ? "" : target.substr(0, colon);
    std::string objectName = colon == std::string::npos ? target : target.substr(colon + 1);
    int dialogId = theRunEngine.FindDialogIdByName(dialogName);
    int objectId = theRunEngine.FindObjectIdByName(dialogId, objectName);
    // A name that is not found leaves m_numbers as it was, so an earlier reference survives.
    if (objectId < 0) return;
    b.object.m_numbers = {static_cast<double>(dialogId), static_cast<double>(objectId)};
}

void MakeToolTip(Build& b)
{
    RuntimeEngine& engine = theRunEngine;
    auto tip = std::make_unique<CToolTipControl>();
    // TTS_ALWAYSTIP shows the tips even while the window that owns the tool is inactive.
    tip->Create(b.dialogWindow, TTS_ALWAYSTIP);
    HWND handle = tip->GetHwnd();
    // Taken before the move below: only the ownership passes to the record, the control itself
    // stays at the same address.
    CToolTipControl& tools = *tip;
    b.object.m_pToolTip = std::move(tip);
    if (!handle) return;
    SetFont(b, handle);
    engine.ToolTipWindows.push_back(handle);
    DialogRecord* dialog = engine.FindDialog(b.dialogId);
    // Reads "Control 0" to "Control 15" and stops at the first one that is empty or "None". If
    // "Control 1" is missing, "Control 2" is not looked at.
    for (int n = 0; n < 16; ++n) {
        std::string controlName = Property(b.object, Indexed("Control ", n));
        if (NamesNothing(controlName)) break;
        ObjectRecord* control =
            engine.FindObject(dialog, engine.FindObjectIdByName(b.dialogId, controlName));
        // A control that is unknown or has no window yet is passed over, and the loop goes on with
        // the next number.
        if (control && control->GetHwnd())
            tools.AddTool(control->GetHwnd(), Property(b.object, Indexed("Text ", n)));
    }
}

COLORREF ColourOr(int colour, int systemColour)
{
    // -1 stands for "not set". It cannot be mistaken for a real colour, since even white is the
    // positive number 0xFFFFFF.
    return colour == -1 ? GetSysColor(systemColour) : static_cast<COLORREF>(colour);
}

// An embedded BMP picture named by a property; null when it names nothing readable.
std::unique_ptr<CImageBitmap> EmbeddedPicture(const ObjectRecord& object, const char* property)
{
    std::string name = Property(object, property);
    auto image = std::make_unique<CImageBitmap>();
    if (NamesNothing(name) || !LoadEmbeddedImage(theRunEngine, name, *image)) return nullptr;
    return image;
}

void MakeImageButton(Build& b)
{
    const ObjectRecord& o = b.object;
    // The button must have its window before the rest is applied; without one, colours and
    // pictures are left out.
    if (!MakeControl<CImageButton>(b, o.m_style, o.m_caption)) return;
    auto& button = static_cast<CImageButton&>(*b.object.m_pWindow);
    button.SetColours(ColourOr(o.m_color1, COLOR_BTNFACE), ColourOr(o.m_color2, COLOR_BTNTEXT));
    // A hover picture that does not load leaves the normal one for both looks.
    if (std::unique_ptr<CImageBitmap> normal = EmbeddedPicture(o, "Image"))
        button.SetImages(std::move(normal), CImageButton::DisabledBackground,
                         EmbeddedPicture(o, "Image Over"), CImageButton::DisabledBackground);
    // Set whether or not a picture was loaded.
    button.SetAlign(CImageButton::AlignmentNamed(Property(o, "Image Align")));
}

void MakeListView(Build& b)
{
    // The object owns the image lists its actions give the list: the control must not destroy
    // them with itself.
    HWND window = MakeControl<CListViewControl>(b, b.object.m_style | LVS_SHAREIMAGELISTS, "");
    if (!window) return;
    // A zero mask in the set message replaces the whole extended style, so the present bits are
    // read first and the record's are added to them.
    LPARAM current = SendMessageA(window, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, current | b.object.m_typeStyle2);
}

void MakeRadioButton(Build& b)
{
    // BS_RADIOBUTTON is not the automatic kind: Windows does not move the mark on a click, so the
    // program has to do it. The group number kept in m_numbers below tells which buttons belong
    // together; an absent "Group" reads as 0.
    MakeControl<CButtonControl>(b, b.object.m_style | BS_RADIOBUTTON, b.object.m_caption);
    b.object.m_numbers = {static_cast<double>(std::atoi(Property(b.object, "Group").c_str()))};
}

void MakeRichEdit(Build& b)
{
    HWND window = MakeControl<CRichEditControl>(b, b.object.m_style, "");
    if (!window) return;
    SetWindowTextA(window, b.object.m_caption.c_str());
    // A rich edit control sends none of these notifications until it is asked to. The mask comes
    // after the caption, so putting in the first text raises no change notification.
    SendMessageA(window, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SCROLL | ENM_KEYEVENTS | ENM_MOUSEEVENTS);
}

void MakeScrollBar(Build& b)
{
    HWND window = MakeControl<CScrollBarControl>(b, b.object.m_style, "", 0, false);
    if (window) {
        // Positions run from 0 to 100. This call does not redraw; the one after it does, so the
        // bar is painted once.
        SetScrollRange(window, SB_CTL, 0, 100, FALSE);
        SetScrollPos(window, SB_CTL, 0, TRUE);
    }
    // Filled only when empty, so steps already in the record survive when the window is made
    // again.
    if (b.object.m_numbers.empty()) b.object.m_numbers = {1, 10};  // line and page steps
}

void MakeTabControl(Build& b)
{
    HWND window = MakeControl<CTabControl>(b, b.object.m_style, "");
    if (!window) return;
    // Takes "Tab 0" to "Tab 7" and stops at the first empty text. Unlike the picture and control
    // names, "None" is an ordinary label here.
    for (int n = 0; n < 8; ++n) {
        std::string text = Property(b.object, Indexed("Tab ", n));
        if (text.empty()) break;
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        // The structure wants a writable pointer, which data() on a local string gives; the
        // control copies the text during the message.
        item.pszText = text.data();
        SendMessageA(window, TCM_INSERTITEMA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&item));
    }
}

void MakeTreeView(Build& b)
{
    HWND window = MakeControl<CDirectoryTree>(b, b.object.m_style, "");
    if (!window) return;
    // With -1 no message is sent, and the tree keeps its own colour.
    if (b.object.m_color1 != -1) SendMessageA(window, TVM_SETBKCOLOR, 0, b.object.m_color1);
    if (b.object.m_color2 != -1) SendMessageA(window, TVM_SETTEXTCOLOR, 0, b.object.m_color2);
}

// A colour property: its number, or none when the property says -1 or is absent.
COLORREF ColourProperty(const ObjectRecord& object, const char* name)
{
    // The empty text is tested apart from the number, because atoi reads it as 0 and that would be
    // black. "255" gives 255, which is red, and "-1" gives CLR_INVALID.
    std::string value = Property(object, name);
    int colour = std::atoi(value.c_str());
    return value.empty() || colour == -1 ? CLR_INVALID : static_cast<COLORREF>(colour);
}

bool SwitchProperty(const ObjectRecord& object, const char* name)
{
    // An absent property and a text that is not a number both read as 0, which means off.
    return std::atoi(Property(object, name).c_str()) != 0;
}

// The picture is read before the window is made: with "Auto Resize" the window takes its size.
void MakePicture(Build& b)
{
    ObjectRecord& o = b.object;
    // Built before its window exists, so that the picture, colours and alignment are in place when
    // it is created.
    auto picture = std::make_unique<CImageStatic>();
    std::string image = Property(o, "Image");
    if (!NamesNothing(image) && LoadEmbeddedImage(theRunEngine, image, picture->m_image) &&
        Property(o, "Auto Resize") == "1") {
        // Written to the record, from which Rect() takes the window's size in MakeControl below. A
        // picture of 200 by 80 gives a window of 200 by 80 whatever size was stored.
        SIZE size = picture->m_image.GetSize();
        o.m_width = size.cx;
        o.m_height = size.cy;
    }
    if (o.m_color1 != -1) picture->m_backColour = static_cast<COLORREF>(o.m_color1);
    if (COLORREF colour = ColourProperty(o, "Transparent Color"); colour != CLR_INVALID)
        picture->m_transparentColour = colour;
    picture->m_stretch = SwitchProperty(o, "Stretch Mode");
    std::string horizontal = Property(o, "Horizontal Align");
    // Any text other than "Center" and "Right" falls to 0; the vertical alignment does the same
    // with "Center" and "Bottom".
    picture->m_horizontalAlign = horizontal == "Center" ? 1 : horizontal == "Right" ? 2 : 0;
    std::string vertical = Property(o, "Vertical Align");
    picture->m_verticalAlign = vertical == "Center" ? 1 : vertical == "Bottom" ? 2 : 0;
    MakeControl(b, std::move(picture), o.m_style, "", 0, false);
}

// The display is one strip cell high and a whole number of cells wide; the record follows.
void MakeDigitDisplay(Build& b)
{
    ObjectRecord& o = b.object;
    // The stored height is ignored at first; a strip of the object's own may change it further
    // down.
    RECT rect{o.m_x, o.m_y, o.m_x + o.m_width, o.m_y + DefaultDigitHeight};
    b.object.m_pWindow.reset();
    auto control = std::make_unique<CDigitDisplay>();
    control->Create("", o.m_style, rect, b.dialogWindow, b.controlId);
    CDigitDisplay& display = *control;
    if (!Store(b, std::move(control))) return;
    display.SetValue(0, true);
    std::string image = Property(o, "Image");
    if (NamesNothing(image)) {
        // The number of digits is what fits in the object's width, rounded down.
        display.LoadBitmapResource(DefaultDigitStripId, o.m_width / DefaultDigitWidth);
    } else {
        // loaded goes at the end of this block, so the display's own bitmap receives a copy of the
        // picture.
        CImageBitmap& strip = display.DetachBitmap();
        CImageBitmap loaded;
        if (LoadEmbeddedImage(theRunEngine, image, loaded) && strip.CopyFrom(loaded.GetHandle())) {
            // All cells lie side by side in the strip, so its width divided by their number is the
            // width of one. A strip with fewer pixels than cells gives 0, which must not be used
            // as a divisor.
            int cell = loaded.GetSize().cx / DigitStripCells;
            if (cell > 0) display.SetDigitCount(o.m_width / cell);
            // The height follows the picture only when the display could take its cell size from
            // it.
            if (display.UpdateCellSize()) rect.bottom = rect.top + loaded.GetSize().cy;
        }
    }
    if (COLORREF colour = ColourProperty(o, "Transparent Color"); colour != CLR_INVALID)
        display.m_transparentColour = colour;
    // Whole cells of the strip it shows (a strip of its own may have cells of another width).
    int cell = display.CellWidth() > 0 ? display.CellWidth() : DefaultDigitWidth;
    // The division drops a partial cell: an object 100 wide with cells of 13 becomes 13 * 7 = 91.
    rect.right = rect.left + cell * (o.m_width / cell);
    MoveWindow(display.GetHwnd(), rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, FALSE);
    // Makes the record agree with the window, so code that reads the object's position or size
    // sees the adjusted rectangle.
    o.m_x = rect.left;
    o.m_y = rect.top;
    o.m_width = rect.right - rect.left;
    o.m_height = rect.bottom - rect.top;
}

// The range goes first, so that a value above 100 within it is kept.
void MakeProgressBar(Build& b)
{
    ObjectRecord& o = b.object;
    HWND window = MakeControl<CBitmapProgress>(b, o.m_style, "", 0, false);
    if (!window) return;
    auto& bar = StoredAs<CBitmapProgress>(b);
    bar.m_backColour = ColourOr(o.m_color1, COLOR_WINDOW);
    SendMessageA(window, PBM_SETRANGE32, static_cast<WPARAM>(std::atoi(Property(o, "Min Value").c_str())),
                 std::atoi(Property(o, "Max Value").c_str()));
    SendMessageA(window, PBM_SETPOS, static_cast<WPARAM>(std::atoi(Property(o, "Value").c_str())), 0);
    std::string image = Property(o, "Image");
    // Without a picture the bar stays as created, with its range, position and background colour.
    if (NamesNothing(image)) return;
    // As with the digit strip, the bar gets a copy, because loaded ends with this function.
    CImageBitmap& tile = bar.DetachBitmap();
    CImageBitmap loaded;
    if (LoadEmbeddedImage(theRunEngine, image, loaded) && tile.CopyFrom(loaded.GetHandle()))
        bar.UpdateBitmapSize();
}

void MakeFrame(Build& b)
{
    ObjectRecord& o = b.object;
    if (!MakeControl<CFramePanel>(b, o.m_style, "", 0, false)) return;
    auto& frame = StoredAs<CFramePanel>(b);
    // The second type style goes first here and the first one second; the order is the reverse of
    // their numbering.
    frame.SetEdge(o.m_typeStyle2, o.m_typeStyle1);
    frame.SetBackColor(ColourOr(o.m_color1, COLOR_BTNFACE));
}

void MakeScrollingText(Build& b)
{
    ObjectRecord& o = b.object;
    if (!MakeControl<CScrollingText>(b, o.m_style, o.m_caption)) return;
    auto& text = StoredAs<CScrollingText>(b);
    text.m_backColour = ColourOr(o.m_color1, COLOR_BTNFACE);
    text.Refresh();
    text.m_textColour = ColourOr(o.m_color2, COLOR_BTNTEXT);
    text.Refresh();
    text.m_format = o.m_typeStyle1;
    text.m_transparent = SwitchProperty(o, "Transparency");
    text.m_stretch = SwitchProperty(o, "Stretch Mode");
    std::string image = Property(o, "Image");
    // The flag is set only once the picture has loaded, so a missing or unreadable one leaves the
    // text without a picture.
    if (!NamesNothing(image) && LoadEmbeddedImage(theRunEngine, image, text.m_picture))
        text.m_showPicture = true;
}

// A picture that does not load is skipped; tips are numbered by button, not by item.
void MakeToolbar(Build& b)
{
    ObjectRecord& o = b.object;
    b.object.m_pWindow.reset();
    auto made = std::make_unique<CImageToolBar>();
    made->Create(o.m_style, b.dialogWindow, b.Rect(), static_cast<UINT>(b.controlId));
    CImageToolBar& toolbar = *made;
    if (!Store(b, std::move(made))) return;
    if (o.m_color1 != -1) toolbar.SetBackColor(static_cast<COLORREF>(o.m_color1));
    // The toolbar brings a tip window of its own, which joins the same engine list as those of the
    // tool tip objects.
    if (HWND tips = toolbar.ToolTipWindow()) theRunEngine.ToolTipWindows.push_back(tips);
    // Counts buttons that were really added, while n counts the properties. With a button at 0, a
    // separator at 1 and a button at 2, "Button ToolTip 2" goes to button 1.
    int button = 0;
    for (int n = 0; n < 16; ++n) {
        std::string name = Property(o, Indexed("Button Image ", n));
        // An empty name or "None" ends the list, whereas a name that does not load below only
        // skips its own item.
        if (NamesNothing(name)) break;
        CImageBitmap image;
        if (!LoadEmbeddedImage(theRunEngine, name, image, false)) continue;
        bool separator = Property(o, Indexed("Button Separator ", n)) == "1";
        // A separator is added as an item too, but it takes no tip and no button number; neither
        // does an item that could not be added.
        if (!toolbar.AddItem(&image, RGB(255, 0, 255), separator) || separator) continue;
        toolbar.SetButtonToolTip(button++, Property(o, Indexed("Button ToolTip ", n)));
    }
    if (SwitchProperty(o, "Tool Tip")) toolbar.ActivateToolTips(TRUE);
}

void MakeMdiClient(Build& b)
{
    DWORD style = b.object.m_style;
    // If any of the three tested bits is set, they are all set together with 0x1: a style of 0x4
    // becomes 0x115. A style with none of them is left as it is.
    if (style & (0x4 | 0x10 | 0x100)) style |= 0x1 | 0x4 | 0x10 | 0x100;
    b.object.m_pWindow.reset();
    auto client = std::make_unique<CMdiClientWindow>(b.dialogId, b.object.m_id);
    if (!client->CreateClient(b.object.m_exStyle, style, b.Rect(), b.dialogWindow, b.controlId))
        return;  // no window: the dialog is no MDI frame
    Store(b, std::move(client));
    // Marked only after the client window is in the record, so a failed creation leaves the
    // dialog's flag untouched.
    if (DialogRecord* dialog = theRunEngine.FindDialog(b.dialogId))
        dialog->DialogObject()->m_runFlag = 1;
}

void MakeGrid(Build& b)
{
    b.object.m_pWindow.reset();
    auto grid = std::make_unique<CGridCtrl>();
    grid->Create(b.Rect(), b.dialogWindow, b.controlId, b.object.m_style);
    // Store gives the new window's handle, and SetFont does nothing when that is null.
    SetFont(b, Store(b, std::move(grid)));
}

void MakeThumbnailList(Build& b)
{
    b.object.m_pWindow.reset();
    auto made = std::make_unique<CThumbnailList>();
    // The reference stays good after the move into the record, which passes on the ownership but
    // not the object.
    CThumbnailList& list = *made;
    list.Create(b.object.m_style, b.Rect(), b.dialogWindow, static_cast<UINT>(b.controlId));
    if (!Store(b, std::move(made))) return;
    SetFont(b, list.GetHwnd());
    if (b.object.m_color1 != -1) {
        list.backColour = static_cast<COLORREF>(b.object.m_color1);
        list.Redraw();
    }
    auto on = [&](const char* name) { return std::atoi(Property(b.object, name).c_str()) != 0; };
    list.showCaptions = on("Label");
    list.dragEnabled = on("Drag and Drop");
    list.selectionEnabled = on("Selection");
    list.extendedSelection = on("Ex Selection");
    list.sorted = on("Sort");
    // Connected last, after the colour and the switches, so none of these settings can reach the
    // callback.
    list.SetNotify(ThumbListNotify);
}

// Mouse notifications on, no font; the frames of the embedded "Image" file, and only when they
// load the colours and the automatic start.
void MakeAnimation(Build& b)
{
    b.object.m_pWindow.reset();
    auto window = std::make_unique<CAnimationWnd>();
    CAnimationWnd& animation = *window;
    animation.Create(b.object.m_style, b.Rect(), b.dialogWindow, static_cast<UINT>(b.controlId));
    if (!Store(b, std::move(window))) return;
    animation.EnableMouseEvents(true);
    std::string image = Property(b.object, "Image");
    // When nothing loads, the window stays in place and still reports the mouse, but keeps its own
    // colours and does not play.
    if (NamesNothing(image) || !animation.LoadFromStream(theRunEngine.OpenEmbeddedFile(image))) return;
    if (b.object.m_color1 != -1) animation.backColour = static_cast<COLORREF>(b.object.m_color1);
    int transparent = std::atoi(Property(b.object, "Transparent Color").c_str());
    if (transparent != -1) animation.transparentColour = static_cast<COLORREF>(transparent);
    // Comes last, so that playing starts with the colours already set.
    if (std::atoi(Property(b.object, "Auto Play").c_str()) != 0) animation.PlayForward();
}

// An ActiveX view: a control that cannot be made here leaves the object without a window.
template <typename Host>
void MakeActiveXView(Build& b, bool (Host::*create)(const std::string&, DWORD, const RECT&, HWND, int),
                     bool font)
{
    b.object.m_pWindow.reset();
    auto host = std::make_unique<Host>();
    // On failure the host is destroyed on return, and the record's window stays null from the
    // reset above.
    if (!((*host).*create)(b.object.m_caption, b.object.m_style, b.Rect(), b.dialogWindow, b.controlId))
        return;
    HWND window = Store(b, std::move(host));
    if (font) SetFont(b, window);
}

// Chooses the maker by the object's type. Simple controls are made in the case itself, with the
// style bits their kind needs added to the stored style, so the record's own style is not changed.
void CreateByType(Build& b)
{
    ObjectRecord& o = b.object;
    switch (o.m_type) {
    case TypeSocketClient:
    case TypeSocketServer: MakeSocketWindow(b); break;
    case TypeObjectRef: ResolveObjectRef(b); break;
    case TypeToolTip: MakeToolTip(b); break;
    case TypeAnimation: MakeAnimation(b); break;
    case TypePushButton: MakeControl<CKeyButton>(b, o.m_style, o.m_caption); break;
    case TypeImageButton: MakeImageButton(b); break;
    // BS_CHECKBOX is not the automatic kind, so a click sends a notification but does not change
    // the mark by itself.
    case TypeCheckBox: MakeControl<CButtonControl>(b, o.m_style | BS_CHECKBOX, o.m_caption); break;
    case TypeComboBox:
        AddContent(MakeControl<CComboBoxControl>(b, o.m_style, ""), o, CB_ADDSTRING);
        break;
    case TypeEditBox: MakeControl<CTabEdit>(b, o.m_style, o.m_caption, o.m_exStyle); break;
    case TypeExtension:
        // The static control comes first, so the object already has its window when the extension
        // is loaded.
        MakeControl<CStaticControl>(b, o.m_style, o.m_caption);
        LoadExtension(o, b.dialogId, b.dialogWindow);
        break;
    case TypeGrid: MakeGrid(b); break;
    case TypeGroupBox: MakeControl<CGroupBox>(b, o.m_style | BS_GROUPBOX, o.m_caption); break;
    case TypeListView: MakeListView(b); break;
    case TypeListBox:
        // LBS_NOTIFY makes the list box tell its parent about selections and double clicks,
        // whatever the stored style says.
        AddContent(MakeControl<CListBoxControl>(b, o.m_style | LBS_NOTIFY, "", o.m_exStyle), o,
                   LB_ADDSTRING);
        break;
    case TypeMdiClient: MakeMdiClient(b); break;
    case TypePdfViewer: MakeActiveXView(b, &CPdfHost::CreatePdfHost, false); break;
    case TypeWebBrowser: MakeActiveXView(b, &CWebBrowserHost::CreateBrowserHost, true); break;
    case TypeFlashPlayer: MakeActiveXView(b, &CFlashHost::CreateFlashHost, true); break;
    case TypePicture: MakePicture(b); break;
    case TypeDigitDisplay: MakeDigitDisplay(b); break;
    case TypeProgressBar: MakeProgressBar(b); break;
    case TypeFrame: MakeFrame(b); break;
    case TypeScrollingText: MakeScrollingText(b); break;
    case TypeToolbar: MakeToolbar(b); break;
    case TypeRadioButton: MakeRadioButton(b); break;
    case TypeRichEdit: MakeRichEdit(b); break;
    case TypeScrollBar: MakeScrollBar(b); break;
    // TBS_DOWNISLEFT makes the down key act like left and the up key like right.
    case TypeSlider: MakeControl<CSliderControl>(b, o.m_style | TBS_DOWNISLEFT, "", 0, false); break;
    case TypeTabControl: MakeTabControl(b); break;
    case TypeThumbnailList: MakeThumbnailList(b); break;
    case TypeTreeView: MakeTreeView(b); break;
    case TypeVideo:
        // WS_CLIPCHILDREN keeps the window from painting over child windows placed inside it.
        MakeWindow(b, "ZENTRIXVIDEO", o.m_style | WS_CLIPCHILDREN, o.m_exStyle, false);
        break;
    default: break;  // no window of its own, or made by its actions on first use
    }
}

// These types get WS_EX_TRANSPARENT, with which Windows paints them after the sibling windows
// beneath them, so what lies behind can show through.
bool DrawsTransparent(int type)
{
    return type == TypeDigitDisplay || type == TypeGroupBox || type == TypePicture ||
           type == TypeScrollingText;
}

}  // namespace

void CreateObjectWindow(int dialogId, ObjectRecord* object, CWindow* dialogWindow)
{
    if (!object || !dialogWindow) return;
    DialogRecord* dialog = theRunEngine.FindDialog(dialogId);
    ObjectRecord* self = dialog ? dialog->DialogObject() : nullptr;
    // Both the shared pointer and the font in it must be present; otherwise the null share makes
    // SetFont fall back to the stock font.
    SharedFont font = self && self->m_pFont && *self->m_pFont ? self->m_pFont : nullptr;
    // ControlIdBase is added to the object's id, so a control id leads back to its object by
    // subtraction.
    Build build{dialogId, *object, dialogWindow->GetHwnd(), font, object->m_id + ControlIdBase};
    CreateByType(build);

    HWND window = object->GetHwnd();
    // Ends here for objects that have no window, whether their type needs none or its creation
    // failed.
    if (!window) return;
    DWORD exStyle = object->m_exStyle | (DrawsTransparent(object->m_type) ? WS_EX_TRANSPARENT : 0);
    // Most controls are made with their extended style already; setting it again would cost a
    // frame change for each of them.
    if (static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)) == exStyle) return;
    // Replaces the whole extended style, so a bit that Windows or the control added itself goes
    // unless the record also has it.
    SetWindowLongPtrA(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    // Windows keeps the old frame measurements until SWP_FRAMECHANGED asks for new ones; the other
    // flags leave position, size and order alone, so the zeros are not used.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}
