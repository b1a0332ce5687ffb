// A small Direct3D 8 frame for drawing inside another program's window: a child window over a
// rectangle of the host window, the choice of a device that can draw into a window, and single
// frames drawn on request with an animation clock. A scene derives from it and fills in the
// scene operations.
#pragma once
#include <windows.h>
#include <d3d8.h>

#include <vector>

// Errors of the frame, shown by ReportError.
enum Direct3DHostError : HRESULT {
    ErrorNoDirect3D = static_cast<HRESULT>(0x82000001),
    ErrorNoCompatibleDevices = static_cast<HRESULT>(0x82000003),
    ErrorNoWindowableDevices = static_cast<HRESULT>(0x82000004),
    ErrorNoHardwareDevice = static_cast<HRESULT>(0x82000005),
    ErrorHalNotCompatible = static_cast<HRESULT>(0x82000006),
    ErrorNoWindowedHal = static_cast<HRESULT>(0x82000007),
    ErrorNoDesktopHal = static_cast<HRESULT>(0x82000008),
    ErrorNoHalThisMode = static_cast<HRESULT>(0x82000009),
    ErrorNonZeroRefCount = static_cast<HRESULT>(0x8200000A),
    ErrorMediaNotFound = static_cast<HRESULT>(0x8200000B),
    ErrorResetFailed = static_cast<HRESULT>(0x8200000C),
};

enum ReportKind {
    ReportWarning = 0,
    ReportFatal = 1,
    ReportSwitchedToReference = 2,
};

// The message shown for an error code.
const char* ErrorMessage(HRESULT code);

struct D3DModeInfo {
    UINT width;
    UINT height;
    D3DFORMAT format;
    DWORD behavior;
    D3DFORMAT depthStencilFormat;
};

struct D3DDeviceInfo {
    D3DDEVTYPE type;
    D3DCAPS8 caps;
    std::vector<D3DModeInfo> modes;  // at most MaxModesPerDevice
    size_t currentMode = 0;
    bool canDoWindowed = false;
    bool windowed = false;
    D3DMULTISAMPLE_TYPE multiSampleType = D3DMULTISAMPLE_NONE;
};

struct D3DAdapterInfo {
    D3DADAPTER_IDENTIFIER8 identifier;
    D3DDISPLAYMODE desktopMode;
    std::vector<D3DDeviceInfo> devices;  // at most MaxDevicesPerAdapter
    size_t currentDevice = 0;
};

class CDirect3DHost {
public:
    static constexpr size_t MaxAdapters = 10;
    static constexpr size_t MaxDevicesPerAdapter = 5;
    static constexpr size_t MaxModesPerDevice = 150;
    static constexpr size_t MaxModesPerAdapter = 100;
    static constexpr size_t MaxFormatsPerAdapter = 20;

    CDirect3DHost();
    virtual ~CDirect3DHost();
    CDirect3DHost(const CDirect3DHost&) = delete;
    CDirect3DHost& operator=(const CDirect3DHost&) = delete;

    virtual HRESULT AdjustWindowStyle();
    virtual HRESULT ConfirmDeviceCaps(const D3DCAPS8* caps, DWORD behavior, D3DFORMAT format);
    virtual HRESULT InitOnce() { return S_OK; }
    virtual HRESULT InitDeviceResources() { return S_OK; }
    virtual HRESULT RestoreDeviceState() { return S_OK; }
    virtual HRESULT Animate() { return S_OK; }
    virtual HRESULT Render() { return S_OK; }
    virtual HRESULT InvalidateDeviceState() { return S_OK; }
    virtual HRESULT ReleaseDeviceResources() { return S_OK; }
    virtual HRESULT Cleanup() { return S_OK; }
    virtual HRESULT Create(HINSTANCE module, HWND hostWindow, int left, int top, int right, int bottom);
    virtual LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Pause(bool pause);

    HRESULT RenderFrame();
    void ReleaseDevice();
    HRESULT ReportError(HRESULT code, int kind);

    HWND Window() const { return m_window; }
    IDirect3DDevice8* Device() const { return m_device; }
    const D3DSURFACE_DESC& BackBuffer() const { return m_backBuffer; }
    float Time() const { return m_time; }
    int PauseCount() const { return m_pauseCount; }
    bool Ready() const { return m_ready; }

protected:
    HRESULT EnumerateDevices();
    HRESULT InitializeDevice();
    HRESULT ResizeDevice();
    bool FindDepthStencilFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT target, D3DFORMAT& found) const;
    void ReleaseDirect3D();
    void KeepFrame();
    bool PaintKeptFrame(HDC dc) const;

    std::vector<D3DAdapterInfo> m_adapters;
    size_t m_currentAdapter = 0;
    bool m_windowed = true;
    bool m_active = false;
    bool m_ready = false;
    bool m_frameMoving = true;
    bool m_singleStep = false;
    int m_pauseCount = 0;

    D3DPRESENT_PARAMETERS m_present{};
    DWORD m_behavior = 0;
    HWND m_window = nullptr;
    HWND m_focusWindow = nullptr;
    IDirect3D8* m_direct3D = nullptr;
    IDirect3DDevice8* m_device = nullptr;
    D3DCAPS8 m_caps{};
    D3DSURFACE_DESC m_backBuffer{};
    DWORD m_windowStyle = 0;
    RECT m_windowBounds{};
    RECT m_clientRect{};
    float m_time = 0.0f;
    float m_elapsedTime = 0.0f;

    // Wine shows nothing that Direct3D presents into a child window, nor anything drawn over
    // it: there the device draws into a hidden window, and each frame is read back from the
    // back buffer, drawn into ours with GDI and kept for repainting.
    bool m_copyFrames = false;
    HWND m_hiddenWindow = nullptr;
    std::vector<DWORD> m_frame;
    UINT m_frameWidth = 0;
    UINT m_frameHeight = 0;

    bool m_useDepthBuffer = false;
    DWORD m_minDepthBits = 16;
    DWORD m_minStencilBits = 0;
    bool m_showCursorWhenFullscreen = false;
};
