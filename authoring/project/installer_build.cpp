/*
 * Packing works by appending to a stub that already lies at the installer path, so the order of
 * the calls is the layout of the finished file. PackSetup measures the stub, then adds the header
 * fields, the picture record, one record per release file and last the trailer with the measured
 * length. Each step opens the file by its path and closes it again, so nothing but the path passes
 * between them. Two RemoveOnExit guards clean up: one always deletes the temporary file, the other
 * deletes the installer unless every step succeeded.
 */
#include "authoring/project/installer_build.h"

#include <windows.h>

#include <cstdint>
#include <fstream>

#include "authoring/project/packed_file_records.h"
#include "framework/file.h"
#include "framework/text.h"
#include "runtime/engine/folder_utils.h"
#include "runtime/engine/path_utils.h"
#include "runtime/engine/project_data_format.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/services/image_bitmap.h"
#include "runtime/services/rle_code.h"

const std::array<const char*, SetupTextCount> SetupTextKeys = {
    "TEXT1", "TEXT2", "TEXT3", "TEXT4", "TEXT5", "TEXT6",
    "TEXT7", "TEXT8", "TEXT9", "TEXT10", "BUTTON1", "BUTTON2",
};

namespace {

constexpr char PictureRecordName[] = "Image";
constexpr int SetupTrailerDigits = 8;
constexpr int64_t SetupTrailerMaxOffset = 99999999;

// Makes two spellings of one path comparable. When the buffer is too small, GetFullPathNameA
// answers the size it needs, which is not below MAX_PATH, so the length test catches both that and
// the 0 of a failure; the path then comes back as it was given.
std::string FullPath(const std::string& path)
{
    char buffer[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

bool Opens(const std::string& path)
{
    CDiskFile file;
    return !path.empty() && file.Open(path, CDiskFile::ModeRead);
}

// Removes a file when it goes away, unless kept.
class RemoveOnExit {
public:
    explicit RemoveOnExit(std::string path) : path_(std::move(path)) {}
    ~RemoveOnExit()
    {
        if (!path_.empty()) CDiskFile::Remove(path_);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

// The 18 texts the stub reads first.
std::vector<std::string> HeaderFields(const RuntimeEngine& engine, const SetupTexts& texts,
                                      size_t fileCount)
{
    // Six project fields come first and the texts follow in array order, so moving an entry here
    // or in SetupTextKeys changes what the stub reads at that place. The file count has to equal
    // the number of records appended after the picture.
    std::vector<std::string> fields = {
        engine.AppName,
        engine.AuthorName,
        engine.InstallFolder,
        engine.StartMenuShortcut,
        GetFileTitleOfPath(engine.ProjectFilePath) + ".exe",
        Int64ToText(static_cast<int64_t>(fileCount)),
    };
    fields.insert(fields.end(), texts.begin(), texts.end());
    return fields;
}

bool AppendHeader(const std::string& installerPath, const std::vector<std::string>& fields)
{
    std::ofstream out(installerPath, std::ios::binary | std::ios::app);
    if (!out) return false;
    for (const std::string& field : fields)
        WriteField(field, out, FieldTerminator, AppendedDataShift);
    // Closing flushes the buffered bytes, so a full disk may show up only here; the state is
    // tested after the close for that reason.
    out.close();
    return !out.fail();
}

// The header's offset in plain digits, unshifted: the stub reads it before it knows anything.
bool AppendTrailer(const std::string& installerPath, int64_t headerOffset)
{
    std::string digits = Int64ToText(headerOffset);
    // Pads to eight digits: an offset of 52480 becomes "00052480". The count is unsigned, so a
    // longer number would wrap it round; PackSetup refuses offsets above SetupTrailerMaxOffset
    // before it gets here.
    digits.insert(0, SetupTrailerDigits - digits.size(), '0');
    std::ofstream out(installerPath, std::ios::binary | std::ios::app);
    if (!out) return false;
    WriteField(digits, out, FieldTerminator, 0);
    out.close();
    return !out.fail();
}

// The record name of a file: its path below the Release folder.
std::string RecordName(const std::string& releaseFolder, const std::string& file)
{
    // The folder is cut off by length, so it must end in its separator: "C:\P\Release\" and
    // "C:\P\Release\sub\a.dll" give "sub\a.dll". Case is ignored because Windows paths may differ
    // in it. A file outside the folder keeps only its name.
    if (!releaseFolder.empty() && file.size() > releaseFolder.size() &&
        EqualNoCase(file.substr(0, releaseFolder.size()), releaseFolder))
        return file.substr(releaseFolder.size());
    return GetFileNameOfPath(file);
}

// Codes one file into the temporary file and appends it as a record. An empty file gives an
// empty record; one that cannot be read fails the build rather than install as empty.
bool AppendCodedFile(const std::string& installerPath, const std::string& temporary,
                     const std::string& file, const std::string& name)
{
    {
        // One temporary file serves all the records, so it is emptied before each. For an empty
        // input the record is packed from whatever it holds, which must not be the bytes of the
        // file before.
        CDiskFile empty;
        if (!empty.Open(temporary, CDiskFile::ModeWrite | CDiskFile::ModeCreate)) return false;
    }
    int result = RleCompressFile(file, temporary);
    if (result != RleDone && result != RleInputEmpty) return false;
    return AppendPackedFile(installerPath, temporary, name, PackedOther);
}

}  // namespace

std::string FindSetupPicture(const RuntimeEngine& engine)
{
    if (Opens(engine.SetupPicture)) return engine.SetupPicture;
    std::string inProject = engine.ProjectFolder + engine.SetupPicture;
    // With an empty SetupPicture the joined path would be the project folder itself, so that case
    // is ruled out first.
    return !engine.SetupPicture.empty() && Opens(inProject) ? inProject : std::string();
}

bool IsBitmapPicture(const std::string& path)
{
    CImageBitmap picture;
    return picture.LoadBmpFromFile(path);
}

std::vector<std::string> ListReleaseFiles(const RuntimeEngine& engine)
{
    std::vector<std::string> files;
    if (!engine.ReleaseFolder.empty())
        ListFolderRecursive(engine.ReleaseFolder + "*.*", files, true, false, true);
    return files;
}

bool PackSetup(const RuntimeEngine& engine, const std::string& installerPath,
               const SetupTexts& texts, const std::vector<std::string>& files)
{
    // The stub's length is where the header will begin, so it has to be taken before anything is
    // appended. The inner scope ends the reader before the same path is opened for writing.
    int64_t headerOffset = 0;
    {
        CDiskFile stub;
        if (!stub.Open(installerPath, CDiskFile::ModeRead)) return false;
        headerOffset = stub.GetLength();
    }
    // From here on every return of false deletes the installer. The guard starts only once the
    // stub has opened, so a path that could not be read is left alone.
    RemoveOnExit unfinished(installerPath);
    if (headerOffset <= 0 || headerOffset > SetupTrailerMaxOffset) return false;
    const std::string picture = FindSetupPicture(engine);
    if (picture.empty() || !IsBitmapPicture(picture)) return false;

    // An installer saved into the Release folder would otherwise pack a part of itself.
    const std::string installerFull = FullPath(installerPath);
    std::vector<std::string> packed;
    for (const std::string& file : files)
        if (!EqualNoCase(FullPath(file), installerFull)) packed.push_back(file);

    // The count comes from packed, not from files: if the installer itself was dropped from the
    // list, files.size() would promise one record too many.
    if (!AppendHeader(installerPath, HeaderFields(engine, texts, packed.size())) ||
        !AppendPackedFile(installerPath, picture, PictureRecordName, PackedOther))
        return false;
    const std::string temporary = CreateTempFile();
    if (temporary.empty()) return false;
    RemoveOnExit temporaryFile(temporary);
    for (const std::string& file : packed)
        if (!AppendCodedFile(installerPath, temporary, file, RecordName(engine.ReleaseFolder, file)))
            return false;
    if (!AppendTrailer(installerPath, headerOffset)) return false;
    // Must stay behind the trailer, the last step that can fail; released earlier, a half-built
    // installer would stay on disk.
    unfinished.Keep();
    return true;
}
