// The pictured button draws its label whole: the same text drawn alone in the same font shows
// as many columns of ink.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "runtime/services/image_button.h"

namespace {

// The first and the last column of the bitmap with a dark pixel; {-1, -1} when none has one.
std::pair<int, int> InkColumns(HDC dc, int width, int height)
{
    // Both stay at -1 for an all-light picture, which lets the test tell no ink from ink one
    // column wide.
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const COLORREF c = GetPixel(dc, x, y);
            // A pixel is ink when its channels average less than 96: grey 90 adds up to 270 and
            // counts, grey 100 makes 300 and does not.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 3 * 96) continue;
            if (span.first < 0) span.first = x;
            span.second = x;
            break;
        }
    return span;
}

TEST(ImageButton, DrawsItsWholeLabel)
{
    const std::string label = "Appeler une fonction";
    // Without antialiasing the strokes have no pale edges, which the ink threshold could count
    // differently in the two drawings.
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
    ASSERT_NE(font, nullptr);
    constexpr int Width = 200, Height = 24;

    // The label alone, unclipped.
    HDC screen = GetDC(nullptr);
    HDC alone = CreateCompatibleDC(screen);
    HBITMAP aloneBits = CreateCompatibleBitmap(screen, Width, Height);
    HGDIOBJ oldBits = SelectObject(alone, aloneBits);
    HGDIOBJ oldFont = SelectObject(alone, font);
    RECT all{0, 0, Width, Height};
    FillRect(alone, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(alone, RGB(0, 0, 0));
    SetBkMode(alone, TRANSPARENT);
    DrawTextA(alone, label.c_str(), -1, &all, DT_SINGLELINE | DT_NOCLIP);
    const std::pair<int, int> expected = InkColumns(alone, Width, Height);
    // A bitmap cannot be deleted while it is selected; the font is only taken out here, since the
    // button uses it next.
    SelectObject(alone, oldFont);
    SelectObject(alone, oldBits);
    DeleteObject(aloneBits);
    DeleteDC(alone);

    // The button, on the screen.
    HWND parent = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, Width, Height,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND window = CreateWindowExA(0, "BUTTON", label.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, Width,
                                  Height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    CImageButton button;
    ASSERT_TRUE(button.Subclass(window));
    // Paints before it returns, because the copy below takes whatever pixels the window has at
    // that moment.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC copy = CreateCompatibleDC(screen);
    HBITMAP copyBits = CreateCompatibleBitmap(screen, Width, Height);
    oldBits = SelectObject(copy, copyBits);
    HDC buttonDc = GetDC(window);
    BitBlt(copy, 0, 0, Width, Height, buttonDc, 0, 0, SRCCOPY);
    ReleaseDC(window, buttonDc);
    const std::pair<int, int> drawn = InkColumns(copy, Width, Height);
    SelectObject(copy, oldBits);
    DeleteObject(copyBits);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    // Takes the button with it as its child, so the font the button uses is deleted only after
    // this.
    DestroyWindow(parent);
    DeleteObject(font);

    // Two drawings without ink would both give -1 and -1 and agree on a width of 0, so each must
    // have some.
    ASSERT_GE(expected.first, 0);
    ASSERT_GE(drawn.first, 0);
    // Only the distance between first and last column is compared, because the button may place
    // its label at another offset.
    EXPECT_EQ(drawn.second - drawn.first, expected.second - expected.first);
}

}  // namespace
