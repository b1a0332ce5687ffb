/*
 * Makes GDI fonts from a face name and a few attributes, gives them to control windows, and reads
 * choices back from the common font dialog and the list of installed families. Both public
 * creation functions end in MakeFont, which takes a height in font units, so a point size first
 * goes through PointsToHeight with the resolution of the target device. A font given to a window
 * is shared between the caller and the object record.
 */
#include "runtime/engine/font_utils.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "framework/common_dialogs.h"
#include "runtime/engine/folder_utils.h"

namespace {

constexpr int PointsPerInch = 72;

// A negative height asks GDI for the height of the characters without internal leading, which is
// what a point size measures. MulDiv rounds to the nearest unit: 12 points at 96 dots per inch
// give -16.
int PointsToHeight(HDC dc, int points)
{
    return -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), PointsPerInch);
}

CFontHandle MakeFont(const std::string& face, int height, int weight, bool italic,
                     bool strikeOut, bool underline)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // The face field holds 31 bytes and its NUL; a longer name is cut, never overrun.
    std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CFontHandle(CreateFontIndirectA(&font));
}

int CALLBACK AddFontFaceProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list)
{
    std::string face(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    // Returning 0 ends the enumeration, so a nameless entry stops it; 1 asks for the next font.
    if (face.empty()) return 0;
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(std::move(face));
    return 1;
}

}  // namespace

CFontHandle CreateFontEx(const std::string& face, int size, int weight, bool italic,
                         bool strikeOut, bool underline, bool sizeInPoints)
{
    int height = size;
    if (sizeInPoints) height = PointsToHeight(CClientDc(nullptr).Get(), size);
    return MakeFont(face, height, weight, italic, strikeOut, underline);
}

void GiveFontToWindow(ObjectRecord& object, const SharedFont& font)
{
    HWND window = object.GetHwnd();
    if (!window) return;
    HFONT handle = font ? font->Get() : nullptr;
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
    // Stored after the message: the share dropped here may be the last one on the font the window
    // was using until now.
    object.m_pWindowFont = font;
}

CFontHandle CreateFontForDC(HDC dc, const std::string& face, int points)
{
    return MakeFont(face, PointsToHeight(dc, points), FW_NORMAL, false, false, false);
}

bool ChooseFontDialog(HWND parent, ChosenFont& chosen)
{
    LOGFONTA font = {};
    int pointSizeTenths = 0;
    // The effects are offered because the choice carries strike-out and underline; a Font object
    // has no colour, so none is offered.
    if (!ChooseFontFor(parent, CF_SCREENFONTS | CF_EFFECTS, font, pointSizeTenths, false)) return false;
    std::string face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    if (face.empty()) return false;
    chosen.face = face;
    chosen.pointSizeTenths = pointSizeTenths;
    chosen.bold = font.lfWeight == FW_BOLD;
    chosen.italic = font.lfItalic != 0;
    chosen.strikeOut = font.lfStrikeOut != 0;
    chosen.underline = font.lfUnderline != 0;
    return true;
}

void EnumerateFontFamilies(std::vector<std::string>& list)
{
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;  // every character set; a family comes once per set
    EnumFontFamiliesExA(CClientDc(nullptr).Get(), &wanted, AddFontFaceProc,
                        reinterpret_cast<LPARAM>(&list), 0);
    // std::unique drops only neighbours, so equal names have to be brought together by the sort
    // first.
    SortStringsNoCase(list);
    list.erase(std::unique(list.begin(), list.end()), list.end());
}
