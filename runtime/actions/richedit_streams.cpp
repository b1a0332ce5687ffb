/*
 * Connects the rich edit control's stream messages to a CStreamFile: the control calls back for
 * each block while SendMessageA runs, so the file need only live until the transfer returns.
 */
#include "runtime/actions/richedit_streams.h"

#include <richedit.h>

#include "framework/file.h"

UINT RichEditFormat(int format)
{
    return format != 0 ? SF_RTF : SF_TEXT;
}

DWORD CALLBACK RichEditStreamIn(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* read)
{
    auto* file = reinterpret_cast<CStreamFile*>(cookie);
    *read = count > 0 ? static_cast<LONG>(file->Read(buffer, static_cast<size_t>(count))) : 0;
    // Success with a count of 0 tells the control that the input has ended.
    return 0;
}

DWORD CALLBACK RichEditStreamOut(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written)
{
    auto* file = reinterpret_cast<CStreamFile*>(cookie);
    if (count > 0 && !file->Write(buffer, static_cast<size_t>(count))) {
        *written = 0;
        // The control stores this non-zero value in dwError, from which StreamRichEditIntoFile
        // learns of the failure.
        return 1;
    }
    *written = count;
    return 0;
}

void StreamFileIntoRichEdit(HWND richEdit, CStreamFile& file, UINT format)
{
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&file);
    stream.pfnCallback = RichEditStreamIn;
    SendMessageA(richEdit, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

bool StreamRichEditIntoFile(HWND richEdit, CStreamFile& file, UINT format)
{
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&file);
    stream.pfnCallback = RichEditStreamOut;
    SendMessageA(richEdit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0;
}
