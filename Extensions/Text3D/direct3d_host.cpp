/*
 * Keeps a Direct3D 8 device alive inside a child window and drives the scene's virtual operations
 * around it. Create lists the adapters, makes the window and calls InitializeDevice; RenderFrame
 * then tests the device, animates, renders and presents. Window messages come back through
 * HostWindowProc to MsgProc, which stops and starts the clock, repaints, resets the device after a
 * resize and takes everything down on WM_CLOSE. Fatal errors use that same way out, because
 * ReportError sends WM_CLOSE. m_present outlives device creation, since ResizeDevice resets the
 * device with it.
 */
#include "Extensions/Text3D/direct3d_host.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Extensions/Text3D/frame_timer.h"

namespace {

// The visible child window and the hidden window share this class, so the messages of both reach
// HostWindowProc.
const char WindowClass[] = "D3D Window";

// The window procedure reaches the one host of this loaded copy through this pointer.
CDirect3DHost* ActiveHost = nullptr;

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window can receive messages while no host is registered, for instance when it outlives its
    // host; those get the default handling.
    if (ActiveHost) return ActiveHost->MsgProc(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

struct ErrorText {
    HRESULT code;
    const char* text;
};

// ErrorMessage searches from the top and returns the first match, so a code listed twice would
// only show its first text.
const ErrorText ErrorTexts[] = {
    {E_OUTOFMEMORY, "Not enough memory."},
    {ErrorNoDirect3D,
     "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
     "correctly installed on your\nsystem.  Also make sure that this program\nwas compiled with header "
     "files that match\nthe installed DirectX DLLs."},
    {ErrorNoCompatibleDevices, "Could not find any compatible Direct3D\ndevices."},
    {ErrorNoWindowableDevices,
     "This sample cannot run in a desktop\nwindow with the current display settings.\nPlease change your "
     "desktop settings to a\n16- or 32-bit display mode and re-run this\nsample."},
    {ErrorNoHardwareDevice, "No hardware-accelerated Direct3D devices\nwere found."},
    {ErrorHalNotCompatible,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator."},
    {ErrorNoWindowedHal,
     "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while the app is running "
     "to see a\nlist of available devices and modes."},
    {ErrorNoDesktopHal,
     "Your Direct3D hardware accelerator cannot\nrender into a window with the current\ndesktop display "
     "settings.\nPress F2 while the app is running to see a\nlist of available devices and modes."},
    {ErrorNoHalThisMode,
     "This sample requires functionality that is\nnot available on your Direct3D hardware\naccelerator "
     "with the current desktop display\nsettings.\nPress F2 while the app is running to see a\nlist of "
     "available devices and modes."},
    {ErrorNonZeroRefCount,
     "A D3D object has a non-zero reference\ncount (meaning things were not properly\ncleaned up)."},
    {ErrorMediaNotFound, "Could not load required media."},
    {ErrorResetFailed, "Could not reset the Direct3D device."},
    {D3DERR_OUTOFVIDEOMEMORY, "Not enough video memory."},
};

bool IsSixteenBit(D3DFORMAT format)
{
    // These are the formats the default mode choice prefers; the 4-4-4-4 formats are also 16 bits
    // wide but do not count here.
    return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5;
}

// Format descending, then width and height ascending.
bool ModeBefore(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b)
{
    // D3DFMT_X1R5G5B5 is 24, D3DFMT_R5G6B5 is 23 and D3DFMT_X8R8G8B8 is 22, so descending order
    // puts the 16-bit modes ahead of that 32-bit one.
    if (a.Format != b.Format) return a.Format > b.Format;
    if (a.Width != b.Width) return a.Width < b.Width;
    return a.Height < b.Height;
}

// The display modes of an adapter of at least 640 x 400, one per size and format, and their
// formats; both lists stop at their limits.
void CollectModes(IDirect3D8* d3d, UINT adapter, std::vector<D3DDISPLAYMODE>& modes,
                  std::vector<D3DFORMAT>& formats)
{
    const UINT count = d3d->GetAdapterModeCount(adapter);
    // The limit applies in the order the driver lists the modes. Sorting comes later, so once 100
    // are kept the remaining ones are dropped whatever their size.
    for (UINT i = 0; i < count && modes.size() < CDirect3DHost::MaxModesPerAdapter; ++i) {
        D3DDISPLAYMODE mode{};
        if (FAILED(d3d->EnumAdapterModes(adapter, i, &mode))) continue;
        if (mode.Width < 640 || mode.Height < 400) continue;
        // Drivers list a size and format once per refresh rate. The first is kept, so 800 x 600 at
        // 60 and at 75 Hz gives one entry.
        const bool known = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& m) {
            return m.Width == mode.Width && m.Height == mode.Height && m.Format == mode.Format;
        });
        if (known) continue;
        modes.push_back(mode);
        // When the format list is full the mode is still kept, but it matches no accepted format
        // in EnumerateDevices and drops out there.
        if (std::find(formats.begin(), formats.end(), mode.Format) == formats.end() &&
            formats.size() < CDirect3DHost::MaxFormatsPerAdapter)
            formats.push_back(mode.Format);
    }
    std::sort(modes.begin(), modes.end(), ModeBefore);
}

// True under Wine, whose Direct3D presents nothing visible into child windows.
bool ChildPresentsAreLost()
{
    // GetModuleHandleA adds no reference, so there is nothing to free.
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace

// Codes outside the table, such as the E_FAIL that Create reports when it gets no window, receive
// the general text, so the result is never null.
const char* ErrorMessage(HRESULT code)
{
    for (const ErrorText& entry : ErrorTexts)
        if (entry.code == code) return entry.text;
    return "Generic application error. Enable\ndebug output for detailed information.";
}

CDirect3DHost::CDirect3DHost() : m_copyFrames(ChildPresentsAreLost())
{
    // The newest host takes over the messages of all windows of this class.
    ActiveHost = this;
}

CDirect3DHost::~CDirect3DHost()
{
    // A newer host may already have taken the pointer, and clearing it then would cut off that
    // host's messages.
    if (ActiveHost == this) ActiveHost = nullptr;
}

// m_windowStyle must be filled before this runs. Create reads it from the new child window before
// it calls InitializeDevice, which calls this method on every attempt.
HRESULT CDirect3DHost::AdjustWindowStyle()
{
    if (m_windowed) SetWindowLongPtrA(m_window, GWL_STYLE, static_cast<LONG_PTR>(m_windowStyle));
    else SetWindowLongPtrA(m_window, GWL_STYLE, WS_POPUP | WS_SYSMENU | WS_VISIBLE);
    return S_OK;
}

// Asks the scene whether it can work with a format and a vertex processing mode. The default
// accepts, so the first mode tried in EnumerateDevices wins.
HRESULT CDirect3DHost::ConfirmDeviceCaps(const D3DCAPS8*, DWORD, D3DFORMAT)
{
    return S_OK;
}

// Tries the candidates in table order and writes found only on success. If 16 depth and 8 stencil
// bits are required, D16 fails on stencil, D15S1 on depth and D24X8 on stencil, so D24S8 is the
// first one the device is asked about.
bool CDirect3DHost::FindDepthStencilFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT target,
                                           D3DFORMAT& found) const
{
    const struct {
        D3DFORMAT format;
        DWORD depth, stencil;
    } candidates[] = {
        {D3DFMT_D16, 16, 0},   {D3DFMT_D15S1, 15, 1},  {D3DFMT_D24X8, 24, 0},
        {D3DFMT_D24S8, 24, 8}, {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
    };
    for (const auto& candidate : candidates) {
        if (m_minDepthBits > candidate.depth || m_minStencilBits > candidate.stencil) continue;
        if (FAILED(m_direct3D->CheckDeviceFormat(adapter, type, target, D3DUSAGE_DEPTHSTENCIL,
                                                 D3DRTYPE_SURFACE, candidate.format)))
            continue;
        // A device may support a depth format and still be unable to pair it with this colour
        // format, so both checks must pass.
        if (FAILED(m_direct3D->CheckDepthStencilMatch(adapter, type, target, target, candidate.format)))
            continue;
        found = candidate.format;
        return true;
    }
    return false;
}

// Fills m_adapters, then selects the first device that can draw into a window. Devices without
// modes and adapters without devices are left out, which is why InitializeDevice can index the
// current device and mode without testing for empty lists.
HRESULT CDirect3DHost::EnumerateDevices()
{
    const D3DDEVTYPE types[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_REF};
    const UINT adapterCount = std::min<UINT>(m_direct3D->GetAdapterCount(), MaxAdapters);
    for (UINT adapter = 0; adapter < adapterCount; ++adapter) {
        D3DAdapterInfo info{};
        // The flag skips the lookup of the driver's certification, which can be slow.
        m_direct3D->GetAdapterIdentifier(adapter, D3DENUM_NO_WHQL_LEVEL, &info.identifier);
        m_direct3D->GetAdapterDisplayMode(adapter, &info.desktopMode);
        std::vector<D3DDISPLAYMODE> modes;
        std::vector<D3DFORMAT> formats;
        CollectModes(m_direct3D, adapter, modes, formats);

        for (D3DDEVTYPE type : types) {
            D3DDeviceInfo device{};
            device.type = type;
            if (FAILED(m_direct3D->GetDeviceCaps(adapter, type, &device.caps))) continue;
            // These three lists run in parallel: index f describes the same accepted format in
            // each, so an entry must be added to all of them or to none.
            std::vector<D3DFORMAT> taken;
            std::vector<DWORD> behaviors;
            std::vector<D3DFORMAT> depthFormats;
            for (D3DFORMAT format : formats) {
                // FALSE asks about full-screen use. Drawing into a window is judged further down,
                // from the desktop format and Caps2.
                if (FAILED(m_direct3D->CheckDeviceType(adapter, type, format, format, FALSE))) continue;
                DWORD behavior = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
                bool accepted = false;
                if (device.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
                    // Four entries are the most that can be added: pure hardware if the device
                    // offers it, then hardware, mixed and software. The first one the scene
                    // confirms is used.
                    DWORD tries[4];
                    int count = 0;
                    if (device.caps.DevCaps & D3DDEVCAPS_PUREDEVICE)
                        tries[count++] = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
                    tries[count++] = D3DCREATE_HARDWARE_VERTEXPROCESSING;
                    tries[count++] = D3DCREATE_MIXED_VERTEXPROCESSING;
                    tries[count++] = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
                    for (int i = 0; i < count && !accepted; ++i) {
                        if (SUCCEEDED(ConfirmDeviceCaps(&device.caps, tries[i], format))) {
                            behavior = tries[i];
                            accepted = true;
                        }
                    }
                } else {
                    accepted = SUCCEEDED(ConfirmDeviceCaps(&device.caps, behavior, format));
                }
                if (!accepted) continue;
                D3DFORMAT depth = D3DFMT_UNKNOWN;
                // Without a depth buffer the format stays D3DFMT_UNKNOWN. With one, a colour
                // format that has no matching depth format is given up.
                if (m_useDepthBuffer && !FindDepthStencilFormat(adapter, type, format, depth)) continue;
                taken.push_back(format);
                behaviors.push_back(behavior);
                depthFormats.push_back(depth);
            }
            // The sorted modes form the outer loop, so device.modes keeps their order; the choice
            // of the default mode below builds on it.
            for (const D3DDISPLAYMODE& mode : modes) {
                for (size_t f = 0; f < taken.size() && device.modes.size() < MaxModesPerDevice; ++f) {
                    if (mode.Format != taken[f]) continue;
                    device.modes.push_back({mode.Width, mode.Height, mode.Format, behaviors[f], depthFormats[f]});
                }
            }
            // 640 x 480, in a 16-bit format when there is one.
            for (size_t m = 0; m < device.modes.size(); ++m) {
                const D3DModeInfo& mode = device.modes[m];
                if (mode.width != 640 || mode.height != 480) continue;
                // A match is provisional until a 16-bit one ends the search. Given 640 x 480 in
                // R5G6B5 and X8R8G8B8, R5G6B5 sorts first and the break keeps X8R8G8B8 from
                // replacing it. Without any such mode currentMode stays 0.
                device.currentMode = m;
                if (IsSixteenBit(mode.format)) break;
            }
            // A windowed back buffer takes the desktop format, so that format must be among the
            // accepted ones as well.
            const bool desktopTaken =
                std::find(taken.begin(), taken.end(), info.desktopMode.Format) != taken.end();
            if (desktopTaken && (device.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED)) {
                device.canDoWindowed = true;
                device.windowed = true;
            }
            if (!device.modes.empty() && info.devices.size() < MaxDevicesPerAdapter)
                info.devices.push_back(device);
        }
        if (!info.devices.empty()) m_adapters.push_back(info);
    }
    if (m_adapters.empty()) return ErrorNoCompatibleDevices;

    // Adapter order counts before device type: a reference device on the first adapter is taken
    // ahead of a HAL device on the second.
    for (size_t a = 0; a < m_adapters.size(); ++a) {
        for (size_t d = 0; d < m_adapters[a].devices.size(); ++d) {
            const D3DDeviceInfo& device = m_adapters[a].devices[d];
            if (!device.canDoWindowed) continue;
            m_currentAdapter = a;
            m_adapters[a].currentDevice = d;
            m_windowed = true;
            if (device.type == D3DDEVTYPE_REF) ReportError(ErrorNoHardwareDevice, ReportSwitchedToReference);
            return S_OK;
        }
    }
    return ErrorNoWindowableDevices;
}

// Builds things in the order they depend on each other: Direct3D, device list, windows, InitOnce,
// device, clock. Any failure is reported as fatal. Once m_window exists, that report also closes
// it, so Window() is null when Create returns the error.
HRESULT CDirect3DHost::Create(HINSTANCE module, HWND hostWindow, int left, int top, int right, int bottom)
{
    m_direct3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (!m_direct3D) return ReportError(ErrorNoDirect3D, ReportFatal);
    HRESULT result = EnumerateDevices();
    if (FAILED(result)) {
        ReleaseDirect3D();
        return ReportError(result, ReportFatal);
    }

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = HostWindowProc;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconA(module, MAKEINTRESOURCEA(101));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = WindowClass;
    // If the class is already registered for this module, the call fails and CreateWindowExA uses
    // the existing class.
    RegisterClassA(&windowClass);
    // The edges are turned into a position and a size: left 10 and right 310 give a width of 300.
    m_window = CreateWindowExA(0, WindowClass, "", WS_CHILD | WS_VISIBLE, left, top, right - left,
                               bottom - top, hostWindow, nullptr, module, nullptr);
    if (!m_window) {
        ReleaseDirect3D();
        return ReportError(E_FAIL, ReportFatal);
    }
    m_focusWindow = m_window;
    if (m_copyFrames) {
        // Direct3D draws into a hidden window of the same size; the frames are copied to ours.
        m_hiddenWindow = CreateWindowExA(0, WindowClass, "", WS_POPUP, 0, 0, right - left, bottom - top,
                                         nullptr, nullptr, module, nullptr);
        // If the hidden window could not be made, the child window remains the one the device is
        // created on.
        if (m_hiddenWindow) m_focusWindow = m_hiddenWindow;
    }
    // InitializeDevice needs all three values: the style for windowed mode, the screen bounds to
    // put the window back in place, and the client area for the size of the back buffer.
    m_windowStyle = static_cast<DWORD>(GetWindowLongPtrA(m_window, GWL_STYLE));
    GetWindowRect(m_window, &m_windowBounds);
    GetClientRect(m_window, &m_clientRect);

    // This runs before there is a device, so an override cannot use Device() yet.
    result = InitOnce();
    if (SUCCEEDED(result)) result = InitializeDevice();
    if (FAILED(result)) {
        ReleaseDirect3D();
        return ReportError(result, ReportFatal);
    }
    FrameTimer(TimerStart);
    m_ready = true;
    m_active = true;
    return S_OK;
}

// Tries the current device and, when a HAL device fails, changes to the reference device of the
// first adapter and tries again. The loop ends because a failure on any device type other than HAL
// returns at once.
HRESULT CDirect3DHost::InitializeDevice()
{
    for (;;) {
        D3DAdapterInfo& adapter = m_adapters[m_currentAdapter];
        D3DDeviceInfo& device = adapter.devices[adapter.currentDevice];
        const D3DModeInfo& mode = device.modes[device.currentMode];
        m_windowed = device.windowed;
        AdjustWindowStyle();

        m_present = {};
        m_present.Windowed = m_windowed;
        m_present.BackBufferCount = 1;
        m_present.MultiSampleType = device.multiSampleType;
        m_present.SwapEffect = D3DSWAPEFFECT_DISCARD;
        m_present.EnableAutoDepthStencil = m_useDepthBuffer;
        m_present.AutoDepthStencilFormat = mode.depthStencilFormat;
        m_present.hDeviceWindow = m_focusWindow;
        // KeepFrame locks the back buffer, which Direct3D allows only when the device was created
        // with this flag.
        if (m_copyFrames) m_present.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
        // In a window the mode's size plays no part: a client area of 300 x 200 gets a 300 x 200
        // back buffer even if the chosen mode is 640 x 480.
        if (m_windowed) {
            m_present.BackBufferWidth = static_cast<UINT>(m_clientRect.right - m_clientRect.left);
            m_present.BackBufferHeight = static_cast<UINT>(m_clientRect.bottom - m_clientRect.top);
            m_present.BackBufferFormat = adapter.desktopMode.Format;
        } else {
            m_present.BackBufferWidth = mode.width;
            m_present.BackBufferHeight = mode.height;
            m_present.BackBufferFormat = mode.format;
        }

        HRESULT result = m_direct3D->CreateDevice(static_cast<UINT>(m_currentAdapter), device.type,
                                                  m_focusWindow, mode.behavior, &m_present, &m_device);
        if (SUCCEEDED(result)) {
            m_behavior = mode.behavior;
            m_device->GetDeviceCaps(&m_caps);
            if (m_windowed) {
                // The child window keeps its place and size in the host window.
                POINT corner{m_windowBounds.left, m_windowBounds.top};
                // SetWindowPos expects a child's position in the client coordinates of its parent.
                // With the parent's client origin at screen (100, 200), a corner at (110, 220)
                // becomes (10, 20).
                ScreenToClient(GetParent(m_window), &corner);
                SetWindowPos(m_window, nullptr, corner.x, corner.y, m_windowBounds.right - m_windowBounds.left,
                             m_windowBounds.bottom - m_windowBounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
            }
            IDirect3DSurface8* back = nullptr;
            if (SUCCEEDED(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
                back->GetDesc(&m_backBuffer);
                // GetBackBuffer added a reference, and a surface still held would make a later
                // Reset fail.
                back->Release();
            }
            result = InitDeviceResources();
            if (SUCCEEDED(result)) result = RestoreDeviceState();
            if (SUCCEEDED(result)) return S_OK;
            // Both steps run even if InitDeviceResources was the one that failed, so overrides
            // must cope with resources that were never made.
            InvalidateDeviceState();
            ReleaseDeviceResources();
            m_device->Release();
            m_device = nullptr;
        }
        if (device.type != D3DDEVTYPE_HAL) return result;

        // A HAL device that failed: the reference device of the first adapter, if it has one.
        ReportError(result, ReportSwitchedToReference);
        m_currentAdapter = 0;
        D3DAdapterInfo& first = m_adapters[0];
        auto reference = std::find_if(first.devices.begin(), first.devices.end(),
                                      [](const D3DDeviceInfo& d) { return d.type == D3DDEVTYPE_REF; });
        if (reference == first.devices.end()) return result;
        first.currentDevice = static_cast<size_t>(reference - first.devices.begin());
    }
}

// The caller sets m_present first, because Reset takes size and format from it. The scene must let
// go of its default-pool resources before Reset, which fails while they exist, and
// RestoreDeviceState makes them again.
HRESULT CDirect3DHost::ResizeDevice()
{
    HRESULT result = InvalidateDeviceState();
    if (FAILED(result)) return result;
    result = m_device->Reset(&m_present);
    if (FAILED(result)) return result;
    IDirect3DSurface8* back = nullptr;
    if (SUCCEEDED(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
        back->GetDesc(&m_backBuffer);
        back->Release();
    }
    result = RestoreDeviceState();
    if (FAILED(result)) return result;
    // RenderFrame skips Animate while the animation is stopped. The single step makes it run once
    // more after the reset.
    if (!m_frameMoving) {
        m_singleStep = true;
        FrameTimer(TimerStart);
        FrameTimer(TimerStop);
    }
    return S_OK;
}

// Draws one frame on request. With no device, or with a lost one, it reports success and draws
// nothing, so the caller can simply call again later.
HRESULT CDirect3DHost::RenderFrame()
{
    if (!m_device) return S_OK;
    HRESULT result = m_device->TestCooperativeLevel();
    if (FAILED(result)) {
        // A lost device cannot be reset yet; D3DERR_DEVICENOTRESET on a later call tells that it
        // can.
        if (result == D3DERR_DEVICELOST) return S_OK;
        if (result != D3DERR_DEVICENOTRESET) return result;
        // The desktop format may have changed while the device was lost, and a windowed device has
        // to be reset to the current one.
        if (m_windowed) {
            D3DAdapterInfo& adapter = m_adapters[m_currentAdapter];
            m_direct3D->GetAdapterDisplayMode(static_cast<UINT>(m_currentAdapter), &adapter.desktopMode);
            m_present.BackBufferFormat = adapter.desktopMode.Format;
        }
        // This call ends with the reset, and drawing resumes with the next one.
        return ResizeDevice();
    }

    const float time = static_cast<float>(FrameTimer(TimerApplicationTime));
    const float elapsed = static_cast<float>(FrameTimer(TimerElapsedTime));
    // The clock has not advanced since the last frame, so nothing is animated or drawn.
    if (elapsed == 0.0f && m_frameMoving) return S_OK;
    if (m_frameMoving || m_singleStep) {
        m_time = time;
        m_elapsedTime = elapsed;
        result = Animate();
        if (FAILED(result)) return result;
        m_singleStep = false;
    }
    result = Render();
    if (FAILED(result)) return result;
    // The copy has to be made before Present, because D3DSWAPEFFECT_DISCARD leaves the back buffer
    // undefined afterwards. UpdateWindow sends WM_PAINT directly, so MsgProc has painted the new
    // frame by the time it returns.
    if (m_copyFrames) {
        KeepFrame();
        InvalidateRect(m_window, nullptr, FALSE);
        UpdateWindow(m_window);
    }
    m_device->Present(nullptr, nullptr, nullptr, nullptr);
    return S_OK;
}

// Undoes Create except for m_window, which WM_CLOSE destroys afterwards. Scene resources go before
// the device, and the hidden window goes after it because the device was created on that window.
// The null tests allow a call after a failed Create; Cleanup runs in that case too and must allow
// for it.
void CDirect3DHost::ReleaseDevice()
{
    m_active = false;
    m_ready = false;
    if (m_device) {
        InvalidateDeviceState();
        ReleaseDeviceResources();
        m_device->Release();
        m_device = nullptr;
    }
    ReleaseDirect3D();
    if (m_hiddenWindow) DestroyWindow(m_hiddenWindow);
    m_hiddenWindow = nullptr;
    Cleanup();
}

// Only 32-bit back buffers are kept; others are shown by Present alone.
void CDirect3DHost::KeepFrame()
{
    const D3DFORMAT format = m_backBuffer.Format;
    if (format != D3DFMT_X8R8G8B8 && format != D3DFMT_A8R8G8B8) return;
    IDirect3DSurface8* back = nullptr;
    if (FAILED(m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return;
    D3DLOCKED_RECT locked{};
    // If the lock fails, the frame kept earlier stays and is painted again.
    if (SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        m_frameWidth = m_backBuffer.Width;
        m_frameHeight = m_backBuffer.Height;
        m_frame.resize(static_cast<size_t>(m_frameWidth) * m_frameHeight);
        // Rows are copied one by one because Pitch can be larger than the pixels need. At 500
        // pixels a row takes 2000 bytes; with a pitch of 2048, row 3 is read from byte 6144 and
        // stored from element 1500.
        for (UINT row = 0; row < m_frameHeight; ++row)
            std::memcpy(&m_frame[static_cast<size_t>(row) * m_frameWidth],
                        static_cast<const BYTE*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                        m_frameWidth * sizeof(DWORD));
        back->UnlockRect();
    }
    back->Release();
}

// The kept frame stretched over the window, as Present would show it.
bool CDirect3DHost::PaintKeptFrame(HDC dc) const
{
    if (m_frame.empty()) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(m_frameWidth);
    // A negative height marks the rows as running from top to bottom, as KeepFrame stored them. A
    // positive one would turn the picture upside down.
    info.bmiHeader.biHeight = -static_cast<LONG>(m_frameHeight);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    RECT client{};
    GetClientRect(m_window, &client);
    StretchDIBits(dc, 0, 0, client.right, client.bottom, 0, 0, static_cast<int>(m_frameWidth),
                  static_cast<int>(m_frameHeight), m_frame.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    return true;
}

// Create calls this on failure and ReleaseDevice calls it again when WM_CLOSE follows; the null
// pointer keeps the second call from releasing twice.
void CDirect3DHost::ReleaseDirect3D()
{
    if (m_direct3D) m_direct3D->Release();
    m_direct3D = nullptr;
}

// Pauses are counted, so they can nest. Two Pause(true) calls raise the count to 2 and stop the
// clock once; the first Pause(false) leaves it stopped at 1, and the second reaches 0 and starts
// it.
void CDirect3DHost::Pause(bool pause)
{
    m_pauseCount += pause ? 1 : -1;
    m_ready = m_pauseCount == 0;
    // m_ready is set before this return, so it follows the count even when the animation is
    // stopped.
    if (!m_frameMoving) return;
    if (pause && m_pauseCount == 1) FrameTimer(TimerStop);
    if (!pause && m_pauseCount == 0) FrameTimer(TimerStart);
}

// Blocks until the message box is closed and hands the code back, so a caller can return the call
// itself. SendMessageA returns only after WM_CLOSE has been handled, so after a fatal report the
// device and m_window are gone.
HRESULT CDirect3DHost::ReportError(HRESULT code, int kind)
{
    std::string text = ErrorMessage(code);
    UINT icon = MB_ICONWARNING;
    if (kind == ReportFatal) {
        text += "\n\nThis sample will now exit.";
        icon = MB_ICONERROR;
    } else if (kind == ReportSwitchedToReference) {
        text += "\n\nSwitching to the reference rasterizer,\na software device that implements the entire\n"
                "Direct3D feature set, but runs very slowly.";
    }
    MessageBoxA(nullptr, text.c_str(), "", icon | MB_OK);
    if (kind == ReportFatal && m_window) SendMessageA(m_window, WM_CLOSE, 0, 0);
    return code;
}

// Cases that return have dealt with the message completely; those that break still pass it on to
// DefWindowProcA.
LRESULT CDirect3DHost::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        m_active = wParam != SIZE_MINIMIZED && wParam != SIZE_MAXHIDE;
        break;
    case WM_ERASEBKGND:
        // Reporting the background as erased keeps the white class brush from flashing up before
        // the frame is painted.
        if (m_copyFrames && !m_frame.empty()) return 1;
        break;
    case WM_PAINT:
        if (m_device && !m_ready && m_windowed) m_device->Present(nullptr, nullptr, nullptr, nullptr);
        if (m_copyFrames && !m_frame.empty()) {
            PAINTSTRUCT paint;
            // BeginPaint also marks the window as up to date; otherwise WM_PAINT would keep
            // coming.
            HDC dc = BeginPaint(window, &paint);
            PaintKeptFrame(dc);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {100, 100};
        break;
    case WM_MOUSEMOVE:
        if (m_active && m_ready && m_device) {
            POINT cursor;
            GetCursorPos(&cursor);
            m_device->SetCursorPosition(static_cast<UINT>(cursor.x), static_cast<UINT>(cursor.y), 0);
        }
        break;
    case WM_ENTERMENULOOP: Pause(true); break;
    case WM_EXITMENULOOP: Pause(false); break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) return TRUE;
        break;
    case WM_ENTERSIZEMOVE:
        // Dragging stops the clock directly instead of through Pause, so m_pauseCount and m_ready
        // stay as they are.
        if (m_frameMoving) FrameTimer(TimerStop);
        break;
    case WM_EXITSIZEMOVE: {
        if (m_frameMoving) FrameTimer(TimerStart);
        if (!m_windowed || !m_device) break;
        RECT client{};
        GetClientRect(m_window, &client);
        // Client rectangles start at (0, 0), so right and bottom are the whole size. A move
        // without a change of size ends here and needs no reset.
        if (client.right == m_clientRect.right && client.bottom == m_clientRect.bottom) break;
        m_clientRect = client;
        m_present.BackBufferWidth = static_cast<UINT>(client.right);
        m_present.BackBufferHeight = static_cast<UINT>(client.bottom);
        m_ready = false;
        if (FAILED(ResizeDevice())) {
            ReportError(ErrorResetFailed, ReportFatal);
            // The fatal report has already destroyed the window, so the message must not go on to
            // DefWindowProcA.
            return 0;
        }
        m_ready = true;
        break;
    }
    case WM_CLOSE:
        // The window goes, and the host program goes on: a failed scene must never end it.
        ReleaseDevice();
        DestroyWindow(window);
        // The hidden window uses this procedure too, so m_window is cleared only when it is the
        // one being closed.
        if (m_window == window) m_window = nullptr;
        return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
