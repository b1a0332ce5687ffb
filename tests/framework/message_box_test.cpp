// Message boxes can be observed and answered without appearing.
#include "framework/message_box.h"

#include <gtest/gtest.h>

TEST(MessageBox, CaptureRecordsAndAnswersAndRestoresTheOuterHook)
{
    // Made first, so it has to take over again when the inner capture ends.
    CMessageBoxCapture outer(IDYES);
    {
        CMessageBoxCapture inner(IDNO);
        // The newest capture answers, which gives IDNO and not the outer IDYES.
        EXPECT_EQ(ShowMessageBox(nullptr, "MAIN Not Found", "ZTX", MB_ICONWARNING), IDNO);
        ASSERT_EQ(inner.Boxes().size(), 1u);
        EXPECT_EQ(inner.Boxes()[0].text, "MAIN Not Found");
        EXPECT_EQ(inner.Boxes()[0].caption, "ZTX");
        EXPECT_EQ(inner.Boxes()[0].type, static_cast<UINT>(MB_ICONWARNING));
    }
    EXPECT_EQ(ShowMessageBox(nullptr, "Overwrite?", "Overwrite", MB_YESNO), IDYES);
    // One box and not two: the one answered inside the block was not recorded here as well.
    ASSERT_EQ(outer.Boxes().size(), 1u);
    EXPECT_EQ(outer.Boxes()[0].caption, "Overwrite");
}
