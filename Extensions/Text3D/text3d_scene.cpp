/*
 * Shows one text in a Direct3D window, turning about an axis and placed at a position. Animate
 * turns the time, speed, axis and position into the world matrix, and Render draws the text with
 * it through the font object. The device callbacks pass the font through the same steps of
 * creation and release as the scene, and each of them accepts a missing font.
 */
#include "Extensions/Text3D/text3d_scene.h"

#include <cstring>

namespace {

constexpr float QuarterPi = 0.78539816f;

D3DMATERIAL8 Material(COLORREF colour)
{
    D3DMATERIAL8 material{};
    const D3DCOLORVALUE value{GetRValue(colour) / 255.0f, GetGValue(colour) / 255.0f,
                              GetBValue(colour) / 255.0f, 1.0f};
    material.Diffuse = value;
    material.Ambient = value;
    return material;
}

}  // namespace

// A speed of 0 stands the text still rather than dividing by zero.
float RotationAngle(float seconds, float speed)
{
    // At speed 2, 3 seconds give 1.5 radians.
    return speed != 0.0f ? seconds / speed : 0.0f;
}

// The font is built from m_faceName and m_fontSize, which must stay declared before m_font so that
// their defaults are set by then.
CText3DScene::CText3DScene() : m_font(std::make_unique<CTextFont3D>(m_faceName, m_fontSize, 0)), m_world(IdentityMatrix())
{
}

CText3DScene::~CText3DScene()
{
    // Called here rather than left to the base destructor, because virtual calls made from here
    // still reach this class's overrides and m_font still exists.
    ReleaseDevice();
    m_font.reset();
    if (m_window) DestroyWindow(m_window);
    m_window = nullptr;
}

void CText3DScene::SetTextFont(const char* faceName, int size)
{
    if (!m_device) return;
    if (m_font) {
        // State blocks go first, since deleting them needs the device pointer that
        // ReleaseDeviceResources clears.
        m_font->InvalidateDeviceState();
        m_font->ReleaseDeviceResources();
    }
    // A longer name is cut: the buffer never overflows.
    std::strncpy(m_faceName, faceName ? faceName : "", sizeof m_faceName - 1);
    m_faceName[sizeof m_faceName - 1] = '\0';
    m_fontSize = size;
    m_font = std::make_unique<CTextFont3D>(m_faceName, m_fontSize, 0);
    // The new font missed the device callbacks that have already run, so both steps are made up
    // for here, in their usual order.
    m_font->InitDeviceResources(m_device);
    m_font->RestoreDeviceState();
}

HRESULT CText3DScene::InitDeviceResources()
{
    return m_font ? m_font->InitDeviceResources(m_device) : S_OK;
}

HRESULT CText3DScene::RestoreDeviceState()
{
    if (m_font) m_font->RestoreDeviceState();
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    m_device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    m_device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    // White ambient light times the material's ambient colour shows the text in its own colour
    // without any light source.
    m_device->SetRenderState(D3DRS_AMBIENT, 0x00FFFFFF);

    const D3DMATRIX identity = IdentityMatrix();
    m_device->SetTransform(D3DTS_WORLD, &identity);
    // From 10 units away, the 45 degree field of view shows about 8.3 units of height at the
    // origin.
    const D3DMATRIX view = LookAtMatrixLH({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    m_device->SetTransform(D3DTS_VIEW, &view);
    const float aspect = m_backBuffer.Height ? static_cast<float>(m_backBuffer.Width) / m_backBuffer.Height : 1.0f;
    const D3DMATRIX projection = PerspectiveMatrixLH(QuarterPi, aspect, 1.0f, 100.0f);
    m_device->SetTransform(D3DTS_PROJECTION, &projection);
    return S_OK;
}

HRESULT CText3DScene::Animate()
{
    m_world = RotationAxisMatrix(m_axis, RotationAngle(m_time, m_speed));
    // Writing the position into row 3 after the rotation makes the text turn on the spot and then
    // move, instead of circling the origin.
    m_world.m[3][0] = m_position.x;
    m_world.m[3][1] = m_position.y;
    m_world.m[3][2] = m_position.z;
    return S_OK;
}

HRESULT CText3DScene::Render()
{
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
    // A scene that cannot begin skips this frame without reporting an error.
    if (FAILED(m_device->BeginScene())) return S_OK;
    const D3DMATERIAL8 material = Material(m_colour);
    m_device->SetMaterial(&material);
    m_device->SetTransform(D3DTS_WORLD, &m_world);
    if (m_font) m_font->DrawText3D(m_text.c_str(), DrawCentred | DrawTwoSided | DrawFiltered);
    m_device->EndScene();
    return S_OK;
}

HRESULT CText3DScene::InvalidateDeviceState()
{
    return m_font ? m_font->InvalidateDeviceState() : S_OK;
}

HRESULT CText3DScene::ReleaseDeviceResources()
{
    return m_font ? m_font->ReleaseDeviceResources() : S_OK;
}

HRESULT CText3DScene::Cleanup()
{
    m_font.reset();
    return S_OK;
}

LRESULT CText3DScene::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CDirect3DHost::MsgProc(window, message, wParam, lParam);
}
