// A font drawn as flat textured quads in 3-D space: the printable characters are drawn once with
// GDI into one alpha texture, and each character of a text becomes two triangles using its part
// of that texture.
#pragma once
#include <d3d8.h>

#include <string>

enum TextFont3DFlags {
    FontBold = 1,
    FontItalic = 2,
};

enum DrawText3DFlags {
    DrawCentred = 1,
    DrawTwoSided = 2,
    DrawFiltered = 4,
};

class CTextFont3D {
public:
    CTextFont3D(const char* faceName, int height, DWORD flags);
    ~CTextFont3D();
    CTextFont3D(const CTextFont3D&) = delete;
    CTextFont3D& operator=(const CTextFont3D&) = delete;

    HRESULT InitDeviceResources(IDirect3DDevice8* device);
    HRESULT RestoreDeviceState();
    HRESULT InvalidateDeviceState();
    HRESULT ReleaseDeviceResources();

    // Width and height of the text in texture pixels (lines by "\n").
    SIZE GetTextExtent(const char* text) const;
    HRESULT DrawText3D(const char* text, DWORD flags);

    DWORD TextureSize() const { return m_textureWidth; }
    const char* FaceName() const { return m_faceName; }
    // The number of draw calls the last DrawText3D made.
    int LastBatchCount() const { return m_lastBatches; }

private:
    static constexpr int FirstChar = 32;
    static constexpr int CharCount = 96;  // 32 to 127
    // Vertices of one full buffer: 8400 bytes of 32-byte vertices.
    static constexpr UINT BufferBytes = 8400;

    bool HasGlyph(unsigned char c) const { return c >= FirstChar && c < FirstChar + CharCount - 1; }
    HRESULT DrawGlyphs(DWORD size);
    void RecordStateBlock(DWORD& block);

    char m_faceName[80];
    int m_height;
    DWORD m_flags;
    IDirect3DDevice8* m_device = nullptr;
    IDirect3DTexture8* m_texture = nullptr;
    IDirect3DVertexBuffer8* m_vertexBuffer = nullptr;
    DWORD m_textureWidth = 0;
    DWORD m_textureHeight = 0;
    float m_textScale = 1.0f;
    float m_texCoords[CharCount][4] = {};
    DWORD m_savedState = 0;
    DWORD m_drawState = 0;
    int m_lastBatches = 0;
};
