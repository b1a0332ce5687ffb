/*
 * Turns action calls into rich edit window messages and hands the replies back as results.
 * Handlers take their parameters off the call in order before they test the window, and without a
 * window they leave the control's work undone. Loads from a file, buffer or embedded item meet in
 * StreamWholeFile, and saves go through StreamRichEditIntoFile. Format changes start from
 * EmptyFormat, mark the wanted fields in the mask and reach the selection through
 * SetSelectionFormat. Text, selection and flags live in the control itself, so they are asked for
 * afresh on each call.
 */
#include "runtime/actions/richedit_actions.h"

#include <windows.h>
#include <richedit.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/file.h"
#include "framework/gdi.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/editbox_actions.h"
#include "runtime/actions/richedit_streams.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/font_utils.h"
#include "runtime/engine/runtime_engine.h"

namespace {

// Character heights in CHARFORMATA are in twips, so 12 points are written as 240.
constexpr int TwipsPerPoint = 20;
constexpr int PointsPerInch = 72;

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageA(window, message, wParam, lParam);
}

// The range starts as 0, 0, so a window that does not fill it in reads as an empty selection.
// EM_EXGETSEL carries full 32-bit positions.
CHARRANGE SelectionOf(HWND window)
{
    CHARRANGE range{0, 0};
    Send(window, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

// An empty selection gives the caret position for both ends; "-1" stands for no window, since 0 is
// a valid position.
void AnswerSelection(const ActionCall& call, bool end)
{
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("-1");
    CHARRANGE range = SelectionOf(window);
    call.SetResultInt(static_cast<int>(end ? range.cpMax : range.cpMin));
}

// The selected text as EM_GETSELTEXT copies it; empty without a window.
std::string SelectedText(HWND window)
{
    CHARRANGE range = SelectionOf(window);
    LONG length = range.cpMax - range.cpMin;
    // This covers both an empty selection and a missing window, whose range stays 0, 0. It also
    // keeps the size calculation below from taking a negative length.
    if (length <= 0) return {};
    // A character may take two bytes in the code page.
    std::vector<char> buffer(static_cast<size_t>(length) * 2 + 2, '\0');
    // The message takes no buffer size, so the buffer must already be large enough: 4 selected
    // characters get 4 * 2 + 2 = 10 bytes, terminator included.
    Send(window, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

// The control tells the structure's version by cbSize, so it must be set before any format
// message. The zero mask means that no attribute is touched until a caller adds its bit.
CHARFORMATA EmptyFormat()
{
    CHARFORMATA format{};
    format.cbSize = sizeof(format);
    return format;
}

// Only attributes whose mask bit is set are changed. A masked effect whose bit in dwEffects is
// clear is switched off, not kept.
bool SetSelectionFormat(HWND window, CHARFORMATA& format)
{
    return Send(window, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)) != 0;
}

void CopyFace(CHARFORMATA& format, const char* face)
{
    // strncpy writes no terminator when the name fills the space, hence the explicit one below.
    // The field holds 32 characters, so a longer name is cut to 31.
    strncpy(format.szFaceName, face, sizeof(format.szFaceName) - 1);
    format.szFaceName[sizeof(format.szFaceName) - 1] = '\0';
}

int ScreenPixelsPerInch()
{
    // A client DC of the null window is the screen's. The temporary lives until GetDeviceCaps has
    // returned.
    return GetDeviceCaps(CClientDc(nullptr).Get(), LOGPIXELSY);
}

// The stream actions' two parameters: a source or target, and the format.
struct StreamRequest {
    std::string where;
    UINT format = SF_TEXT;
};

// The text must be read before the number, because each read takes the next parameter of the call.
StreamRequest ReadStreamRequest(const ActionCall& call)
{
    StreamRequest request;
    call.Read(request.where);
    request.format = RichEditFormat(call.ReadInt());
    return request;
}

// The control shows what the file holds from its start; its position stays where it was.
void StreamWholeFile(HWND window, CStreamFile& file, UINT format)
{
    // Callers have already emptied the control, so an empty file needs no transfer.
    if (file.GetLength() == 0) return;
    // Buffers and embedded items outlive this call, and their position is part of their state. It
    // is put back after the transfer has moved it.
    int64_t position = file.GetPosition();
    file.SeekToBegin();
    StreamFileIntoRichEdit(window, file, format);
    file.Seek(position, CStreamFile::FromBegin);
}

}  // namespace

// FR_MATCHCASE only for exactly "1"; an end of -1 searches to the end of the text.
void RichEdit_FindText(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    int start = call.ReadInt();
    int end = call.ReadInt();
    PooledText matchCase(call.Texts());
    call.Read(*matchCase);
    HWND window = call.object.GetHwnd();
    call.SetResult("-1");
    if (!window) return;
    FINDTEXTEXA find{};
    find.chrg = {start, end};
    find.lpstrText = text->c_str();
    // FR_DOWN makes the search run forward from start; without it, newer rich edit versions search
    // backwards.
    WPARAM flags = FR_DOWN | (*matchCase == "1" ? FR_MATCHCASE : 0);
    // The answer is the position of the first character found, or -1 when there is no match.
    call.SetResultInt(static_cast<int>(Send(window, EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&find))));
}

void RichEdit_LineIndex(const ActionCall& call)
{
    int line = call.ReadInt();
    HWND window = call.object.GetHwnd();
    // A line of -1 asks for the line that holds the caret. The control itself answers -1 for a
    // line past the last one.
    call.SetResultInt(window ? static_cast<int>(Send(window, EM_LINEINDEX, static_cast<WPARAM>(line))) : -1);
}

void RichEdit_GetSelEnd(const ActionCall& call)
{
    AnswerSelection(call, true);
}

// The line's characters without the paragraph end the control keeps after them.
void RichEdit_GetLine(const ActionCall& call)
{
    int line = call.ReadInt();
    if (HWND window = call.object.GetHwnd())
        call.SetResult(LineOfEdit(window, line, LengthOfEditLine(window, line)));
}

void RichEdit_LineFromChar(const ActionCall& call)
{
    int position = call.ReadInt();
    HWND window = call.object.GetHwnd();
    call.SetResultInt(window ? static_cast<int>(Send(window, EM_EXLINEFROMCHAR, 0, position)) : -1);
}

void RichEdit_GetModify(const ActionCall& call)
{
    HWND window = call.object.GetHwnd();
    call.SetResult(window && Send(window, EM_GETMODIFY) ? "1" : "0");
}

// The selection's format becomes the Font object's new font; the old one leaves the object (a
// window that was given it keeps its share). The answer is the selection's text colour.
void RichEdit_GetSelFont(const ActionCall& call)
{
    int id = call.ReadInt();
    call.SetResult("-1");
    HWND window = call.object.GetHwnd();
    ObjectRecord* font = FindObjectOfType(call, id, TypeFont);
    if (!window || !font) return;
    CHARFORMATA format = EmptyFormat();
    // The mask names the attributes wanted from the selection.
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
    Send(window, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    call.SetResultInt(static_cast<int>(format.crTextColor));
    // The height goes from twips to points, for example 240 / 20 = 12. Assigning the new shared
    // handle drops only this object's share of the old font.
    font->m_pFont = std::make_shared<CFontHandle>(
        CreateFontEx(format.szFaceName, format.yHeight / TwipsPerPoint,
                     format.dwEffects & CFE_BOLD ? FW_BOLD : FW_NORMAL, (format.dwEffects & CFE_ITALIC) != 0,
                     (format.dwEffects & CFE_STRIKEOUT) != 0, (format.dwEffects & CFE_UNDERLINE) != 0, true));
}

void RichEdit_GetSelText(const ActionCall& call)
{
    if (HWND window = call.object.GetHwnd()) call.SetResult(SelectedText(window));
}

void RichEdit_GetSelLength(const ActionCall& call)
{
    HWND window = call.object.GetHwnd();
    // Counts the bytes of the copied text, so a character that takes two bytes in the code page
    // counts as two.
    call.SetResultInt(window ? static_cast<int>(SelectedText(window).size()) : 0);
}

void RichEdit_GetSelStart(const ActionCall& call)
{
    AnswerSelection(call, false);
}

void RichEdit_GetTextLength(const ActionCall& call)
{
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("0");
    // Counts characters, not bytes. Without GTL_USECRLF a paragraph end counts as one.
    GETTEXTLENGTHEX request{GTL_PRECISE | GTL_NUMCHARS, CP_ACP};
    call.SetResultInt(static_cast<int>(Send(window, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request))));
}

// The control is emptied first; a file that does not open leaves it empty.
void RichEdit_LoadFile(const ActionCall& call)
{
    StreamRequest request = ReadStreamRequest(call);
    HWND window = call.object.GetHwnd();
    if (!window) return;
    SetWindowTextA(window, "");
    CDiskFile file;
    if (file.Open(request.where, CDiskFile::ModeRead)) StreamWholeFile(window, file, request.format);
}

void RichEdit_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    UINT format = RichEditFormat(call.ReadInt());
    HWND window = call.object.GetHwnd();
    CMemoryFile* buffer = FindBufferFile(call, id);
    // Both checks come before the control is emptied, so an id without a buffer keeps the present
    // text, unlike a file that fails to open.
    if (!window || !buffer) return;
    SetWindowTextA(window, "");
    StreamWholeFile(window, *buffer, format);
}

// The item's memory file stays with the embedded files.
void RichEdit_LoadEmbedded(const ActionCall& call)
{
    StreamRequest request = ReadStreamRequest(call);
    HWND window = call.object.GetHwnd();
    if (!window) return;
    SetWindowTextA(window, "");
    if (CMemoryFile* item = call.engine.OpenEmbeddedFile(request.where))
        StreamWholeFile(window, *item, request.format);
}

void RichEdit_Redo(const ActionCall& call)
{
    if (HWND window = call.object.GetHwnd()) Send(window, EM_REDO);
}

// A file that cannot be created is not written; a write that fails ends the transfer.
void RichEdit_SaveFile(const ActionCall& call)
{
    StreamRequest request = ReadStreamRequest(call);
    HWND window = call.object.GetHwnd();
    // Tested before the file is opened, so a call without a window neither creates nor truncates
    // anything.
    if (!window) return;
    CDiskFile file;
    if (file.Open(request.where, CDiskFile::ModeWrite | CDiskFile::ModeCreate))
        StreamRichEditIntoFile(window, file, request.format);
}

// The buffer is emptied even when the rich edit has no window.
void RichEdit_SaveToBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    UINT format = RichEditFormat(call.ReadInt());
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    if (!buffer) return;
    // The old memory file is destroyed here, so no pointer to it may be kept across this action.
    buffer->m_pMemFile = std::make_unique<CMemoryFile>();
    HWND window = call.object.GetHwnd();
    if (!window) return;
    StreamRichEditIntoFile(window, *buffer->m_pMemFile, format);
    // Writing leaves the position at the end; rewinding lets the next reader start with the first
    // byte.
    buffer->m_pMemFile->SeekToBegin();
}

void RichEdit_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    // The zero wParam makes the control use the given colour; a non-zero one would select the
    // system window colour.
    if (HWND window = call.object.GetHwnd()) Send(window, EM_SETBKGNDCOLOR, 0, colour);
}

void RichEdit_SetLimitText(const ActionCall& call)
{
    int count = call.ReadInt();
    if (HWND window = call.object.GetHwnd()) Send(window, EM_EXLIMITTEXT, 0, count);
}

void RichEdit_SetModify(const ActionCall& call)
{
    int value = call.ReadInt();
    // The present flag goes in with the parameter, as SwitchedOn works out the new state from
    // both.
    if (HWND window = call.object.GetHwnd())
        Send(window, EM_SETMODIFY, SwitchedOn(value, Send(window, EM_GETMODIFY) != 0) ? TRUE : FALSE);
}

void RichEdit_SetReadOnly(const ActionCall& call)
{
    int value = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return;
    // The control keeps its read-only state in the window style, which is where the present value
    // is read.
    bool readOnly = (GetWindowLongPtrA(window, GWL_STYLE) & ES_READONLY) != 0;
    Send(window, EM_SETREADONLY, SwitchedOn(value, readOnly) ? TRUE : FALSE);
}

// No scrolling to the caret.
void RichEdit_SetSel(const ActionCall& call)
{
    int start = call.ReadInt();
    int end = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return;
    // A range of 0 to -1 selects the whole text; equal ends only place the caret.
    CHARRANGE range{start, end};
    Send(window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// A colour below 0 keeps the colour; an id that names no Font object with a font keeps the font.
void RichEdit_SetSelFont(const ActionCall& call)
{
    int colour = call.ReadInt();
    int id = call.ReadInt();
    call.SetResult("0");
    HWND window = call.object.GetHwnd();
    if (!window) return;
    CHARFORMATA format = EmptyFormat();
    if (colour >= 0) {
        format.dwMask |= CFM_COLOR;
        format.crTextColor = static_cast<COLORREF>(colour);
    }
    ObjectRecord* font = FindObjectOfType(call, id, TypeFont);
    if (font && font->m_pFont) {
        LOGFONTA description;
        // A font that cannot be described ends the action with "0" before anything is sent, so the
        // colour is not applied either.
        if (GetObjectA(font->m_pFont->Get(), sizeof(description), &description) != sizeof(description)) return;
        // A negative lfHeight is a character height in pixels, and the negative factor makes the
        // points positive: -16 at 96 pixels per inch gives 1152 / 96 = 12 points, then 240 twips.
        int points = description.lfHeight * -PointsPerInch / ScreenPixelsPerInch();
        // All four effects are masked, so a plain font also clears bold, italic, underline and
        // strikeout from the selection.
        format.dwMask |= CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
        format.yHeight = points * TwipsPerPoint;
        // Only a weight of exactly 700 counts as bold, the same value RichEdit_GetSelFont gives a
        // bold font.
        if (description.lfWeight == FW_BOLD) format.dwEffects |= CFE_BOLD;
        if (description.lfItalic) format.dwEffects |= CFE_ITALIC;
        if (description.lfUnderline) format.dwEffects |= CFE_UNDERLINE;
        if (description.lfStrikeOut) format.dwEffects |= CFE_STRIKEOUT;
        CopyFace(format, description.lfFaceName);
    }
    if (SetSelectionFormat(window, format)) call.SetResult("1");
}

// Bold, italic and underline are always written: each is on for exactly "1". A colour of "-1",
// an empty face and a size of "-1" keep what the selection has.
void RichEdit_SetCharFormat(const ActionCall& call)
{
    PooledText colour(call.Texts()), face(call.Texts()), size(call.Texts());
    PooledText bold(call.Texts()), italic(call.Texts()), underline(call.Texts());
    // The order of this list is the order of the call's parameters.
    for (PooledText* value : {&colour, &face, &size, &bold, &italic, &underline}) call.Read(**value);
    HWND window = call.object.GetHwnd();
    call.SetResult("0");
    if (!window) return;
    CHARFORMATA format = EmptyFormat();
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    if (*colour != "-1") {
        format.dwMask |= CFM_COLOR;
        format.crTextColor = static_cast<COLORREF>(std::atoi(colour->c_str()));
    }
    if (!face->empty()) {
        format.dwMask |= CFM_FACE;
        CopyFace(format, face->c_str());
    }
    // For "-1" the height below still becomes -20, but the control ignores it because the size bit
    // is not set.
    if (*size != "-1") format.dwMask |= CFM_SIZE;
    // The control takes the height in twips.
    format.yHeight = std::atoi(size->c_str()) * TwipsPerPoint;
    if (*bold == "1") format.dwEffects |= CFE_BOLD;
    if (*italic == "1") format.dwEffects |= CFE_ITALIC;
    if (*underline == "1") format.dwEffects |= CFE_UNDERLINE;
    if (SetSelectionFormat(window, format)) call.SetResult("1");
}
