/*
 * Moves the shell's settings between the registry and plain structures, with every value stored as
 * text. Reading turns missing or unusable numbers into defaults, so callers get values ready for
 * use, while unset colours stay empty. The name tables are shared by reading and writing, so an
 * index means the same setting both ways. The recent-file list and the file association are
 * handled by separate calls.
 */
#include "authoring/shell/shell_settings.h"

#include <cstdlib>

#include "authoring/shell/color_text.h"
#include "runtime/engine/registry_utils.h"

namespace {

constexpr const char* DialogRectNames[3][4] = {
    {"Dlg1Pos_x", "Dlg1Pos_y", "Dlg1Pos_x2", "Dlg1Pos_y2"},
    {"Dlg2Pos_x", "Dlg2Pos_y", "Dlg2Pos_x2", "Dlg2Pos_y2"},
    {"Dlg3Pos_x", "Dlg3Pos_y", "Dlg3Pos_x2", "Dlg3Pos_y2"},
};
// The order is that of ShellSettings::editorColors, with EE_Bk1_Color fourth, after EE_Bk3_Color.
// Reordering the names would load stored colours into other entries.
constexpr const char* EditorColorNames[7] = {
    "EE_Bk_Color", "EE_Bk2_Color", "EE_Bk3_Color", "EE_Bk1_Color",
    "EE_Text_Color", "EE_Func_Color", "EE_Special_Color",
};
constexpr const char* MenuColorNames[7] = {
    "MenuColor_Back", "MenuColor_Bar", "MenuColor_SelBack", "MenuColor_SelEdge",
    "MenuColor_SelText", "MenuColor_Text", "MenuColor_TextGrayed",
};
constexpr const char* ExternalProgramNames[5] = {
    "ExtProg_Image", "ExtProg_Anim", "ExtProg_Sound", "ExtProg_Music", "ExtProg_Binary",
};

std::string ReadText(const char* name)
{
    return RegReadString(HKEY_CURRENT_USER, SettingsKey, name);
}

// Missing text and text that is not a number both give 0, so the defaults in ReadShellSettings are
// built around 0 as "no value".
int ReadInt(const char* name)
{
    return std::atoi(ReadText(name).c_str());
}

void WriteText(const char* name, const std::string& text)
{
    RegWriteValue(HKEY_CURRENT_USER, SettingsKey, name, text);
}

void WriteInt(const char* name, long value)
{
    WriteText(name, std::to_string(value));
}

std::optional<COLORREF> ReadColor(const char* name)
{
    const std::string text = ReadText(name);
    // Empty text is kept apart from a stored black, which is a valid colour with the value 0.
    if (text.empty()) return std::nullopt;
    return ParseColorText(text);
}

// Out of range (below the lowest or above the highest) gives the fallback.
int Clamp(int value, int lowest, int highest, int fallback)
{
    // The value is replaced, not moved to the nearest limit: a stored width of 250 with a lowest
    // of 300 becomes 640, not 300.
    return value < lowest || value > highest ? fallback : value;
}

}  // namespace

ShellSettings ReadShellSettings(int screenWidth, int screenHeight)
{
    ShellSettings s;
    MainWindowPlacement& p = s.placement;
    // The limit keeps the window's corner at least 10 pixels inside the screen: at a width of
    // 1920, a stored x of 2500 exceeds 1910 and becomes 50. A missing x reads as 0, which is in
    // range and stays 0.
    p.x = Clamp(ReadInt("AppPos_x"), 0, screenWidth - 10, 50);
    p.y = Clamp(ReadInt("AppPos_y"), 0, screenHeight - 10, 50);
    p.width = Clamp(ReadInt("AppPos_w"), 300, screenWidth, 640);
    p.height = Clamp(ReadInt("AppPos_h"), 200, screenHeight, 480);
    p.maximized = ReadInt("AppPos_max") != 0;

    // The rectangles are taken as stored, without a range check; one never saved comes back as all
    // zeros.
    for (size_t d = 0; d < s.dialogRects.size(); ++d) {
        RECT& r = s.dialogRects[d];
        r.left = ReadInt(DialogRectNames[d][0]);
        r.top = ReadInt(DialogRectNames[d][1]);
        r.right = ReadInt(DialogRectNames[d][2]);
        r.bottom = ReadInt(DialogRectNames[d][3]);
    }

    s.projectBarWidth = ReadInt("ProjectBar_cx");
    // Catches a missing width, read as 0, as well as one too narrow; there is no upper limit.
    if (s.projectBarWidth < 100) s.projectBarWidth = 220;
    s.propertyBarWidth = ReadInt("PropertyBar_cx");
    if (s.propertyBarWidth < 100) s.propertyBarWidth = 220;

    for (size_t i = 0; i < s.editorColors.size(); ++i)
        s.editorColors[i] = ReadColor(EditorColorNames[i]);

    s.cellWidth = ReadInt("DE_CellWidth");
    // A step of 0 or less would not move anything forward, so 1 is the least.
    if (s.cellWidth <= 0) s.cellWidth = 1;
    s.cellHeight = ReadInt("DE_CellHeight");
    if (s.cellHeight <= 0) s.cellHeight = 1;

    for (size_t i = 0; i < s.menuColors.size(); ++i) s.menuColors[i] = ReadColor(MenuColorNames[i]);
    for (size_t i = 0; i < s.externalPrograms.size(); ++i)
        s.externalPrograms[i] = ReadText(ExternalProgramNames[i]);
    return s;
}

void WriteShellSettings(const ShellSettings& s)
{
    WriteInt("AppPos_x", s.placement.x);
    WriteInt("AppPos_y", s.placement.y);
    WriteInt("AppPos_w", s.placement.width);
    WriteInt("AppPos_h", s.placement.height);
    WriteText("AppPos_max", s.placement.maximized ? "1" : "0");
    for (size_t d = 0; d < s.dialogRects.size(); ++d) {
        const RECT& r = s.dialogRects[d];
        WriteInt(DialogRectNames[d][0], r.left);
        WriteInt(DialogRectNames[d][1], r.top);
        WriteInt(DialogRectNames[d][2], r.right);
        WriteInt(DialogRectNames[d][3], r.bottom);
    }
    WriteInt("PropertyBar_cx", s.propertyBarWidth);
    WriteInt("ProjectBar_cx", s.projectBarWidth);
    // Empty colours are skipped, not written as blank text, so a colour that was never set stays
    // unset and any value already stored remains.
    for (size_t i = 0; i < s.editorColors.size(); ++i)
        if (s.editorColors[i])
            WriteText(EditorColorNames[i], FormatColorTriple(*s.editorColors[i]));
    WriteInt("DE_CellWidth", s.cellWidth);
    WriteInt("DE_CellHeight", s.cellHeight);
    for (size_t i = 0; i < s.externalPrograms.size(); ++i)
        WriteText(ExternalProgramNames[i], s.externalPrograms[i]);
}

std::vector<std::string> ReadRecentFiles()
{
    std::vector<std::string> files;
    // The result has RecentFileCount entries even when some are empty, which is the length
    // WriteRecentFiles asks for.
    for (int i = 1; i <= RecentFileCount; ++i)
        files.push_back(
            RegReadString(HKEY_CURRENT_USER, RecentFileKey, "File" + std::to_string(i)));
    return files;
}

void WriteRecentFiles(const std::vector<std::string>& files)
{
    // The loop below indexes the list without checking, so a shorter list must be turned away
    // here; entries past the fifth are ignored.
    if (files.size() < static_cast<size_t>(RecentFileCount)) return;
    for (int i = 0; i < RecentFileCount; ++i)
        RegWriteValue(HKEY_CURRENT_USER, RecentFileKey, "File" + std::to_string(i + 1), files[i]);
}

bool UpdateFileAssociation(const std::string& programPath)
{
    // Both parts are quoted so that blanks in the program's path or the file's path do not split
    // them.
    const std::string wanted = "\"" + programPath + "\" \"%1\"";
    // The empty name addresses the key's default value. A program started from another folder
    // gives a different text and so rewrites the command; false means either that it was already
    // right or that the write failed.
    if (RegReadString(HKEY_CLASSES_ROOT, AssociationKey, "") == wanted) return false;
    return RegWriteValue(HKEY_CLASSES_ROOT, AssociationKey, "", wanted);
}
