/*
 * Wraps the messages of the standard and common controls so that callers pass and receive
 * std::string and plain values. Creation first makes sure the window class exists, through
 * InitCommonControlClasses or LoadRichEditLibrary, and then goes to CWindow::Create. Texts are
 * read in two ways: ItemTextOf asks for the length first, and TextOfUnknownLength repeats the
 * question with larger buffers. Rich edit contents pass through a pair of stream callbacks whose
 * cookie points at the caller's local data. The strings and structures handed over live only for
 * the length of the SendMessageA call.
 */
#include "framework/controls.h"

#include "framework/gdi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Asks the control for a text into a buffer that grows until the text fits (controls that do
// not tell a text's length first).
template <typename Ask>
std::string TextOfUnknownLength(Ask ask)
{
    // A text is accepted only when a byte is left over beyond its terminator: length 254 fits in
    // 256, while 255 may be a cut-off text and is asked for again with 1024. At 16777216 bytes the
    // loop ends with whatever was copied. ask must report the characters copied without the
    // terminator, and must bear being called several times.
    for (size_t size = 256;; size *= 4) {
        std::vector<char> buffer(size, '\0');
        size_t length = ask(buffer.data(), static_cast<int>(size));
        if (length + 1 < size || size >= (1u << 24))
            return std::string(buffer.data(), std::min(length, size));
    }
}


// The read cursor behind the ReadStream cookie. It only borrows the string, which must stay alive
// and unchanged until EM_STREAMIN returns.
struct StreamSource {
    const std::string* data;
    size_t position;
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given)
{
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    // position never passes the size, so the subtraction cannot wrap. With 10000 bytes and
    // requests of 4096, the calls give 4096, 4096 and 1808, and then 0, which tells the control
    // that the data has ended.
    size_t count = std::min(static_cast<size_t>(wanted), source->data->size() - source->position);
    memcpy(buffer, source->data->data() + source->position, count);
    source->position += count;
    *given = static_cast<LONG>(count);
    return 0;
}

DWORD CALLBACK WriteStream(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* taken)
{
    // Appending by count keeps zero bytes and joins the chunks in the order the control delivers
    // them.
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                   static_cast<size_t>(count));
    *taken = count;
    return 0;
}

}  // namespace

std::string ItemTextOf(HWND control, UINT lengthMessage, UINT textMessage, int index)
{
    LRESULT length = SendMessageA(control, lengthMessage, static_cast<WPARAM>(index), 0);
    // The list and combo boxes answer a bad index with -1, which must be caught before it is
    // turned into a buffer size.
    if (length < 0) return std::string();
    // The extra byte is for the terminator the control writes; the resize below cuts it off again,
    // or empties the text when the copy fails.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    LRESULT copied = SendMessageA(control, textMessage, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void InitCommonControlClasses()
{
    // The static initialiser runs once per process, on the first call from any thread; a failed
    // registration is not tried again.
    static const bool done = [] {
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_TAB_CLASSES |
                                                          ICC_BAR_CLASSES | ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)done;
}

bool CControl::Create(const std::string& text, DWORD style, const RECT& rect, HWND parent, int id,
                      DWORD exStyle)
{
    InitCommonControlClasses();
    return CWindow::Create(exStyle, className_, text, style | WS_CHILD, rect, parent,
                           static_cast<UINT_PTR>(id));
}

// A line number past the end copies nothing, so it reads the same as an empty line.
std::string CEditControl::GetLine(int line) const
{
    return TextOfUnknownLength([&](char* buffer, int size) {
        // EM_GETLINE takes the buffer's size in its first word and copies without a terminator.
        *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(std::min(size - 1, 0xFFFF));
        LRESULT copied = SendMessageA(GetHwnd(), EM_GETLINE, static_cast<WPARAM>(line),
                                      reinterpret_cast<LPARAM>(buffer));
        return copied > 0 ? static_cast<size_t>(copied) : 0;
    });
}

std::string CListBoxControl::GetString(int index) const
{
    return ItemTextOf(GetHwnd(), LB_GETTEXTLEN, LB_GETTEXT, index);
}

std::string CComboBoxControl::GetString(int index) const
{
    return ItemTextOf(GetHwnd(), CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

int CListViewControl::InsertColumn(int index, const std::string& heading, int width, int format)
{
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<char*>(heading.c_str());
    // Ties the column to the subitem of the same number, the one SetItemText and GetItemText
    // address; 0 is the item's own label.
    column.iSubItem = index;
    return static_cast<int>(SendMessageA(GetHwnd(), LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(&column)));
}

int CListViewControl::InsertItem(int index, const std::string& text, int image)
{
    LVITEMA item{};
    // A negative image leaves LVIF_IMAGE out of the mask, so the control ignores the iImage value
    // set below.
    item.mask = LVIF_TEXT | (image >= 0 ? LVIF_IMAGE : 0);
    item.iItem = index;
    item.pszText = const_cast<char*>(text.c_str());
    item.iImage = image;
    return static_cast<int>(
        SendMessageA(GetHwnd(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool CListViewControl::SetItemText(int item, int subItem, const std::string& text)
{
    LVITEMA change{};
    change.iSubItem = subItem;
    change.pszText = const_cast<char*>(text.c_str());
    return SendMessageA(GetHwnd(), LVM_SETITEMTEXTA, static_cast<WPARAM>(item),
                        reinterpret_cast<LPARAM>(&change)) != FALSE;
}

std::string CListViewControl::GetItemText(int item, int subItem) const
{
    return TextOfUnknownLength([&](char* buffer, int size) {
        LVITEMA query{};
        query.iSubItem = subItem;
        query.pszText = buffer;
        query.cchTextMax = size;
        LRESULT copied = SendMessageA(GetHwnd(), LVM_GETITEMTEXTA, static_cast<WPARAM>(item),
                                      reinterpret_cast<LPARAM>(&query));
        // This message returns the number of characters copied, so no strlen is needed here,
        // unlike in the tree and tab versions.
        return copied > 0 ? static_cast<size_t>(copied) : 0;
    });
}

HTREEITEM CTreeViewControl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM after,
                                       int image, int selectedImage, LPARAM data)
{
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // Without an image neither index is marked valid. With one, a negative selectedImage falls
    // back to it: image 3 and selectedImage -1 show 3 in both states, so the picture does not
    // change on selection.
    if (image >= 0) {
        insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        insert.item.iImage = image;
        insert.item.iSelectedImage = selectedImage >= 0 ? selectedImage : image;
    }
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(
        SendMessageA(GetHwnd(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

std::string CTreeViewControl::GetItemText(HTREEITEM item) const
{
    return TextOfUnknownLength([&](char* buffer, int size) {
        TVITEMA query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = buffer;
        query.cchTextMax = size;
        buffer[0] = '\0';
        if (!SendMessageA(GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query)))
            return size_t{0};
        // The message answers only success or failure, so the length is measured. A cut-off text
        // measures size - 1, which makes TextOfUnknownLength try a larger buffer.
        return strlen(buffer);
    });
}

LPARAM CTreeViewControl::GetItemData(HTREEITEM item) const
{
    TVITEMA query{};
    query.mask = TVIF_PARAM;
    query.hItem = item;
    // A failed query gives 0, which a caller cannot tell from an item whose stored data is 0.
    if (!SendMessageA(GetHwnd(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query))) return 0;
    return query.lParam;
}

int CTabControl::InsertTab(int index, const std::string& text, int image)
{
    TCITEMA tab{};
    tab.mask = TCIF_TEXT | (image >= 0 ? TCIF_IMAGE : 0);
    tab.pszText = const_cast<char*>(text.c_str());
    tab.iImage = image;
    return static_cast<int>(SendMessageA(GetHwnd(), TCM_INSERTITEMA, static_cast<WPARAM>(index),
                                         reinterpret_cast<LPARAM>(&tab)));
}

std::string CTabControl::GetTabText(int index) const
{
    return TextOfUnknownLength([&](char* buffer, int size) {
        TCITEMA query{};
        query.mask = TCIF_TEXT;
        query.pszText = buffer;
        query.cchTextMax = size;
        buffer[0] = '\0';
        if (!SendMessageA(GetHwnd(), TCM_GETITEMA, static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(&query)))
            return size_t{0};
        return strlen(buffer);
    });
}

bool CToolTipControl::Create(HWND owner, DWORD style)
{
    InitCommonControlClasses();
    // A tip is a popup with an owner, not a child, so this goes straight to CWindow::Create;
    // CControl::Create would add WS_CHILD.
    return CWindow::Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, ClassName(), "",
                           WS_POPUP | TTS_ALWAYSTIP | style, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, owner, 0);
}

TTTOOLINFOA CToolTipControl::ToolOf(HWND tool, const char* text)
{
    TTTOOLINFOA info{};
    info.cbSize = TTTOOLINFOA_V2_SIZE;  // accepted by every version of the control
    // uId is read as a window handle, and the tool is identified by hwnd and uId together. Adding,
    // updating and removing must therefore build the same pair, so the tool has to keep its parent
    // in between. TTF_SUBCLASS is not set, so the tip sees the tool's mouse messages only through
    // RelayEvent.
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<char*>(text);
    return info;
}

bool CToolTipControl::AddTool(HWND tool, const std::string& text)
{
    TTTOOLINFOA info = ToolOf(tool, text.c_str());
    return SendMessageA(GetHwnd(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != FALSE;
}

void CToolTipControl::RemoveTool(HWND tool)
{
    TTTOOLINFOA info = ToolOf(tool, nullptr);
    SendMessageA(GetHwnd(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipControl::UpdateTipText(HWND tool, const std::string& text)
{
    TTTOOLINFOA info = ToolOf(tool, text.c_str());
    SendMessageA(GetHwnd(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

std::string CToolTipControl::GetText(HWND tool, int maxLength) const
{
    // Some versions of the control copy up to a size of their own whatever the caller says:
    // the buffer leaves room for the largest.
    std::vector<char> buffer(static_cast<size_t>(std::max(maxLength, 0)) + INFOTIPSIZE + 1, '\0');
    TTTOOLINFOA info = ToolOf(tool, buffer.data());
    SendMessageA(GetHwnd(), TTM_GETTEXTA, static_cast<WPARAM>(maxLength + 1), reinterpret_cast<LPARAM>(&info));
    // The result is limited to maxLength even if the control copied more: with 80, the buffer has
    // room for INFOTIPSIZE more characters, but at most 80 are returned. A negative maxLength
    // gives an empty string.
    return std::string(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(std::max(maxLength, 0))));
}

void CToolTipControl::RelayEvent(MSG& message) const
{
    SendMessageA(GetHwnd(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

bool LoadRichEditLibrary(bool version1)
{
    // Each library is loaded once and never freed, because its window class must outlive the
    // controls made from it. This one is loaded even when version 1 is asked for, and a failed
    // load is remembered.
    static const HMODULE version2Library = LoadLibraryA("riched20.dll");
    if (!version1) return version2Library != nullptr;
    static const HMODULE version1Library = LoadLibraryA("riched32.dll");
    return version1Library != nullptr;
}

bool CRichEditControl::Create(const std::string& text, DWORD style, const RECT& rect, HWND parent,
                              int id, DWORD exStyle)
{
    // Loading comes first because the library registers the window class; without it no window is
    // attempted.
    return LoadRichEditLibrary() && CControl::Create(text, style, rect, parent, id, exStyle);
}

bool StreamInRichEdit(HWND richEdit, const std::string& data, UINT format)
{
    StreamSource source{&data, 0};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = ReadStream;
    // SendMessageA returns only after the last callback, so source can live on the stack.
    // ReadStream reports no errors itself, so a nonzero dwError comes from the control.
    SendMessageA(richEdit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0;
}

std::string StreamOutRichEdit(HWND richEdit, UINT format)
{
    std::string data;
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&data);
    stream.pfnCallback = WriteStream;
    SendMessageA(richEdit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
    return data;
}

bool CImageListHandle::Create(int width, int height, UINT flags, int initial, int grow)
{
    InitCommonControlClasses();
    Reset(ImageList_Create(width, height, flags, initial, grow));
    return list_ != nullptr;
}

bool CImageListHandle::AddBitmap(UINT resourceId)
{
    CBitmapHandle bitmap(LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(resourceId)));
    // ImageList_Add copies the picture, so the list does not need the bitmap afterwards. It
    // returns the index of the first new image, where 0 is a success, and -1 on failure.
    return bitmap && ImageList_Add(list_, bitmap.Get(), nullptr) >= 0;
}

// Takes over ownership of list and destroys the one held before; null just frees the old one.
void CImageListHandle::Reset(HIMAGELIST list)
{
    if (list_) ImageList_Destroy(list_);
    list_ = list;
}
