// Embedded JPEG and PNG images of the "image" folder are held in memory as BMP files, so every
// reader of an embedded image reads BMP.
#pragma once
#include <string>

class CMemoryFile;

// Converts the loaded item in place when its lower-case name asks for it; false (the item then
// emptied) when it cannot be decoded. Items of other folders and extensions stay as they are.
bool ConvertEmbeddedImage(const std::string& name, CMemoryFile& file);

// The item of a sub-application read into memory at once: a picture of the "image" folder
// not named ".bmp" is decoded by its content (BMP, JPEG or PNG) and kept as a BMP file; one
// that does not decode stays as read.
void KeepEmbeddedImageAsBmp(const std::string& name, CMemoryFile& file);

class CImageBitmap;
class RuntimeEngine;

// Reads the embedded item of this name into image: as BMP only (what every embedded picture
// of the "image" folder is in memory), or in any format the bitmap class reads by content.
// False when there is no such item or it does not decode.
bool LoadEmbeddedImage(RuntimeEngine& engine, const std::string& name, CImageBitmap& image,
                       bool bmpOnly = true);
