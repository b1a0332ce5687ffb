#include "setup/setup_payload.h"

#include <algorithm>
#include <new>

#include "runtime/engine/project_data_format.h"
#include "setup/install_paths.h"

namespace {

constexpr int MaxDecimalDigits = 10;
constexpr int64_t MaxRecordSize = INT32_MAX;   // as the installer build writes them

const char DamagedText[] =
    "This installer is incomplete or damaged, so nothing can be installed from it. "
    "Please obtain a new copy of it.";

// Digits only, nothing else, and not above limit.
bool ParseCount(const std::string& text, int64_t limit, int64_t& value)
{
    if (text.empty() || text.size() > MaxDecimalDigits) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= limit;
}

// The header's offset from the trailer; false when the last bytes are no trailer.
bool ReadTrailer(CDiskFile& file, int64_t length, int64_t& headerOffset)
{
    if (length < SetupTrailerLength) return false;
    char trailer[SetupTrailerLength];
    if (file.Seek(length - SetupTrailerLength, CStreamFile::FromBegin) < 0 ||
        file.Read(trailer, sizeof trailer) != sizeof trailer || trailer[SetupTrailerDigits] != 0)
        return false;
    return ParseCount(std::string(trailer, SetupTrailerDigits), length - SetupTrailerLength,
                      headerOffset);
}

// Kind, name and size of a record; its contents must lie before end.
bool ReadRecordHead(CDiskFile& file, int64_t end, std::string& name, int64_t& size)
{
    std::string kind, sizeText;
    if (!ReadPayloadString(file, end, kind) || !ReadPayloadString(file, end, name) ||
        !ReadPayloadString(file, end, sizeText) || !ParseCount(sizeText, MaxRecordSize, size))
        return false;
    return size <= end - file.GetPosition();
}

std::string UnsafeNameText(const std::string& name)
{
    return "This installer is damaged: it holds the name \"" + name +
           "\", which would be written outside the install folder. Nothing was installed.";
}

}  // namespace

bool ReadPayloadString(CDiskFile& file, int64_t end, std::string& text)
{
    text.clear();
    const char terminator = static_cast<char>(ShiftByte(0, AppendedDataShift));
    char piece[256];
    for (;;) {
        const int64_t position = file.GetPosition();
        if (position < 0 || position >= end) return false;
        size_t want = static_cast<size_t>(std::min<int64_t>(sizeof piece, end - position));
        size_t got = file.Read(piece, want);
        if (got == 0) return false;
        const char* stop = std::find(piece, piece + got, terminator);
        for (const char* p = piece; p != stop; ++p)
            text.push_back(static_cast<char>(UnshiftByte(static_cast<unsigned char>(*p),
                                                         AppendedDataShift)));
        if (text.size() > SetupFieldLimit) return false;
        if (stop != piece + got) {
            // Back to just behind the terminator: the next text starts there.
            return file.Seek(position + (stop - piece) + 1, CStreamFile::FromBegin) >= 0;
        }
    }
}

bool ReadRecordBytes(CDiskFile& file, const SetupFileRecord& record,
                     std::vector<unsigned char>& bytes)
{
    try {
        bytes.assign(static_cast<size_t>(record.size), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (file.Seek(record.offset, CStreamFile::FromBegin) != record.offset ||
        file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    for (unsigned char& b : bytes) b = UnshiftByte(b, AppendedDataShift);
    return true;
}

PayloadStatus ReadSetupHeader(const std::string& ownPath, SetupPayload& payload,
                              std::string& problem)
{
    CDiskFile file;
    if (!file.Open(ownPath, CDiskFile::ModeRead)) return PayloadStatus::NotOpened;
    problem = DamagedText;
    const int64_t length = file.GetLength();
    int64_t headerOffset = 0;
    if (!ReadTrailer(file, length, headerOffset) ||
        file.Seek(headerOffset, CStreamFile::FromBegin) != headerOffset)
        return PayloadStatus::Damaged;
    const int64_t end = length - SetupTrailerLength;   // where the records must stop

    for (std::string& text : payload.header)
        if (!ReadPayloadString(file, end, text)) return PayloadStatus::Damaged;
    int64_t fileCount = 0;
    if (!ParseCount(payload.header[HeaderFileCount], INT32_MAX, fileCount))
        return PayloadStatus::Damaged;
    // The shortcut's target obeys the records' rules. The shortcut itself only has to stay
    // below the Programs folder: a name the system cannot make a file of costs the shortcut,
    // not the installation.
    const std::string& target = payload.header[HeaderExecutableName];
    const std::string& shortcut = payload.header[HeaderShortcutName];
    const bool targetUnsafe = !target.empty() && !IsSafeRelativeName(target);
    if (targetUnsafe ||
        (!shortcut.empty() && ClassifyRelativeName(shortcut) == RelativeName::LeavesFolder)) {
        problem = UnsafeNameText(targetUnsafe ? target : shortcut);
        return PayloadStatus::Damaged;
    }

    std::string pictureName;
    int64_t pictureSize = 0;
    if (!ReadRecordHead(file, end, pictureName, pictureSize)) return PayloadStatus::Damaged;
    SetupFileRecord picture{pictureName, file.GetPosition(), pictureSize};
    if (!ReadRecordBytes(file, picture, payload.picture)) return PayloadStatus::Damaged;

    // Each record is checked, not read: its size must fit before the trailer.
    payload.files.clear();
    for (int64_t i = 0; i < fileCount; ++i) {
        SetupFileRecord record;
        if (!ReadRecordHead(file, end, record.name, record.size) || record.name.empty())
            return PayloadStatus::Damaged;
        if (!IsSafeRelativeName(record.name)) {
            problem = UnsafeNameText(record.name);
            return PayloadStatus::Damaged;
        }
        record.offset = file.GetPosition();
        if (file.Seek(record.offset + record.size, CStreamFile::FromBegin) < 0)
            return PayloadStatus::Damaged;
        payload.files.push_back(std::move(record));
    }
    // The last record must end where the trailer begins; anything else was cut or patched.
    if (file.GetPosition() != end) return PayloadStatus::Damaged;
    problem.clear();
    return PayloadStatus::Read;
}
