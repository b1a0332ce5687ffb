// The values the File and DataBuffer actions read and write at a stream's position: texts,
// single bytes, lines ended by CR, runs up to a terminator byte, and blocks for byte arrays.
// Every read advances the position past what it consumed.
#pragma once
#include <string>
#include <vector>

class CStreamFile;

// count bytes, or all the rest when count is negative or more than is left, answered as a C
// string: the text ends at the first zero byte, though the position passes all of them. ""
// at or past the end.
std::string ReadTextValue(CStreamFile& stream, int count);

// False at the end.
bool ReadByteValue(CStreamFile& stream, unsigned char& value);

// The bytes up to a CR; the CR and the one byte after it, whatever it is, are consumed. The end
// of the data also ends a line. False (and "") when the position is at the end.
bool ReadLineValue(CStreamFile& stream, std::string& line);

// The bytes before the first terminator, which is consumed; or all the rest.
std::string ReadUntilValue(CStreamFile& stream, unsigned char terminator);

// bytes becomes a block of count bytes (count above 0): up to count read from the stream, and
// zeros after them, so that no byte of the block is left undefined. The number read; -1, with
// bytes unchanged, when a block of that size cannot be had.
int ReadBlockValue(CStreamFile& stream, int count, std::vector<unsigned char>& bytes);
