/*
 * Lays out dialog templates as an array of WORDs and runs the dialogs created from them or from
 * resources. The builder writes the dialog header first, then appends controls and counts them up
 * in that header. CDialogBox keeps a copy of the finished array, or a resource number, and both
 * kinds of dialog are created through CreateWindowFor. A modal dialog then runs its own message
 * loop until EndDialog sets ended_, while a modeless one relies on the caller's loop to pass
 * messages to PreTranslateMessage.
 */
#include "framework/dialog.h"

#include "framework/app.h"
#include "framework/text.h"

namespace {

struct ShortClassName {
    const char* name;
    WORD atom;
};
// The template format lets a control name these six system classes by a number in place of a text;
// AddControl marks the number with a preceding 0xFFFF.
const ShortClassName shortClassNames[] = {
    {"BUTTON", 0x0080}, {"EDIT", 0x0081},      {"STATIC", 0x0082},
    {"LISTBOX", 0x0083}, {"SCROLLBAR", 0x0084}, {"COMBOBOX", 0x0085},
};

// DoModal's loop runs in place of the application's, so messages go through the application's own
// hook here, or straight through the windows when there is no application object.
bool PreTranslate(MSG& message)
{
    CApplication* app = CApplication::Current();
    return app ? app->PreTranslateMessage(message) : PreTranslateThroughWindows(message);
}

}  // namespace

// The order of the words is fixed by the system's DLGTEMPLATE: style in words 0 and 1, extended
// style in 2 and 3, control count in 4, position and size in 5 to 8, then menu, class and caption.
CDialogTemplateBuilder::CDialogTemplateBuilder(const std::string& caption, DWORD style, int x,
                                               int y, int width, int height,
                                               const std::string& fontFace, int pointSize,
                                               DWORD exStyle)
{
    if (!fontFace.empty()) style |= DS_SETFONT;
    AddDword(style);
    AddDword(exStyle);
    words_.push_back(0);  // control count, counted up by AddControl
    for (int value : {x, y, width, height}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    AddText(caption);
    // Tests the flag and not the face: the system reads a point size and a face name whenever
    // DS_SETFONT is set, so both must be there even if the caller set the flag with an empty face.
    if (style & DS_SETFONT) {
        words_.push_back(static_cast<WORD>(pointSize));
        AddText(fontFace);
    }
}

CDialogTemplateBuilder& CDialogTemplateBuilder::AddControl(const std::string& className,
                                                           const std::string& text, int id,
                                                           DWORD style, int x, int y, int width,
                                                           int height, DWORD exStyle)
{
    if (words_.size() % 2) words_.push_back(0);  // each control starts on a DWORD boundary
    AddDword(style | WS_CHILD);
    AddDword(exStyle);
    // The fields are 16 bits wide, so an id of -1 is stored as 0xFFFF.
    for (int value : {x, y, width, height, id}) words_.push_back(static_cast<WORD>(value));
    WORD atom = 0;
    for (const auto& known : shortClassNames)
        if (EqualNoCase(className, known.name)) atom = known.atom;
    if (atom) {
        words_.push_back(0xFFFF);
        words_.push_back(atom);
    } else {
        AddText(className);
    }
    AddText(text);
    words_.push_back(0);  // no creation data
    // Word 4 is the control count, behind the two DWORDs of the styles.
    ++words_[4];
    return *this;
}

void CDialogTemplateBuilder::AddText(const std::string& text)
{
    int size = static_cast<int>(text.size());
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    size_t start = words_.size();
    // The conversion gets an explicit length and so writes no terminator; the extra zeroed word is
    // it. "OK" takes three words, an empty text one.
    words_.resize(start + static_cast<size_t>(length) + 1, 0);
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), size,
                            reinterpret_cast<wchar_t*>(words_.data() + start), length);
}

void CDialogTemplateBuilder::AddDword(DWORD value)
{
    // Low word first, as a DWORD lies in memory: 0x50010000 becomes 0x0000, 0x5001.
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
}

CDialogBox::CDialogBox(int templateId, HINSTANCE module)
    : module_(module ? module : ModuleInstance()), templateId_(templateId)
{
}

CDialogBox::CDialogBox(const CDialogTemplateBuilder& layout)
    : module_(ModuleInstance()), layout_(layout.Words())
{
}

bool CDialogBox::CreateWindowFor(HWND owner)
{
    // Reset before the creation, since OnInitDialog runs during it and may already call EndDialog.
    // The -1 stays as the result when the creation fails.
    ended_ = false;
    result_ = -1;
    return BindFirstWindowOf([&] {
        auto* layout = reinterpret_cast<const DLGTEMPLATE*>(layout_.data());
        if (!layout_.empty())
            CreateDialogIndirectParamA(module_, layout, owner, IgnoreMessages, 0);
        else
            CreateDialogParamA(module_, MAKEINTRESOURCEA(templateId_), owner, IgnoreMessages, 0);
    });
}

bool CDialogBox::CreateModeless(HWND owner)
{
    if (GetHwnd()) return false;
    modal_ = false;
    return CreateWindowFor(owner);
}

INT_PTR CDialogBox::DoModal(HWND owner)
{
    if (GetHwnd()) return -1;
    // The system makes the top-level window the owner; that is the one to disable.
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    // An owner that was already disabled, for example by another modal dialog, is left alone and
    // stays disabled afterwards.
    bool reenable = top && IsWindowEnabled(top);
    if (reenable) EnableWindow(top, FALSE);
    // Must be set before the creation: an EndDialog from OnInitDialog would otherwise take the
    // modeless path and destroy the window while it is being created.
    modal_ = true;
    if (CreateWindowFor(top)) {
        if (!ended_) ShowWindow(GetHwnd(), SW_SHOW);
        MSG message;
        while (!ended_) {
            BOOL got = GetMessageA(&message, nullptr, 0, 0);
            // GetMessageA has taken WM_QUIT from the queue, so it is posted again with its exit
            // code; DoModal then returns -1, as EndDialog was not called.
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside
                break;
            }
            if (got == -1) break;
            if (!PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
    }
    // The owner is enabled before the dialog goes, so that it gets the activation back.
    if (reenable) EnableWindow(top, TRUE);
    if (GetHwnd()) DestroyWindow(GetHwnd());
    modal_ = false;
    return result_;
}

// For a modal dialog this only records the result; the window lives until DoModal leaves its loop,
// so a handler can still read the controls after the call.
void CDialogBox::EndDialog(INT_PTR result)
{
    result_ = result;
    ended_ = true;
    if (!modal_) {
        Destroy();
        return;
    }
    PostMessageA(GetHwnd(), WM_NULL, 0, 0);  // wakes the loop when called from outside a message
}

bool CDialogBox::PreTranslateMessage(MSG& message)
{
    // IsDialogMessageA dispatches what it processes itself, so after true the loop must not
    // translate or dispatch the message again.
    return GetHwnd() && IsDialogMessageA(GetHwnd(), &message);
}

bool CDialogBox::OnCommand(int id, int code, HWND)
{
    if (code != BN_CLICKED && code != 1) return false;  // a click, or an accelerator
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

LRESULT CDialogBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog() ? TRUE : FALSE;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam))) return 0;
        break;
    }
    return CWindow::WindowProc(message, wParam, lParam);
}
