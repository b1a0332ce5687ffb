/*
 * Turns a library name stored in a project into a path below the project folder and lets that
 * library draw its own preview. PaintExtensionPicture gets the path from ConfinedProjectPath,
 * loads the module, has its export draw into an off-screen bitmap and copies the result into the
 * caller's picture. The module object lives until the function returns, so the export's address
 * stays valid through the call.
 */
#include "authoring/dialogeditor/extension_preview.h"

#include "framework/gdi.h"
#include "runtime/services/image_bitmap.h"

namespace {

using DrawPreviewProc = int(__cdecl*)(HDC dc, int width, int height);

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

}  // namespace

std::string ConfinedProjectPath(const std::string& folder, const std::string& relative)
{
    if (folder.empty() || relative.empty() || IsSeparator(relative[0])) return "";
    if (relative.find(':') != std::string::npos) return "";
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end])) ++end;
        std::string part = relative.substr(start, end - start);
        // Trailing dots and blanks are dropped by the file system: "..." and ".. " are "..".
        while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
        // A part emptied by the trimming held only dots and blanks, so "a\..\b.dll" and
        // "a\.\b.dll" are both refused. A doubled separator gives a part of zero length and
        // passes.
        if (part.empty() && end > start) return "";
        start = end + 1;
    }
    // Nothing is put between the two, so the folder has to bring its own trailing separator.
    return folder + relative;
}

bool PaintExtensionPicture(const std::string& folder, const std::string& library, SIZE size,
                           HFONT font, int depth, CImageBitmap& picture)
{
    picture.Reset();
    const std::string path = ConfinedProjectPath(folder, library);
    if (path.empty() || size.cx <= 0 || size.cy <= 0) return false;
    CLibrary module(path);
    auto draw = reinterpret_cast<DrawPreviewProc>(reinterpret_cast<void*>(module.Export("DrawPreview")));
    if (!draw) return false;
    if (depth <= 0) {
        CClientDc screen(nullptr);
        depth = GetDeviceCaps(screen.Get(), BITSPIXEL);
    }
    CBitmapHandle bitmap(CreateBitmap(size.cx, size.cy, 1, static_cast<UINT>(depth), nullptr));
    if (!bitmap) return false;
    {
        // The inner block ends the selections and the memory DC before CopyFrom reads the bitmap.
        CMemoryDc dc(nullptr);
        if (!dc.Get()) return false;
        CSelectScope selectBitmap(dc.Get(), bitmap.Get());
        CSelectScope selectFont(dc.Get(), font ? font : GetStockObject(DEFAULT_GUI_FONT));
        draw(dc.Get(), size.cx, size.cy);
    }
    return picture.CopyFrom(bitmap.Get());
}
