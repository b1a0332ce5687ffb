// The installer build: a copy of the installer stub followed by the payload it installs (the
// header texts, the setup picture, every file of the Release folder in the byte-run code, and
// the trailer that locates the header).
#pragma once
#include <array>
#include <string>
#include <vector>

class RuntimeEngine;

// The texts of the interface language's SETUP section that the stub shows, in payload order.
constexpr int SetupTextCount = 12;
using SetupTexts = std::array<std::string, SetupTextCount>;
extern const std::array<const char*, SetupTextCount> SetupTextKeys;   // "TEXT1" ... "BUTTON2"

// The setup picture: the engine's SetupPicture where it opens, else that name below the
// project folder; "" when neither opens.
std::string FindSetupPicture(const RuntimeEngine& engine);
// The installer shows a bitmap (BMP) file and nothing else: the file at path is one that
// decodes.
bool IsBitmapPicture(const std::string& path);

// Every file (not folder) below the Release folder and its subfolders, as full paths.
std::vector<std::string> ListReleaseFiles(const RuntimeEngine& engine);

// PackSetup: appends the payload of the engine's project to the stub already written at
// installerPath, packing the given files (full paths below the engine's ReleaseFolder; the
// installer itself is never packed, should it lie among them). False when the stub does not
// open, the picture is missing or no bitmap, or a file cannot be read or coded; the installer
// file is then removed, since it could install nothing.
bool PackSetup(const RuntimeEngine& engine, const std::string& installerPath,
               const SetupTexts& texts, const std::vector<std::string>& files);
