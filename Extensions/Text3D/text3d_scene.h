// The extension's scene: one line of text as flat 3-D glyphs, in a font and a colour, turning
// about an axis at a speed, placed at a position.
#pragma once
#include <memory>
#include <string>

#include "Extensions/Text3D/direct3d_host.h"
#include "Extensions/Text3D/matrix_math.h"
#include "Extensions/Text3D/text_font_3d.h"

class CText3DScene : public CDirect3DHost {
public:
    CText3DScene();
    ~CText3DScene() override;

    HRESULT InitDeviceResources() override;
    HRESULT RestoreDeviceState() override;
    HRESULT Animate() override;
    HRESULT Render() override;
    HRESULT InvalidateDeviceState() override;
    HRESULT ReleaseDeviceResources() override;
    HRESULT Cleanup() override;
    LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // A new font for the text; nothing without a device.
    void SetTextFont(const char* faceName, int size);

    const D3DMATRIX& World() const { return m_world; }
    const CTextFont3D* Font() const { return m_font.get(); }

    std::string m_text = "Text 3D";
    COLORREF m_colour = RGB(255, 0, 0);
    float m_speed = 1.0f;
    Vector3 m_axis{0.0f, 1.0f, 0.0f};
    Vector3 m_position{0.0f, 0.0f, 0.0f};

private:
    char m_faceName[100] = "Arial";
    int m_fontSize = 15;
    std::unique_ptr<CTextFont3D> m_font;
    D3DMATRIX m_world;
};

// The angle in radians after seconds at a speed (a larger speed turns more slowly).
float RotationAngle(float seconds, float speed);
