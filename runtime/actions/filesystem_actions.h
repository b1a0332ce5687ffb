// The FileSystem object, built into every dialog: files and folders by path (copy, append,
// rename, delete, create, compress and expand, shortcuts, starting documents), what the file
// system tells of them (existence, sizes, times, free space, short names), path parts, and a
// folder listing kept in the object's texts for two further actions to read back. Relative
// paths resolve against the process's current folder. "1" answers success, "0" failure.
#pragma once
#include "runtime/engine/action_dispatcher.h"

void FileSystem_AppendFile(const ActionCall& call);
void FileSystem_ConvertBmpToJpeg(const ActionCall& call);
void FileSystem_CompressFile(const ActionCall& call);
void FileSystem_CopyFile(const ActionCall& call);
void FileSystem_ExtractEmbedded(const ActionCall& call);
void FileSystem_CreateShortcut(const ActionCall& call);
void FileSystem_ExpandFile(const ActionCall& call);
void FileSystem_DeleteFile(const ActionCall& call);
void FileSystem_RemoveFolder(const ActionCall& call);
void FileSystem_EmptyRecycleBin(const ActionCall& call);
void FileSystem_Execute(const ActionCall& call);
void FileSystem_FileExists(const ActionCall& call);
void FileSystem_ListFolder(const ActionCall& call);
void FileSystem_GetTempFileName(const ActionCall& call);
void FileSystem_GetCurrentFolder(const ActionCall& call);
void FileSystem_GetDiskFree(const ActionCall& call);
void FileSystem_GetDiskSize(const ActionCall& call);
void FileSystem_GetDrive(const ActionCall& call);
void FileSystem_GetExtension(const ActionCall& call);
void FileSystem_GetFolderNoDrive(const ActionCall& call);
void FileSystem_GetListedName(const ActionCall& call);
// Also the CommonDialog's count of chosen files: both keep their names in the object's texts.
void FileSystem_GetListedCount(const ActionCall& call);
void FileSystem_GetFileTitle(const ActionCall& call);
void FileSystem_GetFileName(const ActionCall& call);
void FileSystem_GetFileSize(const ActionCall& call);
void FileSystem_GetFileTime(const ActionCall& call);
void FileSystem_GetShortPath(const ActionCall& call);
void FileSystem_FolderExists(const ActionCall& call);
void FileSystem_CreateFile(const ActionCall& call);
void FileSystem_CreateFolder(const ActionCall& call);
void FileSystem_Rename(const ActionCall& call);
void FileSystem_SetCurrentFolder(const ActionCall& call);
