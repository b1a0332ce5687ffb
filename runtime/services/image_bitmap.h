// The one bitmap class of the runtime: a device-dependent GDI bitmap that loads BMP, JPEG and
// PNG data (chosen by content, never by name), draws plainly, stretched or with one transparent
// colour, edits its pixels in place, builds window regions and saves BMP, JPEG and PNG.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "framework/gdi.h"

class CStreamFile;

// A memory device context holding one bitmap selected, for drawing into it or copying from it;
// puts the old selection back and deletes the context on scope exit.
class CBitmapDc {
public:
    CBitmapDc(HDC compatibleWith, HBITMAP bitmap)
        : dc_(compatibleWith), select_(dc_.Get(), bitmap),
          selected_(dc_.Get() && bitmap && GetCurrentObject(dc_.Get(), OBJ_BITMAP) == bitmap)
    {
    }
    HDC Get() const { return dc_.Get(); }
    // False when no context could be made or the bitmap could not be selected into it.
    explicit operator bool() const { return selected_; }

private:
    CMemoryDc dc_;
    CSelectScope select_;
    bool selected_;
};

// The header of 32-bit pixel rows, top row first, each pixel a 0x00RRGGBB word: how pixels are
// read (GetDIBits), written (SetDIBits) or held (CreateDIBSection) for edits in memory.
BITMAPINFO TopDown32Info(SIZE size);

// Width × height pixels of three bytes, rows without padding, top row first; R, G, B unless a
// step says otherwise. Empty means failure where a function returns one.
using RgbBuffer = std::vector<unsigned char>;

#ifdef ZTX_AUTHORING
// The dialog editor's regions (null regions are left alone): the rectangle exclusive-or the
// region, and the rectangle united with it.
void AddRectToRegion(int left, int top, int right, int bottom, HRGN region);
void AddRectToRegion2(HRGN region, int left, int top, int right, int bottom);
#endif

class CImageBitmap {
public:
    CImageBitmap() = default;
    // Copies are explicit (Assign, CopyFrom); moves hand the handles over.
    CImageBitmap(const CImageBitmap&) = delete;
    CImageBitmap& operator=(const CImageBitmap&) = delete;
    CImageBitmap(CImageBitmap&&) noexcept = default;
    CImageBitmap& operator=(CImageBitmap&&) noexcept = default;

    // Deletes the mask and the bitmap, forgets the size, makes the transparent colour black.
    void Reset();
    HBITMAP GetHandle() const { return bitmap_.Get(); }
    bool IsEmpty() const { return !bitmap_; }
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    bool CreateCompatible(HDC dc, int width, int height);
    // (0, 0) when empty.
    SIZE GetSize() const;
    COLORREF GetTransparentColour() const { return transparentColour_; }
    // Takes effect at the next transparent draw only when no mask was built yet.
    void SetTransparentColour(COLORREF colour) { transparentColour_ = colour; }
    // A memory device context compatible with dc (the screen when null) with this bitmap
    // selected; the bitmap is deselected when it goes. Test it: false when no context could be
    // made or the bitmap is empty.
    CBitmapDc GetMemoryDC(HDC dc) const;

    // Copies. The source may be any bitmap (another image's handle, a clipboard bitmap).
    bool CopyFrom(HBITMAP source);
    // Replaces *target (deleting the bitmap it held) by a pixel copy of this one; the caller owns
    // the new bitmap.
    bool CopyTo(HBITMAP* target) const;
    void Assign(const CImageBitmap& other);
    // Without a rectangle, all of the bitmap selected in dc.
    bool CaptureFromDC(HDC dc, const RECT* rect);

    // Drawing. Width or height below 0 means the natural one; without stretch a size is used only
    // where it is smaller than the natural one (the picture is clipped, never enlarged).
    void Draw(HDC dc, int x, int y, int width, int height, bool stretch) const;
    void DrawRect(HDC dc, int left, int top, int right, int bottom, bool stretch) const;
    void DrawTransparent(HDC dc, int x, int y, int width, int height, bool stretch);
    void DrawTransparentRect(HDC dc, int left, int top, int right, int bottom, bool stretch);
    void CreateMask(HDC dc);

    // Pixel edits; a null rectangle means the whole bitmap.
    bool SwapPixels(int x1, int y1, int x2, int y2, HDC dc = nullptr);
    // 1 a half turn, 2 a quarter turn anticlockwise, anything else a quarter turn clockwise.
    bool Rotate(int mode);
    bool FlipVertical(const RECT* rect = nullptr);
    bool FlipHorizontal(const RECT* rect = nullptr);
    // Channel 0 red, 1 green, else blue; modes 0-3: rising rows, rising columns, falling rows,
    // falling columns.
    bool FillGradient(int channel, int mode, const RECT* rect = nullptr);
    bool MakeMaskOfColour(COLORREF colour);
    // All pixels not of that colour; the caller owns the region. Null when empty.
    HRGN CreateRegion(COLORREF transparentColour) const;

    // Loading. The BMP readers empty the object first; the JPEG and PNG readers keep the old
    // bitmap when decoding fails. Streams are read from offset 0 and keep their position.
    bool LoadFromFile(const std::string& path);
    bool LoadFromStream(CStreamFile* stream);
    bool LoadBmpFromFile(const std::string& path);
    bool LoadBmpFromStream(CStreamFile* stream);
    bool LoadJpegFromFile(const std::string& path);
    bool LoadJpegFromStream(CStreamFile* stream);
    bool LoadPngFromFile(const std::string& path);
    bool LoadPngFromStream(CStreamFile* stream);

    // Saving; false when the bitmap is empty or the stream null.
    bool SaveBmpToFile(const std::string& path) const;
    // Leaves exactly the BMP in the stream, the position after it.
    bool SaveBmpToStream(CStreamFile* stream) const;
    bool SaveJpegToFile(const std::string& path, int quality) const;
    // Writes at the stream's position without truncating it.
    bool SaveJpegToStream(CStreamFile* stream, int quality) const;
    bool SavePngToFile(const std::string& path) const;
    // Leaves exactly the PNG in the stream, the position at 0.
    bool SavePngToStream(CStreamFile* stream) const;

#ifdef ZTX_AUTHORING
    // The authoring program's own pictures and the editors' drawing (image_bitmap_authoring.cpp).
    // A bitmap resource of the program by name or number; false (and empty) when there is none.
    bool LoadFromResourceName(const std::string& name);
    bool LoadFromResourceId(int id);
    // (0, 0, width, height); all 0 when empty.
    RECT GetBoundsRect() const;
    void DrawStretched(HDC dc, int x, int y, int width, int height, bool stretch) const
    {
        Draw(dc, x, y, width, height, stretch);
    }
    void DrawTransparentMask(HDC dc, int x, int y, int width, int height, bool stretch)
    {
        DrawTransparent(dc, x, y, width, height, stretch);
    }
#endif

    // Codec steps.
    // The bitmap as a 24-bit BMP, to the stream at its position when given, else to a new file.
    bool WriteBmp(const std::string& path, CStreamFile* stream) const;
    // A BMP (uncompressed, 1, 4, 8 or 24 bits) from the stream's position.
    static RgbBuffer ReadBmpToRgb(CStreamFile* stream, int* width, int* height);
    // Rows already bottom-up in B, G, R order, written as a 24-bit BMP that fills the stream.
    static bool WriteRgbAsBmp(const unsigned char* rgb, int width, int height, CStreamFile* stream);
    // The stream when given (from offset 0), else the file.
    static RgbBuffer DecodeJpeg(const std::string& path, int* width, int* height, CStreamFile* stream);
    static bool EncodeJpeg(const std::string& path, const unsigned char* rgb, int width, int height,
                           bool colour, int quality, CStreamFile* stream);
    static bool SwapRedBlue(unsigned char* data, int width, int height);
    static bool FlipRows(unsigned char* data, size_t rowBytes, int rows);

    // The bitmap's pixels as 0x00RRGGBB words, top row first; the bitmap is not changed.
    bool ReadPixels(std::vector<DWORD>* pixels, SIZE* size) const;
    // Replaces the pixels of a bitmap of exactly that size.
    bool WritePixels(const std::vector<DWORD>& pixels, SIZE size);

private:
    // Makes the bitmap from a DIB: header and colour table, then the pixel rows.
    bool CreateFromDib(const BITMAPINFO* info, const void* bits);
    // The bitmap as a whole 24-bit BMP file in memory.
    bool ReadAsBmp24(std::vector<unsigned char>* file) const;
    bool LoadBmpData(const unsigned char* data, size_t size);
    bool LoadPngSource(const std::string& path, const unsigned char* memory, size_t size);
    bool EncodePng(CStreamFile* sink, const std::string& path) const;
    bool EncodeJpegFile(CStreamFile* stream, const std::string& path, int quality) const;
    bool QuarterTurn(bool anticlockwise);
    void Replace(HBITMAP bitmap);

    CBitmapHandle bitmap_;
    CBitmapHandle mask_;                     // built at the first transparent draw
    mutable SIZE size_{0, 0};                // 0 × 0: not yet read from the bitmap
    COLORREF transparentColour_ = 0;
    double screenGamma_ = 2.2;               // for the PNG decoder's gamma option
};
