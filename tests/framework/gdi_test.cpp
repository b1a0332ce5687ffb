// GDI owners and selections: everything selected is put back and everything made is deleted.
#include "framework/gdi.h"
#include "framework/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts for the whole process, so objects that other code makes between two calls show up as
// well.
DWORD GdiObjectCount()
{
    return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}

}  // namespace

TEST(Gdi, SelectionPutsBackWhatItReplacedAndOwnersDeleteTheirObjects)
{
    // Lives longer than the block below, so what it holds can be looked at after the selections
    // have ended.
    CMemoryDc dc;
    ASSERT_TRUE(dc.Get());
    HGDIOBJ originalPen = GetCurrentObject(dc.Get(), OBJ_PEN);
    HGDIOBJ originalBitmap = GetCurrentObject(dc.Get(), OBJ_BITMAP);
    // A bare copy of the handle, used after the owner is gone to ask whether the object still
    // exists.
    HPEN penHandle;
    {
        CPenHandle pen(CreatePen(PS_SOLID, 3, RGB(255, 0, 0)));
        // One bit per pixel: a monochrome bitmap can be selected into any memory DC.
        CBitmapHandle bitmap(CreateBitmap(8, 8, 1, 1, nullptr));
        penHandle = pen.Get();
        // The selections are declared after the owners and so end before them. The old pen and
        // bitmap are back in the DC by the time the new ones are deleted; in the other order the
        // owners would delete objects still selected.
        CSelectScope selectPen(dc.Get(), pen.Get());
        CSelectScope selectBitmap(dc.Get(), bitmap.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PEN), pen.Get());
        EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), bitmap.Get());
    }
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_PEN), originalPen);
    EXPECT_EQ(GetCurrentObject(dc.Get(), OBJ_BITMAP), originalBitmap);
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(penHandle), 0u);
}

TEST(Gdi, OwnersMoveAndRelease)
{
    CBrushHandle first(CreateSolidBrush(RGB(1, 2, 3)));
    HBRUSH handle = first.Get();
    CBrushHandle second(std::move(first));
    // The source has to be empty after the move, or both owners would delete the same brush.
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), handle);
    // Release gives the handle up without deleting it, so the brush is still alive below and the
    // test deletes it itself.
    HBRUSH kept = second.Release();
    EXPECT_FALSE(second);
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    DeleteObject(kept);
}

TEST(Gdi, ObjectsMadeInALoopAreAllReleased)
{
    ASSERT_TRUE(RegisterWindowClass("ZtxFrameworkGdiWindow"));
    CWindow window;
    ASSERT_TRUE(window.Create(0, "ZtxFrameworkGdiWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64,
                              nullptr, 0));
    // Bare handles from every run, six each time, looked at only after their owners are gone. The
    // two window DCs are left out because they are released to the system and not deleted.
    std::vector<HGDIOBJ> made;
    auto draw = [&] {
        CClientDc client(window.GetHwnd());
        CWindowDc whole(window.GetHwnd());
        CMemoryDc memory(client.Get());
        CBitmapHandle bitmap(CreateCompatibleBitmap(client.Get(), 32, 32));
        CFontHandle font = CreatePointFontHandle(90, "Tahoma");
        CBrushHandle brush(CreateSolidBrush(RGB(0, 128, 0)));
        CPenHandle pen(CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
        CRegionHandle region(CreateRectRgn(0, 0, 10, 10));
        made.insert(made.end(), {memory.Get(), bitmap.Get(), font.Get(), brush.Get(), pen.Get(),
                                 region.Get()});
        // The order of declaration matters here too: the four selections end first, then the
        // objects are deleted, then the memory DC, and the window DCs go last.
        CSelectScope selectBitmap(memory.Get(), bitmap.Get());
        CSelectScope selectFont(memory.Get(), font.Get());
        CSelectScope selectBrush(memory.Get(), brush.Get());
        CSelectScope selectPen(memory.Get(), pen.Get());
        Rectangle(memory.Get(), 0, 0, 20, 20);
        TextOutA(memory.Get(), 0, 0, "x", 1);
        FillRgn(memory.Get(), region.Get(), brush.Get());
        BitBlt(client.Get(), 0, 0, 32, 32, memory.Get(), 0, 0, SRCCOPY);
        BitBlt(whole.Get(), 0, 0, 8, 8, memory.Get(), 0, 0, SRCCOPY);
    };
    draw();  // the first run may load fonts and caches that stay
    DWORD before = GdiObjectCount();  // Wine does not count (always 0); Windows does
    for (int i = 0; i < 300; ++i) draw();
    EXPECT_EQ(GdiObjectCount(), before);
    size_t alive = 0;
    // This check does not need the process count. Where that is always 0, the comparison above
    // holds whatever happens, and this one does the work.
    for (HGDIOBJ object : made) alive += GetObjectType(object) != 0;
    EXPECT_EQ(alive, 0u);
}

TEST(Gdi, PointFontTakesTheScreenResolution)
{
    CFontHandle font = CreatePointFontHandle(120, "Tahoma");
    ASSERT_TRUE(font);
    LOGFONTA description{};
    ASSERT_TRUE(GetObjectA(font.Get(), sizeof(description), &description));
    CClientDc screen(nullptr);
    // The size is in tenths of a point, and 720 of them make an inch. At 96 dots per inch 120
    // gives 120 * 96 / 720 = 16, so the height is -16. The minus asks for the height of the
    // characters and not of the whole cell.
    EXPECT_EQ(description.lfHeight, -MulDiv(120, GetDeviceCaps(screen.Get(), LOGPIXELSY), 720));
    EXPECT_STREQ(description.lfFaceName, "Tahoma");
}

TEST(Gdi, PaintDcValidatesTheUpdateRegion)
{
    struct CPainted : CWindow {
        int paints = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message != WM_PAINT) return CWindow::WindowProc(message, wParam, lParam);
            // Its lifetime spans BeginPaint to EndPaint, which is what validates the region.
            // Handling WM_PAINT without it would leave the window invalid, and the message would
            // keep coming.
            CPaintDc dc(GetHwnd());
            ++paints;
            FillRect(dc.Get(), &dc.PaintRect(), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            return 0;
        }
    } window;
    // The loop test asks for the same class name, so this has to succeed for a class that is
    // already registered.
    ASSERT_TRUE(RegisterWindowClass("ZtxFrameworkGdiWindow"));
    ASSERT_TRUE(window.Create(0, "ZtxFrameworkGdiWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                              nullptr, 0));
    InvalidateRect(window.GetHwnd(), nullptr, TRUE);
    // Sends WM_PAINT straight to the window, so the test needs no message loop.
    UpdateWindow(window.GetHwnd());
    // At least one and not exactly one, since showing the window may already have painted it.
    EXPECT_GE(window.paints, 1);
    EXPECT_FALSE(GetUpdateRect(window.GetHwnd(), nullptr, FALSE));
}
