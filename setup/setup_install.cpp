/*
 * Unpacks the payload from the installer's own file and adds the Start menu shortcut.
 * InstallPayloadFiles takes each record through the same steps: check the target path, read the
 * coded bytes, expand them, make the folder and write the file. The shortcut is a separate call
 * that uses two header fields of the same payload.
 */
#include "setup/setup_install.h"

#include <windows.h>
#include <shlobj.h>

#include <new>

#include "runtime/engine/folder_utils.h"
#include "runtime/engine/shell_utils.h"
#include "runtime/services/rle_code.h"
#include "setup/install_paths.h"

namespace {

bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    CDiskFile file;
    return file.Open(path, CDiskFile::ModeWrite | CDiskFile::ModeCreate) &&
           file.Write(bytes.data(), bytes.size());
}

// False also when the expanded file would not fit in memory.
bool Expand(const std::vector<unsigned char>& coded, std::vector<unsigned char>& plain)
{
    try {
        return RleExpand(coded.data(), coded.size(), plain);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// The Programs folder of the current user's Start menu, or "" when the system cannot name it.
std::string ProgramsFolder()
{
    char path[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path)))
        return std::string();
    return path;
}

}  // namespace

// Makes the folders a file needs, not the file: "C:\App\bin\a.exe" makes "C:\App\bin". A path
// without a backslash needs none and succeeds.
bool MakePath(const std::string& path)
{
    size_t separator = path.rfind('\\');
    return separator == std::string::npos || CreateFolderPath(path.substr(0, separator));
}

// Stops at the first failure and removes nothing: if the third file fails, the first two stay on
// disk, installed is 2 and problem holds the message for the user.
InstallOutcome InstallPayloadFiles(const std::string& ownPath, const SetupPayload& payload,
                                   const std::string& folder,
                                   const std::function<void(int installed)>& progress)
{
    InstallOutcome outcome;
    const std::string fullFolder = FullFolderPath(folder);
    CDiskFile own;
    if (fullFolder.empty()) {
        outcome.problem = "The folder \"" + folder + "\" cannot be used.";
        return outcome;
    }
    if (!own.Open(ownPath, CDiskFile::ModeRead)) {
        outcome.problem = "The installer cannot read its own file any more. Nothing was installed.";
        return outcome;
    }
    std::vector<unsigned char> coded, plain;
    for (const SetupFileRecord& record : payload.files) {
        const std::string target = TargetInsideFolder(fullFolder, record.name);
        if (target.empty()) {
            outcome.problem = "The file \"" + record.name + "\" cannot be installed into \"" +
                              fullFolder + "\": its path is not valid there.";
            return outcome;
        }
        // Reading and expanding come before anything is written, so a damaged record leaves a file
        // already at the target untouched.
        if (!ReadRecordBytes(own, record, coded) || !Expand(coded, plain)) {
            outcome.problem = "The file \"" + record.name +
                              "\" is damaged in this installer and was not installed.";
            return outcome;
        }
        if (!MakePath(target) || !WriteWholeFile(target, plain)) {
            outcome.problem = "The file \"" + target + "\" could not be written.";
            return outcome;
        }
        // Counted only after the write succeeded, so progress reports finished files.
        ++outcome.installed;
        if (progress) progress(outcome.installed);
    }
    return outcome;
}

bool MakeStartMenuShortcut(const SetupPayload& payload, const std::string& folder)
{
    const std::string& name = payload.header[HeaderShortcutName];
    // An empty name means that no shortcut is wanted, which counts as success.
    if (name.empty()) return true;
    // A device name would open the device, and a wildcard no file at all.
    if (!IsSafeRelativeName(name)) return false;
    std::string link = ProgramsFolder();
    if (link.empty()) return false;
    if (link.back() != '\\') link += '\\';
    link += name + ".lnk";
    // The name may hold folders: "Tools\App" gives Tools\App.lnk, and MakePath makes Tools first.
    // The folder and executable name are joined as they stand, with no separator added.
    return MakePath(link) &&
           CreateShellLink(folder + payload.header[HeaderExecutableName], link, name);
}
