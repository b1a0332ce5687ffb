// The one object of a loaded copy of the library: what the host gave it, and the scene it
// draws in the host window. Its members are the script functions; each reads its arguments from
// the call block in order and writes its result there.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "Extensions/Text3D/text3d_scene.h"
#include "runtime/engine/extension_call_block.h"

class CExtensionObject {
public:
    CExtensionObject(const char* applicationPath, HMODULE module, HWND dialogWindow, HWND hostWindow,
                     int dialogId, int objectId);
    virtual ~CExtensionObject();
    CExtensionObject(const CExtensionObject&) = delete;
    CExtensionObject& operator=(const CExtensionObject&) = delete;

    void CreateScene();
    void DestroyScene();
    bool IsCreated() const { return m_created; }
    const CText3DScene* Scene() const { return m_scene.get(); }

    void Refresh(ExtensionCallBlock* block);
    void SetText(ExtensionCallBlock* block);
    void GetText(ExtensionCallBlock* block);
    void SetSize(ExtensionCallBlock* block);
    void SetPosition(ExtensionCallBlock* block);
    void GetX(ExtensionCallBlock* block);
    void GetY(ExtensionCallBlock* block);
    void GetWidth(ExtensionCallBlock* block);
    void GetHeight(ExtensionCallBlock* block);
    void SetTextColor(ExtensionCallBlock* block);
    void GetTextColor(ExtensionCallBlock* block);
    void SetSpeed(ExtensionCallBlock* block);
    void GetSpeed(ExtensionCallBlock* block);
    void SetTextFont(ExtensionCallBlock* block);
    void EnableXRotation(ExtensionCallBlock* block);
    void EnableYRotation(ExtensionCallBlock* block);
    void EnableZRotation(ExtensionCallBlock* block);
    void SetTextPosition(ExtensionCallBlock* block);
    void GetTextX(ExtensionCallBlock* block);
    void GetTextY(ExtensionCallBlock* block);
    void GetTextZ(ExtensionCallBlock* block);

private:
    RECT ChildRect() const;  // the scene window in the host window's client coordinates

    std::string m_applicationPath;
    HMODULE m_module;
    int m_dialogId;
    int m_objectId;
    HWND m_dialogWindow;
    HWND m_hostWindow;
    bool m_created = false;
    std::unique_ptr<CText3DScene> m_scene;
};

// The next argument of the block, or null when the caller passed no more.
void* NextArgument(ExtensionCallBlock* block);
// The text result: a copy kept by the library until the next text result or DestroyExtension.
void SetStringResult(ExtensionCallBlock* block, const char* text);
void SetNumberResult(ExtensionCallBlock* block, double value);
// Frees the kept text result; forgetting it leaves it to whoever still holds it.
void FreeStringResult();
void ForgetStringResult();
