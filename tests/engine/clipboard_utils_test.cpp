// Text and bitmaps through the real clipboard.
#include "runtime/engine/clipboard_utils.h"

#include <gtest/gtest.h>

// Writes to the system clipboard and reads back, so both tests replace whatever it held before.
TEST(ClipboardUtils, TextRoundTrip)
{
    ASSERT_TRUE(SetClipboardText("line one\r\nline two \xE9"));
    EXPECT_EQ(GetClipboardText(), "line one\r\nline two \xE9");
    ASSERT_TRUE(SetClipboardText(""));
    EXPECT_EQ(GetClipboardText(), "");
}

TEST(ClipboardUtils, BitmapRoundTripAndTextReplacesIt)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 7, 5);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_TRUE(SetClipboardBitmap(bitmap));  // the clipboard owns it from here on

    HBITMAP held = GetClipboardBitmap();
    ASSERT_NE(held, nullptr);
    BITMAP info = {};
    // GetObjectA returns the number of bytes it filled in, so a full BITMAP size shows that the
    // handle still names a bitmap.
    ASSERT_EQ(GetObjectA(held, sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 7);
    EXPECT_EQ(info.bmHeight, 5);

    ASSERT_TRUE(SetClipboardText("text"));
    // Setting text has to drop the earlier bitmap as well.
    EXPECT_EQ(GetClipboardBitmap(), nullptr);
}
