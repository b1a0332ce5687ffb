// The field format of everything appended to a generated program, written into a
// sub-application file or packed into an installer. A field is a text followed by a terminator
// byte; every stored byte is the original plus one fixed addend (modulo 256). The addend below
// is the only definition: every writer and every reader takes it from here.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

class CFieldSource;

// Changing this value makes every program, sub-application and installer built before
// unreadable.
constexpr unsigned char AppendedDataShift = 0x5A;

constexpr char FieldTerminator = 0;   // of every appended field
constexpr char LineTerminator = 13;   // project script lines: followed by one unshifted LF

// Fixed texts of the project data.
constexpr const char* ProjectDataMagic = "APPRUNTIME";   // first field of every project data
constexpr const char* ActionListEnd = "&";               // ends one type's action names
constexpr const char* PropertyListEnd = "END\xA4";       // ends one object's properties
constexpr const char* CloneCountProperty = "Clone Count";
constexpr const char* MainDialogName = "MAIN";

// The last bytes of a generated program: the offset of its project data as exactly this many
// decimal digits, then the terminator, all shifted.
constexpr int TrailerDigits = 8;
constexpr int TrailerLength = TrailerDigits + 1;
constexpr int64_t TrailerMaxOffset = 99999999;

// Kinds of packed files, chosen by the resource folder the file comes from.
enum PackedFileKind : int {
    PackedOther = 0,         // images, animations, sounds, music, binary files
    PackedExtension = 1,     // extension library
    PackedDll = 2,           // written to a temporary file when the project is loaded
    PackedApplication = 3,   // a whole sub-application file, read in place
};

inline unsigned char ShiftByte(unsigned char value, unsigned char shift)
{
    return static_cast<unsigned char>(value + shift);
}
inline unsigned char UnshiftByte(unsigned char stored, unsigned char shift)
{
    return static_cast<unsigned char>(stored - shift);
}

// Reads bytes up to the terminator, taking the shift off each; after terminator 13 the next
// byte (the LF) is read and dropped. False when the data ends first; out then holds what was
// read of the cut field.
bool ReadField(std::string& out, CFieldSource& in, char terminator, unsigned char shift);

// Writes the text and the terminator, each byte plus the shift, and one plain LF after
// terminator 13. False when the stream failed.
bool WriteField(const std::string& text, std::ostream& out, char terminator, unsigned char shift);

// A number field as the project data stores it: an optional sign and decimal digits, anything
// after them ignored, 0 when there are none; taken modulo 2^32 like a 32-bit word.
int ParseFieldNumber(const std::string& text);
