#include "runtime/actions/editbox_actions.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/file.h"
#include "framework/window.h"
#include "runtime/actions/data_sources.h"

namespace {

int Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(SendMessageA(window, message, wParam, lParam));
}

void SendCommand(const ActionCall& call, UINT message)
{
    if (HWND window = call.object.GetHwnd()) Send(window, message);
}

void Answer(const ActionCall& call, UINT message, int withoutWindow)
{
    HWND window = call.object.GetHwnd();
    call.SetResultInt(window ? Send(window, message) : withoutWindow);
}

// EM_GETSEL gives the start through wParam and the end through lParam.
void AnswerSelection(const ActionCall& call, bool end)
{
    HWND window = call.object.GetHwnd();
    if (!window) return call.SetResult("-1");
    DWORD start = 0, stop = 0;
    SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&stop));
    call.SetResultInt(static_cast<int>(end ? stop : start));
}

// The window text ends at the first zero byte of what was read.
void ShowText(HWND window, const std::string& bytes)
{
    SetWindowTextA(window, bytes.c_str());
}

}  // namespace

std::string LineOfEdit(HWND window, int line, int max)
{
    if (max <= 0) return {};
    // The control reads the buffer's size from its first word and copies without a terminator.
    std::vector<char> buffer(static_cast<size_t>(max) + 2, '\0');
    WORD limit = static_cast<WORD>(std::min(max, 0xFFFF));
    std::memcpy(buffer.data(), &limit, sizeof limit);
    int copied = Send(window, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data()));
    copied = std::clamp(copied, 0, max);
    return std::string(buffer.data(), static_cast<size_t>(copied));
}

int LengthOfEditLine(HWND window, int line)
{
    int first = Send(window, EM_LINEINDEX, static_cast<WPARAM>(line));
    return Send(window, EM_LINELENGTH, static_cast<WPARAM>(first));
}

void EditBox_Clear(const ActionCall& call)
{
    SendCommand(call, WM_CLEAR);
}

void EditBox_Copy(const ActionCall& call)
{
    SendCommand(call, WM_COPY);
}

void EditBox_Cut(const ActionCall& call)
{
    SendCommand(call, WM_CUT);
}

void EditBox_GetSelEnd(const ActionCall& call)
{
    AnswerSelection(call, true);
}

void EditBox_GetFirstVisibleLine(const ActionCall& call)
{
    Answer(call, EM_GETFIRSTVISIBLELINE, -1);
}

void EditBox_GetLimitText(const ActionCall& call)
{
    Answer(call, EM_GETLIMITTEXT, -1);
}

void EditBox_GetLine(const ActionCall& call)
{
    int line = call.ReadInt();
    if (HWND window = call.object.GetHwnd())
        call.SetResult(LineOfEdit(window, line, LengthOfEditLine(window, line) + 1));
}

void EditBox_GetLineCount(const ActionCall& call)
{
    Answer(call, EM_GETLINECOUNT, -1);
}

void EditBox_GetLineLength(const ActionCall& call)
{
    int line = call.ReadInt();
    HWND window = call.object.GetHwnd();
    call.SetResultInt(window ? LengthOfEditLine(window, line) : 0);
}

void EditBox_GetSelStart(const ActionCall& call)
{
    AnswerSelection(call, false);
}

void EditBox_ScrollLines(const ActionCall& call)
{
    int lines = call.ReadInt();
    if (HWND window = call.object.GetHwnd()) Send(window, EM_LINESCROLL, 0, lines);
}

// A file that cannot be read, or an empty one, empties the edit box. The file is opened for the
// box alone: one that another program holds open is not read.
void EditBox_LoadFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    HWND window = call.object.GetHwnd();
    if (!window) return;
    std::string bytes;
    ReadWholeDiskFile(path, bytes, CDiskFile::ShareExclusive);
    ShowText(window, bytes);
}

// The buffer's position stays where it was.
void EditBox_LoadFromBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    HWND window = call.object.GetHwnd();
    std::string bytes;
    if (window && ReadWholeBuffer(call, id, bytes)) ShowText(window, bytes);
}

void EditBox_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    HWND window = call.object.GetHwnd();
    std::string bytes;
    if (window && ReadWholeEmbedded(call, name, bytes)) ShowText(window, bytes);
}

void EditBox_Paste(const ActionCall& call)
{
    SendCommand(call, WM_PASTE);
}

// The replacement cannot be undone.
void EditBox_ReplaceSel(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    if (HWND window = call.object.GetHwnd()) Send(window, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text->c_str()));
}

// The window text as it stands: no terminating zero, no line end added.
void EditBox_SaveFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    HWND window = call.object.GetHwnd();
    if (!window) return;
    CDiskFile file;
    if (!file.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate)) return;
    std::string text = GetWindowTextString(window);
    file.Write(text.data(), text.size());
}

// The buffer is emptied even when the edit box has no window.
void EditBox_SaveToBuffer(const ActionCall& call)
{
    int id = call.ReadInt();
    ObjectRecord* buffer = FindObjectOfType(call, id, TypeDataBuffer);
    if (!buffer) return;
    buffer->m_pMemFile = std::make_unique<CMemoryFile>();
    HWND window = call.object.GetHwnd();
    if (!window) return;
    std::string text = GetWindowTextString(window);
    buffer->m_pMemFile->Write(text.data(), text.size());
    buffer->m_pMemFile->SeekToBegin();
}

// 0 is the system's largest limit.
void EditBox_SetLimitText(const ActionCall& call)
{
    int count = call.ReadInt();
    if (HWND window = call.object.GetHwnd()) Send(window, EM_LIMITTEXT, static_cast<WPARAM>(count));
}

void EditBox_SetSel(const ActionCall& call)
{
    int start = call.ReadInt();
    int end = call.ReadInt();
    HWND window = call.object.GetHwnd();
    if (!window) return;
    Send(window, EM_SETSEL, static_cast<WPARAM>(start), end);
    Send(window, EM_SCROLLCARET);
}

void EditBox_Undo(const ActionCall& call)
{
    SendCommand(call, EM_UNDO);
}
