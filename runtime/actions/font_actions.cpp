#include "runtime/actions/font_actions.h"

#include <windows.h>

#include <memory>
#include <string>

#include "runtime/engine/font_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

constexpr int PointsPerInch = 72;

int ScreenPixelsPerInch()
{
    return GetDeviceCaps(CClientDc(nullptr).Get(), LOGPIXELSY);
}

// The switches of this type toggle on exactly -1 only; any other non-zero value turns on.
bool FontSwitch(int value, bool now)
{
    return value == -1 ? !now : value != 0;
}

// The font's description; false while the object has no font with a handle.
bool ReadLogFont(const ObjectRecord& object, LOGFONTA* font)
{
    if (!object.m_pFont || !*object.m_pFont) return false;
    return GetObjectA(object.m_pFont->Get(), sizeof(LOGFONTA), font) == sizeof(LOGFONTA);
}

// A font from a face and a point size, as Create and LoadFontFile make it; false when none
// could be made (the object then has no font).
bool MakeFromFace(ObjectRecord& object, const std::string& face, int points)
{
    object.m_pFont.reset();
    CFontHandle font = CreateFontEx(face, points, 0, false, false, false, true);
    if (!font) return false;
    object.m_pFont = std::make_shared<CFontHandle>(std::move(font));
    return true;
}

// Replaces the font by one whose description change has altered. The old font leaves the
// object at once; windows that use it keep it through their share. A font that cannot be made
// leaves the object with an empty one, which answers as no font.
template <typename Change>
void ChangeFont(const ActionCall& call, Change change)
{
    call.SetResult("0");
    LOGFONTA font;
    if (!ReadLogFont(call.object, &font)) return;
    change(font);
    call.object.m_pFont = std::make_shared<CFontHandle>(CreateFontIndirectA(&font));
    if (*call.object.m_pFont) call.SetResult("1");
}

void SetFlag(const ActionCall& call, BYTE LOGFONTA::*flag)
{
    int value = call.ReadInt();
    ChangeFont(call, [&](LOGFONTA& font) { font.*flag = FontSwitch(value, font.*flag != 0) ? 1 : 0; });
}

// Answers what the description gives, or failure when there is no font.
template <typename Answer>
void AnswerFont(const ActionCall& call, const char* failure, Answer answer)
{
    call.SetResult(failure);
    LOGFONTA font;
    if (ReadLogFont(call.object, &font)) call.SetResult(answer(font));
}

void AnswerFlag(const ActionCall& call, bool (*test)(const LOGFONTA&))
{
    AnswerFont(call, "0", [&](const LOGFONTA& font) { return test(font) ? "1" : "0"; });
}

struct QualityWord {
    const char* word;
    BYTE quality;
};
constexpr QualityWord QualityWords[] = {
    {"ANTIALIAS", ANTIALIASED_QUALITY},
    {"NONANTIALIAS", NONANTIALIASED_QUALITY},
};

}  // namespace

HFONT FontOfObject(const ActionCall& call, double fontId)
{
    ObjectRecord* font = call.engine.FindObjectByNumber(&call.dialog, fontId);
    if (!font || font->m_type != TypeFont || !font->m_pFont) return nullptr;
    return font->m_pFont->Get();
}

void Font_Create(const ActionCall& call)
{
    std::string face;
    call.Read(face);
    int points = call.ReadInt();
    call.SetResult(MakeFromFace(call.object, face, points) ? "1" : "0");
}

void Font_GetFaceName(const ActionCall& call)
{
    AnswerFont(call, "", [](const LOGFONTA& font) {
        return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    });
}

void Font_GetQuality(const ActionCall& call)
{
    AnswerFont(call, "", [](const LOGFONTA& font) {
        for (const QualityWord& entry : QualityWords)
            if (font.lfQuality == entry.quality) return entry.word;
        return "DEFAULT";
    });
}

void Font_GetSize(const ActionCall& call)
{
    AnswerFont(call, "0", [](const LOGFONTA& font) {
        return IntToText(-MulDiv(font.lfHeight, PointsPerInch, ScreenPixelsPerInch()));
    });
}

void Font_IsBold(const ActionCall& call)
{
    AnswerFlag(call, [](const LOGFONTA& font) { return font.lfWeight == FW_BOLD; });
}

void Font_IsItalic(const ActionCall& call)
{
    AnswerFlag(call, [](const LOGFONTA& font) { return font.lfItalic != 0; });
}

void Font_IsStrikeOut(const ActionCall& call)
{
    AnswerFlag(call, [](const LOGFONTA& font) { return font.lfStrikeOut != 0; });
}

void Font_IsUnderline(const ActionCall& call)
{
    AnswerFlag(call, [](const LOGFONTA& font) { return font.lfUnderline != 0; });
}

void Font_LoadFontFile(const ActionCall& call)
{
    std::string path, face;
    call.Read(path);
    call.Read(face);
    int points = call.ReadInt();
    call.SetResult("0");
    ObjectRecord& object = call.object;
    object.m_pFont.reset();
    if (object.m_texts.empty()) object.m_texts.emplace_back();
    // One private file per object: the one added before goes first.
    if (!object.m_texts[0].empty()) RemoveFontResourceA(object.m_texts[0].c_str());
    AddFontResourceA(path.c_str());  // without it the system picks a near face
    if (!MakeFromFace(object, face, points)) {
        RemoveFontResourceA(path.c_str());
        return;
    }
    object.m_texts[0] = path;
    call.SetResult("1");
}

void Font_SetBold(const ActionCall& call)
{
    int value = call.ReadInt();
    ChangeFont(call, [&](LOGFONTA& font) {
        // Toggling makes normal bold and every other weight normal.
        bool bold = value == -1 ? font.lfWeight == FW_NORMAL : value != 0;
        font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    });
}

void Font_SetItalic(const ActionCall& call)
{
    SetFlag(call, &LOGFONTA::lfItalic);
}

void Font_SetQuality(const ActionCall& call)
{
    std::string word;
    call.Read(word);
    ChangeFont(call, [&](LOGFONTA& font) {
        font.lfQuality = DEFAULT_QUALITY;
        for (const QualityWord& entry : QualityWords)
            if (word == entry.word) font.lfQuality = entry.quality;
    });
}

void Font_SetSize(const ActionCall& call)
{
    int points = call.ReadInt();
    ChangeFont(call, [&](LOGFONTA& font) {
        font.lfHeight = -MulDiv(points, ScreenPixelsPerInch(), PointsPerInch);
    });
}

void Font_SetStrikeOut(const ActionCall& call)
{
    SetFlag(call, &LOGFONTA::lfStrikeOut);
}

void Font_SetUnderline(const ActionCall& call)
{
    SetFlag(call, &LOGFONTA::lfUnderline);
}

void Font_RemoveFontFile(const ActionCall& call)
{
    ObjectRecord& object = call.object;
    if (object.m_texts.empty()) return;
    if (!object.m_texts[0].empty()) RemoveFontResourceA(object.m_texts[0].c_str());
    object.m_texts[0].clear();
}
