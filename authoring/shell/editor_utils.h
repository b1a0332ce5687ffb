// Small services the shell and both editors share: a checked shell open, the editors' text
// clipboard, a range replacement in a string and a new file name.
#pragma once
#include <windows.h>

#include <string>

// Starts the file with its program when the file exists; true when the shell started it.
bool ShellOpenFile(const std::string& path, const std::string& parameters, int showCommand);

// The editors' clipboard text travels as CF_DSPTEXT, apart from ordinary text.
// False when the clipboard could not be opened or would not take the text.
bool CopyTextToClipboard(const std::string& text);
std::string PasteTextFromClipboard();

// Replaces count characters at index by the replacement, when they lie within the string
// (up to its last character); otherwise the string stays as it is.
void ReplaceStringRange(std::string& text, int index, int count, const std::string& replacement);

// folder\prefix<n>.extension for the smallest n from 0 whose file does not exist (".tmp" when
// no extension is given).
std::string MakeUniqueFileName(const std::string& folder, const std::string& prefix,
                               const std::string& extension);
