// What an installer carries behind its own program: the header texts, the setup picture and
// its coded application files. The whole payload is read and checked when the installer
// starts, so that a cut or tampered installer is refused before anything is installed.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/file.h"

enum SetupHeaderField : int {
    HeaderAppName,
    HeaderAuthorName,
    HeaderInstallFolder,    // the default, ending with a backslash
    HeaderShortcutName,     // below the Start menu's Programs folder, without ".lnk"
    HeaderExecutableName,   // the shortcut's target, inside the install folder
    HeaderFileCount,
    HeaderText1,            // upper explanation
    HeaderText2,            // lower explanation
    HeaderText3,            // heading, before the application name
    HeaderText4,            // heading, after it (left out when empty)
    HeaderText5,            // title of the folder browser
    HeaderText6,            // caption of the folder-not-empty question
    HeaderText7,            // the folder-not-empty question
    HeaderText8,            // final heading: every file installed
    HeaderText9,            // final heading otherwise
    HeaderText10,           // between the application and the author in the window title
    HeaderButton1,          // install
    HeaderButton2,          // quit
    SetupHeaderFieldCount
};

// The last bytes of an installer: the header's offset as this many decimal digits and a zero
// byte, stored as they are (without the addend).
constexpr int SetupTrailerDigits = 8;
constexpr int SetupTrailerLength = SetupTrailerDigits + 1;

// Header texts, and names and sizes of records, longer than this mark a damaged installer.
constexpr size_t SetupFieldLimit = 32767;

// One coded application file: where its bytes lie in the installer.
struct SetupFileRecord {
    std::string name;       // relative to the install folder
    int64_t offset = 0;
    int64_t size = 0;
};

struct SetupPayload {
    std::array<std::string, SetupHeaderFieldCount> header;
    std::vector<unsigned char> picture;   // the whole picture file, addend removed
    std::vector<SetupFileRecord> files;   // as many as the header announces
};

enum class PayloadStatus { Read, NotOpened, Damaged };

// Reads and checks the payload of the installer at ownPath. Damaged: problem holds a sentence
// for the user (the payload is cut, its numbers do not agree, or a name would lead outside the
// install folder); payload then holds whatever was read before.
PayloadStatus ReadSetupHeader(const std::string& ownPath, SetupPayload& payload,
                              std::string& problem);

// One zero-ended text of the payload at the file's position, addend removed. False when the
// file ends first or the text is longer than SetupFieldLimit.
bool ReadPayloadString(CDiskFile& file, int64_t end, std::string& text);

// The coded bytes of one record, addend removed. False when the file cannot be read whole or
// the bytes do not fit in memory.
bool ReadRecordBytes(CDiskFile& file, const SetupFileRecord& record,
                     std::vector<unsigned char>& bytes);
