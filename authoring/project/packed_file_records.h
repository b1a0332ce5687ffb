// Packed file records: one file carried inside a generated program, a sub-application file or
// an installer, after the data that precedes it.
#pragma once
#include <string>

// Appends one record holding the source file to the output, which must exist. False, with
// nothing appended, when the source or the output does not open or the source is too large
// for a record; false too when a write fails (the record is then partly written).
bool AppendPackedFile(const std::string& outputPath, const std::string& sourcePath,
                      const std::string& name, int kind);

// Appends the field that stands before the records of a program or a sub-application file:
// how many follow. False when the output does not open or the write fails.
bool AppendPackedFileCount(const std::string& outputPath, int count);
