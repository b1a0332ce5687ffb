/*
 * Draws text as flat textured rectangles in 3-D space. InitDeviceResources has GDI paint the
 * characters into a bitmap, copies their coverage into a texture and keeps each glyph's texture
 * coordinates. RestoreDeviceState then creates the vertex buffer and two state blocks; it must
 * come second, because the blocks record that texture. DrawText3D saves the caller's device state,
 * sends the glyphs in batches and puts the state back. Ten texels make one unit of the scene at a
 * text scale of 1.
 */
#include "Extensions/Text3D/text_font_3d.h"

#include <cstring>

#include "framework/gdi.h"

namespace {

// The field order is the one the vertex format below demands: position, normal, texture
// coordinates. Eight floats of 4 bytes make the 32 checked here.
struct FontVertex {
    float x, y, z;
    float nx, ny, nz;
    float tu, tv;
};
static_assert(sizeof(FontVertex) == 32);
constexpr DWORD FontVertexFormat = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

template <class T>
void ReleaseInterface(T*& pointer)
{
    if (pointer) pointer->Release();
    pointer = nullptr;
}

FontVertex Vertex(float x, float y, float tu, float tv)
{
    // Glyphs lie in the plane z = 0 and face -z, towards a viewer on the negative side.
    return {x, y, 0.0f, 0.0f, 0.0f, -1.0f, tu, tv};
}

}  // namespace

CTextFont3D::CTextFont3D(const char* faceName, int height, DWORD flags) : m_height(height), m_flags(flags)
{
    // A longer name is cut: the buffer never overflows.
    std::strncpy(m_faceName, faceName ? faceName : "", sizeof m_faceName - 1);
    m_faceName[sizeof m_faceName - 1] = '\0';
}

CTextFont3D::~CTextFont3D()
{
    // The order matters: deleting the state blocks needs m_device, which ReleaseDeviceResources
    // sets to null.
    InvalidateDeviceState();
    ReleaseDeviceResources();
}

HRESULT CTextFont3D::InitDeviceResources(IDirect3DDevice8* device)
{
    m_device = device;
    // A height of 15 takes 256 texels a side, 30 takes 512 and 50 takes 1024.
    DWORD size = m_height > 40 ? 1024 : m_height > 20 ? 512 : 256;
    m_textScale = 1.0f;
    D3DCAPS8 caps{};
    device->GetDeviceCaps(&caps);
    if (caps.MaxTextureWidth > 0 && size > caps.MaxTextureWidth) {
        // If 1024 is wanted and the device allows 512, the scale is 0.5: the font is painted at
        // half size and DrawText3D divides by the scale to make up for it. A reported maximum of 0
        // counts as no limit.
        m_textScale = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(size);
        size = caps.MaxTextureWidth;
    }
    m_textureWidth = m_textureHeight = size;
    // Direct3D restores a managed texture after a device reset, so the glyphs need not be painted
    // again in RestoreDeviceState.
    HRESULT result = device->CreateTexture(size, size, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &m_texture);
    if (FAILED(result)) return result;
    return DrawGlyphs(size);
}

// The characters go left to right with a pixel between them, in rows one pixel apart; the
// texture keeps their coverage as alpha under white.
HRESULT CTextFont3D::DrawGlyphs(DWORD size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(size);
    // A negative height makes the bitmap top-down, so its rows run in the same order as those of
    // the texture.
    info.bmiHeader.biHeight = -static_cast<LONG>(size);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    CMemoryDc dc(nullptr);
    void* bits = nullptr;
    CBitmapHandle bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc.Get() || !bitmap || !bits) return E_FAIL;
    SetMapMode(dc.Get(), MM_TEXT);
    // Turns points into pixels: 15 points at 96 dpi and scale 1 give -20. The minus sign asks GDI
    // for the height of the characters rather than of the whole cell.
    const int pixelHeight = -MulDiv(m_height,
                                    static_cast<int>(GetDeviceCaps(dc.Get(), LOGPIXELSY) * m_textScale), 72);
    CFontHandle font(CreateFontA(pixelHeight, 0, 0, 0, (m_flags & FontBold) ? FW_BOLD : FW_NORMAL,
                                 (m_flags & FontItalic) ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                 VARIABLE_PITCH, m_faceName));
    if (!font) return E_FAIL;
    {
        CSelectScope selectBitmap(dc.Get(), bitmap.Get());
        CSelectScope selectFont(dc.Get(), font.Get());
        SetTextColor(dc.Get(), RGB(255, 255, 255));
        SetBkColor(dc.Get(), RGB(0, 0, 0));
        SetTextAlign(dc.Get(), TA_TOP);
        std::memset(bits, 0, static_cast<size_t>(size) * size * 4);

        LONG x = 0, y = 0;
        for (int c = FirstChar; c < FirstChar + CharCount - 1; ++c) {
            const char text[2] = {static_cast<char>(c), '\0'};
            SIZE extent{};
            GetTextExtentPoint32A(dc.Get(), text, 1, &extent);
            // A glyph that would not fit with its gap opens a new row: in a 256 texel texture, x =
            // 250 and a width of 8 make 259, so it moves to x = 0.
            if (x + extent.cx + 1 > static_cast<LONG>(size)) {
                x = 0;
                y += extent.cy + 1;
            }
            ExtTextOutA(dc.Get(), x, y, ETO_OPAQUE, nullptr, text, 1, nullptr);
            // Left, top, right and bottom as fractions of the texture, without the gap. The sizes
            // of drawn glyphs are worked out from these alone.
            float* coords = m_texCoords[c - FirstChar];
            coords[0] = static_cast<float>(x) / size;
            coords[1] = static_cast<float>(y) / size;
            coords[2] = static_cast<float>(x + extent.cx) / size;
            coords[3] = static_cast<float>(y + extent.cy) / size;
            x += extent.cx + 1;
        }
        // GDI may hold drawing calls back; they must be finished before the bitmap's memory is
        // read directly.
        GdiFlush();
    }

    D3DLOCKED_RECT locked{};
    HRESULT result = m_texture->LockRect(0, &locked, nullptr, 0);
    if (FAILED(result)) return result;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (DWORD row = 0; row < size; ++row) {
        // Rows are found through Pitch, because a locked row may be longer than its texels.
        auto* texel = reinterpret_cast<WORD*>(static_cast<BYTE*>(locked.pBits) + row * locked.Pitch);
        for (DWORD column = 0; column < size; ++column) {
            // White on black makes any one colour byte the coverage, cut here to 4 bits: 0x80
            // becomes 8 and the texel 0x8FFF, while values below 16 become fully transparent.
            const BYTE alpha = static_cast<BYTE>((pixels[row * size + column] & 0xFF) >> 4);
            texel[column] = alpha ? static_cast<WORD>((alpha << 12) | 0x0FFF) : 0;
        }
    }
    m_texture->UnlockRect(0);
    return S_OK;
}

// The two blocks hold the same states: one saves the caller's values, the other sets ours.
void CTextFont3D::RecordStateBlock(DWORD& block)
{
    IDirect3DDevice8* d = m_device;
    // Until EndStateBlock the calls are recorded and not carried out, so the device keeps its
    // current state.
    d->BeginStateBlock();
    d->SetTexture(0, m_texture);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    // Rejects empty texels but keeps the faintest edge: at full diffuse alpha, a 4-bit alpha of 1
    // counts as 17 of 255.
    d->SetRenderState(D3DRS_ALPHAREF, 0x08);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    d->SetRenderState(D3DRS_CLIPPING, TRUE);
    d->SetRenderState(D3DRS_EDGEANTIALIAS, FALSE);
    d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    d->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
    d->SetRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // DrawText3D may override these filters and the cull mode directly; as they are recorded here,
    // the saved block restores them too. Any further state it changes belongs in this list as
    // well.
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->EndStateBlock(&block);
}

HRESULT CTextFont3D::RestoreDeviceState()
{
    if (!m_device) return E_FAIL;
    // A buffer in the default pool does not survive a device reset, so it is made here and
    // released in InvalidateDeviceState.
    HRESULT result = m_device->CreateVertexBuffer(BufferBytes, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0,
                                                  D3DPOOL_DEFAULT, &m_vertexBuffer);
    if (FAILED(result)) return result;
    // Only the list of states counts for this block; its values are captured anew at each draw.
    RecordStateBlock(m_savedState);
    RecordStateBlock(m_drawState);
    return S_OK;
}

HRESULT CTextFont3D::InvalidateDeviceState()
{
    ReleaseInterface(m_vertexBuffer);
    if (m_device) {
        if (m_savedState) m_device->DeleteStateBlock(m_savedState);
        if (m_drawState) m_device->DeleteStateBlock(m_drawState);
    }
    // Cleared handles let this run twice, as happens when the destructor follows an earlier call.
    m_savedState = m_drawState = 0;
    return S_OK;
}

HRESULT CTextFont3D::ReleaseDeviceResources()
{
    ReleaseInterface(m_texture);
    // The device is only borrowed: no reference was taken, so none is released. Drawing fails from
    // here until the next InitDeviceResources.
    m_device = nullptr;
    return S_OK;
}

SIZE CTextFont3D::GetTextExtent(const char* text) const
{
    // The first glyph's height serves for every row, and an empty text still measures one row. The
    // result is in texels: two rows of 20 and 10 give a width of 20.
    const float rowHeight = (m_texCoords[0][3] - m_texCoords[0][1]) * m_textureHeight;
    float width = 0.0f, lineWidth = 0.0f, height = rowHeight;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (*c == '\n') {
            lineWidth = 0.0f;
            height += rowHeight;
        }
        if (!HasGlyph(*c)) continue;
        lineWidth += (m_texCoords[*c - FirstChar][2] - m_texCoords[*c - FirstChar][0]) * m_textureWidth;
        if (lineWidth > width) width = lineWidth;
    }
    return {static_cast<LONG>(width), static_cast<LONG>(height)};
}

HRESULT CTextFont3D::DrawText3D(const char* text, DWORD flags)
{
    m_lastBatches = 0;
    if (!m_device || !m_vertexBuffer || !text) return E_FAIL;
    m_device->CaptureStateBlock(m_savedState);
    m_device->ApplyStateBlock(m_drawState);
    m_device->SetVertexShader(FontVertexFormat);
    m_device->SetStreamSource(0, m_vertexBuffer, sizeof(FontVertex));
    if (flags & DrawFiltered) {
        m_device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        m_device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    }
    if (flags & DrawTwoSided) m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    float startX = 0.0f, y = 0.0f;
    if (flags & DrawCentred) {
        const SIZE extent = GetTextExtent(text);
        startX = -(extent.cx / 10.0f) / 2.0f;
        y = -(extent.cy / 10.0f) / 2.0f;
    }
    const float rowHeight = (m_texCoords[0][3] - m_texCoords[0][1]) * m_textureHeight / 10.0f;
    // Rounded down to whole glyphs of six vertices, so that no glyph is split between batches:
    // room for 100 vertices would give 96.
    constexpr UINT Capacity = BufferBytes / sizeof(FontVertex) / 6 * 6;

    FontVertex* vertices = nullptr;
    UINT count = 0;
    auto flush = [&]() {
        // The buffer must be unlocked before it is drawn from. With nothing collected, the call
        // draws nothing, so it can also follow a failed lock.
        if (vertices) m_vertexBuffer->Unlock();
        vertices = nullptr;
        if (count) {
            m_device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, count / 3);
            ++m_lastBatches;
        }
        count = 0;
    };

    float x = startX;
    HRESULT result = S_OK;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
        if (*c == '\n') {
            x = startX;
            y -= rowHeight;
        }
        // Characters without a glyph (controls, and the bytes past 126) draw nothing.
        if (!HasGlyph(*c)) continue;
        const float* t = m_texCoords[*c - FirstChar];
        // Dividing by the scale undoes a reduced texture: 10 texels at scale 0.5 give 2 units, as
        // 20 texels do at full scale.
        const float w = (t[2] - t[0]) * m_textureWidth / (10.0f * m_textScale);
        const float h = (t[3] - t[1]) * m_textureHeight / (10.0f * m_textScale);
        if (count + 6 > Capacity) flush();
        if (!vertices) {
            BYTE* locked = nullptr;
            // Discarding hands out fresh memory, so a batch the device is still reading is not
            // overwritten.
            result = m_vertexBuffer->Lock(0, 0, &locked, D3DLOCK_DISCARD);
            // Leaves the loop without returning, so that the caller's state is still restored
            // below.
            if (FAILED(result)) break;
            vertices = reinterpret_cast<FontVertex*>(locked);
        }
        // The glyph's top row of texels goes to the upper edge (y + h).
        vertices[count++] = Vertex(x, y, t[0], t[3]);
        vertices[count++] = Vertex(x, y + h, t[0], t[1]);
        vertices[count++] = Vertex(x + w, y, t[2], t[3]);
        // The second triangle shares the diagonal. Both run clockwise as seen from -z, so they
        // also survive the culling set when DrawTwoSided is absent.
        vertices[count++] = Vertex(x + w, y + h, t[2], t[1]);
        vertices[count++] = Vertex(x + w, y, t[2], t[3]);
        vertices[count++] = Vertex(x, y + h, t[0], t[1]);
        x += w;
    }
    // Draws the last batch, which is usually only partly filled.
    flush();
    m_device->ApplyStateBlock(m_savedState);
    return result;
}
