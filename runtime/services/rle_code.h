// The system's byte-run code for whole files: the FileSystem object's compress and expand
// actions, the installer build and the installer stub all code and expand with these rules.
//
// A code is a sequence of items, with no header, length or checksum:
//   b            (b != 0xFF)    the byte b
//   0xFF 0xFF                   one byte 0xFF
//   0xFF n b     (1 <= n <= 254) n copies of b; a count of 0 stands for nothing
// The coder writes runs only for 3 to 254 equal bytes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

constexpr unsigned char RleEscape = 0xFF;
constexpr size_t RleLongestRun = 254;

enum RleResult : int {
    RleDone = 0,
    RleInputNotOpened = -1,
    RleNoMemory = -2,
    RleInputEmpty = -3,
    RleOutputNotWritten = -4,   // the output could not be created, or a write to it failed
    RleInputCut = -5,           // the code ends inside an item: nothing is written
};

std::vector<unsigned char> RleCompress(const unsigned char* data, size_t size);

// False when the code ends inside an item (a last 0xFF, or 0xFF and a count without its
// byte); out then holds what the complete items before it stand for. Never reads past size.
bool RleExpand(const unsigned char* data, size_t size, std::vector<unsigned char>& out);

// Both read the whole input and close it before they create (or truncate) the output, so on
// every failure but RleOutputNotWritten the output is left as it was. An input that is the
// output works.
int RleCompressFile(const std::string& inputPath, const std::string& outputPath);
int RleExpandFile(const std::string& inputPath, const std::string& outputPath);
