/*
 * Carries out the script functions on one text scene. Each setter takes its arguments from the
 * call block and changes a scene field, the font or the child window; each getter writes a number
 * or a text back into the block. Changed fields are only stored here, and Refresh is what asks the
 * scene for a new frame. The methods use m_scene without a test, so CreateScene must have run
 * first. Text results share one buffer for the whole library.
 */
#include "Extensions/Text3D/extension_object.h"

#include <cstring>

namespace {

// The kept text result; null when there is none.
char* StringResult = nullptr;

// The arguments of one call, taken in order. A missing one reads as absent and the function
// does nothing, so a short call never reads through a null pointer.
struct Arguments {
    ExtensionCallBlock* block;
    bool complete = true;

    template <class T>
    T Take()
    {
        // Each call moves the block on by one argument, so the order of the Take calls must match
        // the script's parameter order.
        void* argument = NextArgument(block);
        if (!argument) {
            complete = false;
            return T{};
        }
        // The argument must really point to a T: a double is read as 8 bytes, an int32_t as 4.
        return *static_cast<const T*>(argument);
    }
    const char* TakeText()
    {
        // For text the argument pointer is itself the address of the characters, with no further
        // pointer in between.
        void* argument = NextArgument(block);
        if (!argument) complete = false;
        return argument ? static_cast<const char*>(argument) : "";
    }
};

}  // namespace

void* NextArgument(ExtensionCallBlock* block)
{
    // With an argumentCount of 2, indices 0 and 1 are handed out and a third request gives null
    // without moving nextArgument.
    if (!block || !block->arguments || block->nextArgument < 0 ||
        block->nextArgument >= block->argumentCount)
        return nullptr;
    return block->arguments[block->nextArgument++];
}

// The text handed out stays valid until the next text result or FreeStringResult. The old buffer
// is freed before text is read, so text must not point into it.
void SetStringResult(ExtensionCallBlock* block, const char* text)
{
    block->resultKind = ExtensionTextResult;
    FreeStringResult();
    const size_t length = std::strlen(text);
    // One extra byte holds the terminating null: "abc" takes 4.
    StringResult = new char[length + 1];
    std::memcpy(StringResult, text, length + 1);
    block->textResult = StringResult;
}

void SetNumberResult(ExtensionCallBlock* block, double value)
{
    block->resultKind = ExtensionNumberResult;
    block->numberResult = value;
}

void FreeStringResult()
{
    delete[] StringResult;
    StringResult = nullptr;
}

// Drops the pointer without freeing the buffer, unlike FreeStringResult.
void ForgetStringResult()
{
    StringResult = nullptr;
}

CExtensionObject::CExtensionObject(const char* applicationPath, HMODULE module, HWND dialogWindow,
                                   HWND hostWindow, int dialogId, int objectId)
    : m_applicationPath(applicationPath ? applicationPath : ""), m_module(module), m_dialogId(dialogId),
      m_objectId(objectId), m_dialogWindow(dialogWindow), m_hostWindow(hostWindow)
{
}

CExtensionObject::~CExtensionObject()
{
    // Cleared first, so the flag is already false while the scene is being destroyed.
    m_created = false;
    DestroyScene();
}

void CExtensionObject::CreateScene()
{
    m_scene = std::make_unique<CText3DScene>();
    RECT client{};
    GetClientRect(m_hostWindow, &client);
    // The scene covers the whole client area of the host window. After a failure the scene object
    // remains but its Window() is null, which the methods that move the window test for.
    m_scene->Create(m_module, m_hostWindow, client.left, client.top, client.right, client.bottom);
    m_created = true;
}

void CExtensionObject::DestroyScene()
{
    m_created = false;
    m_scene.reset();
}

// Gives the child window's rectangle in the host's client coordinates, which MoveWindow expects,
// or all zeros when there is no window.
RECT CExtensionObject::ChildRect() const
{
    RECT rect{};
    HWND child = m_scene ? m_scene->Window() : nullptr;
    if (!child || !GetWindowRect(child, &rect)) return RECT{};
    // Two points are the two corners. With the host's client origin at screen (100, 100), a child
    // from (150, 120) to (350, 220) becomes (50, 20) to (250, 120).
    MapWindowPoints(nullptr, m_hostWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CExtensionObject::Refresh(ExtensionCallBlock*)
{
    m_scene->RenderFrame();
}

void CExtensionObject::SetText(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const char* text = arguments.TakeText();
    // An empty text is ignored and the previous one stays.
    if (arguments.complete && *text) m_scene->m_text = text;
}

void CExtensionObject::GetText(ExtensionCallBlock* block)
{
    SetStringResult(block, m_scene->m_text.c_str());
}

void CExtensionObject::SetSize(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const int32_t width = arguments.Take<int32_t>();
    const int32_t height = arguments.Take<int32_t>();
    if (!arguments.complete || !m_scene->Window()) return;
    const RECT rect = ChildRect();
    // CDirect3DHost resets the back buffer on WM_EXITSIZEMOVE, which MoveWindow does not send, so
    // this changes the window alone.
    MoveWindow(m_scene->Window(), rect.left, rect.top, width, height, TRUE);
}

void CExtensionObject::SetPosition(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const int32_t x = arguments.Take<int32_t>();
    const int32_t y = arguments.Take<int32_t>();
    if (!arguments.complete || !m_scene->Window()) return;
    const RECT rect = ChildRect();
    // Width and height come from the current rectangle, so only the place changes.
    MoveWindow(m_scene->Window(), x, y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CExtensionObject::GetX(ExtensionCallBlock* block)
{
    SetNumberResult(block, ChildRect().left);
}

void CExtensionObject::GetY(ExtensionCallBlock* block)
{
    SetNumberResult(block, ChildRect().top);
}

void CExtensionObject::GetWidth(ExtensionCallBlock* block)
{
    const RECT rect = ChildRect();
    SetNumberResult(block, rect.right - rect.left);
}

void CExtensionObject::GetHeight(ExtensionCallBlock* block)
{
    const RECT rect = ChildRect();
    SetNumberResult(block, rect.bottom - rect.top);
}

void CExtensionObject::SetTextColor(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const int32_t colour = arguments.Take<int32_t>();
    if (arguments.complete) m_scene->m_colour = static_cast<COLORREF>(colour);
}

void CExtensionObject::GetTextColor(ExtensionCallBlock* block)
{
    // The signed cast mirrors SetTextColor: a script that stored -1 reads back -1 and not
    // 4294967295.
    SetNumberResult(block, static_cast<int32_t>(m_scene->m_colour));
}

void CExtensionObject::SetSpeed(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const double speed = arguments.Take<double>();
    if (arguments.complete) m_scene->m_speed = static_cast<float>(speed);
}

void CExtensionObject::GetSpeed(ExtensionCallBlock* block)
{
    // The speed is kept as a float, so a script that set 0.1 reads back about 0.1000000015.
    SetNumberResult(block, m_scene->m_speed);
}

void CExtensionObject::SetTextFont(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const char* face = arguments.TakeText();
    const int32_t size = arguments.Take<int32_t>();
    // The font changes only if both face and size were given.
    if (arguments.complete) m_scene->SetTextFont(face, size);
}

void CExtensionObject::EnableXRotation(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const int32_t on = arguments.Take<int32_t>();
    // Any nonzero value sets this component to 1, and the other two stay as they are, so turning
    // on X and then Y combines both.
    if (arguments.complete) m_scene->m_axis.x = on ? 1.0f : 0.0f;
}

void CExtensionObject::EnableYRotation(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const int32_t on = arguments.Take<int32_t>();
    if (arguments.complete) m_scene->m_axis.y = on ? 1.0f : 0.0f;
}

void CExtensionObject::EnableZRotation(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    const int32_t on = arguments.Take<int32_t>();
    if (arguments.complete) m_scene->m_axis.z = on ? 1.0f : 0.0f;
}

void CExtensionObject::SetTextPosition(ExtensionCallBlock* block)
{
    Arguments arguments{block};
    // Three separate statements fix the order x, y, z; as arguments of one call they could be
    // evaluated in any order.
    const double x = arguments.Take<double>();
    const double y = arguments.Take<double>();
    const double z = arguments.Take<double>();
    if (arguments.complete)
        m_scene->m_position = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

void CExtensionObject::GetTextX(ExtensionCallBlock* block)
{
    SetNumberResult(block, m_scene->m_position.x);
}

void CExtensionObject::GetTextY(ExtensionCallBlock* block)
{
    SetNumberResult(block, m_scene->m_position.y);
}

void CExtensionObject::GetTextZ(ExtensionCallBlock* block)
{
    SetNumberResult(block, m_scene->m_position.z);
}
