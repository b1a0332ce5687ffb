/*
 * Builds a small project in a temporary folder and packs it onto a stub program, giving tests an
 * installer to run or damage. AddFile writes a release file and records the same bytes in files_,
 * which tests later compare with what was installed. BuildInstaller reads the engine and the
 * Release folder when called, so changes to either must come before it. Stored and ReplaceStored
 * then work on the packed bytes.
 */
#include "tests/setup/setup_fixture.h"

#include <windows.h>

#include <random>

#include "authoring/shell/language_table.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/project_data_format.h"
#include "tests/support/bmp_file.h"

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

SetupTexts TestSetupTexts()
{
    return {"Welcome to the installation.", "Files go into the folder above.", "Install",
            "today", "Choose the install folder", "Folder not empty",
            "The folder is not empty. Install anyway?", "Installation complete.",
            "Installation incomplete.", "by", "Install", "Quit"};
}

SetupTexts ShippedSetupTexts(const std::string& language)
{
    CLanguageTable table;
    table.LoadLanguageFiles(testing_support::SourcePath(""), language);
    SetupTexts texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = table.Lookup("SETUP", SetupTextKeys[i]);
    return texts;
}

SetupProject::SetupProject() : engine_(std::make_unique<RuntimeEngine>())
{
    RuntimeEngine& e = *engine_;
    e.ProjectFolder = temp_.Path() + "\\";
    e.ProjectFilePath = e.ProjectFolder + "Demo.ztx";
    e.ReleaseFolder = e.ProjectFolder + "Release\\";
    e.AppName = "Demo Application";
    e.AuthorName = "Demo Author";
    e.InstallFolder = "c:\\Program Files\\Demo Application\\";
    e.StartMenuShortcut = "Demo Company\\Demo Application";
    e.SetupPicture = "setup.bmp";   // found below the project folder
    WriteFileBytes(e.ProjectFolder + e.SetupPicture, MakeBmpFile(20, 30));
    CreateFolderPath(e.ReleaseFolder);
    AddFile("Demo.exe", MixedBytes(5000, 1));
    AddFile("readme.txt", "Read me first.\r\n");
    // A run of 700 equal bytes, then four 0xFF bytes, two folders down; the next file adds the
    // case of no bytes.
    AddFile("sub\\data\\a.txt", std::string(700, 'a') + "\xFF\xFF\xFF\xFF");
    AddFile("empty.dat", "");
}

void SetupProject::AddFile(const std::string& name, const std::string& contents)
{
    // Cuts the path at its last backslash, so "sub\data\a.txt" creates Release\sub\data first.
    CreateFolderPath(ReleaseFile(name).substr(0, ReleaseFile(name).rfind('\\')));
    WriteFileBytes(ReleaseFile(name), contents);
    files_[name] = contents;
}

bool SetupProject::BuildInstaller(const std::string& stubPath, const std::string& installerPath,
                                  const SetupTexts& texts)
{
    // FALSE allows overwriting, so a rebuild at the same path starts from the bare stub instead of
    // adding to an earlier payload.
    if (!CopyFileA(stubPath.c_str(), installerPath.c_str(), FALSE)) return false;
    return PackSetup(*engine_, installerPath, texts, ListReleaseFiles(*engine_));
}

std::string MixedBytes(size_t length, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> valueOf(0, 5), stretchOf(1, 300);
    std::string bytes;
    while (bytes.size() < length) {
        int v = valueOf(random);
        char b = v == 5 ? '\xFF' : static_cast<char>('A' + v);
        // Odd v (B, D and 0xFF) adds one byte; even v (A, C and E) adds a run of 1 to 300.
        bytes.append(static_cast<size_t>(v % 2 ? 1 : stretchOf(random)), b);
    }
    // The last run can overshoot by up to 299 bytes.
    bytes.resize(length);
    return bytes;
}

std::string MakeBmpFile(int width, int height)
{
    return testing_support::BmpFile(width, height, [](int x, int y) {
        return RGB(x * 7, y * 3, x * 5 + y);
    });
}

std::string Stored(const std::string& text)
{
    std::string stored;
    for (char c : text)
        stored.push_back(static_cast<char>(ShiftByte(static_cast<unsigned char>(c), AppendedDataShift)));
    return stored;
}

bool ReplaceStored(std::string& installer, const std::string& from, const std::string& to)
{
    size_t at = installer.find(Stored(from + std::string(1, '\0')));   // the whole text
    // Equal lengths keep every later byte of the payload at its offset.
    if (at == std::string::npos || from.size() != to.size()) return false;
    installer.replace(at, from.size(), Stored(to));
    return true;
}
