// The picture an Extension object shows in the dialog editor: painted by its own extension
// library through the library's DrawPreview export. The library is loaded only for the call,
// and only from inside the project folder.
#pragma once
#include <windows.h>

#include <string>

class CImageBitmap;

// A library loaded for one call and freed when the call is over, whatever happened.
class CLibrary {
public:
    explicit CLibrary(const std::string& path) : module_(LoadLibraryA(path.c_str())) {}
    ~CLibrary()
    {
        if (module_) FreeLibrary(module_);
    }
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;
    FARPROC Export(const char* name) const { return module_ ? GetProcAddress(module_, name) : nullptr; }

private:
    HMODULE module_;
};

// The project folder followed by a name stored in a project; "" when the name could lead
// elsewhere (empty, absolute, with a drive, or with a ".." part) or there is no folder.
std::string ConfinedProjectPath(const std::string& folder, const std::string& relative);

// Paints a picture of the size with the library's DrawPreview (the font selected) into picture;
// false, and picture left empty, when the library cannot be loaded from the project folder or
// has no such export. depth is the screen's colour depth (0: read from the screen).
bool PaintExtensionPicture(const std::string& folder, const std::string& library, SIZE size,
                           HFONT font, int depth, CImageBitmap& picture);
