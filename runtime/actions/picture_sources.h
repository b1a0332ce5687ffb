// Where the actions of the picture-showing controls read a new picture from: a DataBuffer or an
// Image object given by id, looked up in the handler's dialog. (Embedded pictures come through
// LoadEmbeddedImage.)
#pragma once
#include "runtime/engine/action_dispatcher.h"

class CImageBitmap;
class CMemoryFile;

// The bitmap of the Image object with this id; null when the id names no Image object or it
// holds no bitmap (an empty bitmap is returned as it is).
const CImageBitmap* FindImageObject(const ActionCall& call, int id);
// Reads the buffer's bytes from its start into image (any format the bitmap class reads, or
// BMP only); the buffer keeps its position. False for a null buffer or bytes that do not decode.
bool LoadPictureFromBuffer(CMemoryFile* buffer, CImageBitmap& image, bool bmpOnly = false);
