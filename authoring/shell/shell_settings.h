// The authoring program's per-user settings in the registry (all REG_SZ, under the current
// user): window placement, dialog rectangles, bar widths, editor and menu colours, external
// programs, the recent-file list and the ".ztx" file association.
#pragma once
#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

constexpr const char* SettingsKey = "Software\\Korvath\\ZTX\\1.1\\Vell\\Settings";
constexpr const char* RecentFileKey = "Software\\Korvath\\ZTX\\1.1\\Vell\\Recent File List";
constexpr const char* AssociationKey = ".ztx\\shell\\open\\command";   // under HKEY_CLASSES_ROOT
constexpr int RecentFileCount = 5;

struct MainWindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
};

struct ShellSettings {
    MainWindowPlacement placement;
    // Left, top, right, bottom of the object and function choosers, the parameter dialogs and
    // the instruction dialog (values Dlg1Pos_ to Dlg3Pos_), kept by the event editor.
    std::array<RECT, 3> dialogRects{};
    int projectBarWidth = 0;
    int propertyBarWidth = 0;
    // EE_Bk_Color, EE_Bk2_Color, EE_Bk3_Color, EE_Bk1_Color, EE_Text_Color, EE_Func_Color,
    // EE_Special_Color: empty where the registry has no text, so the editor keeps its default.
    std::array<std::optional<COLORREF>, 7> editorColors;
    int cellWidth = 1;    // the dialog editor's arrow-key steps
    int cellHeight = 1;
    // MenuColor_Back, _Bar, _SelBack, _SelEdge, _SelText, _Text, _TextGrayed: as above.
    std::array<std::optional<COLORREF>, 7> menuColors;
    // ExtProg_Image, _Anim, _Sound, _Music, _Binary.
    std::array<std::string, 5> externalPrograms;
};

// Reads every value, applying the defaults and clamps against the given screen size.
ShellSettings ReadShellSettings(int screenWidth, int screenHeight);
// Writes what the program writes on exit: everything but the menu colours. Write failures are
// ignored.
void WriteShellSettings(const ShellSettings& settings);

// "File1" to "File5"; missing values read as "".
std::vector<std::string> ReadRecentFiles();
// Entries 0-4 as "File1" to "File5"; nothing when the list holds fewer than five.
void WriteRecentFiles(const std::vector<std::string>& files);

// The open command of ".ztx" files, "<program>" "%1", written only when the stored one
// differs. True when it was written.
bool UpdateFileAssociation(const std::string& programPath);
