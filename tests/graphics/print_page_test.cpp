// The page of a print job on a memory device context: wrapping at the right margin, stopping at
// the bottom one, and where a line that did not fit goes on.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "framework/gdi.h"
#include "runtime/engine/font_utils.h"
#include "runtime/services/print_job.h"

namespace {

int TextWidth(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

// "A<TAB>B C" on a page one line high whose width holds "A    B" but not "A    B C": the page
// prints "A    B", drops the single space, finds no room for "C" and answers where "C" stands in
// the text as given (4), not in the text with its TAB widened (7).
TEST(PrintPage, ALineCutAtTheBottomGoesOnFromItsFirstUnprintedCharacter)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    CPrintJob job;
    const double mmX = GetDeviceCaps(dc, HORZRES) / static_cast<double>(GetDeviceCaps(dc, HORZSIZE));
    const double mmY = GetDeviceCaps(dc, VERTRES) / static_cast<double>(GetDeviceCaps(dc, VERTSIZE));
    int fits = 0, tooWide = 0, lineHeight = 0;
    {
        CFontHandle font = CreateFontForDC(dc, job.Font().face, job.Font().size);
        CSelectScope select(dc, font.Get());
        fits = TextWidth(dc, "A    B");
        tooWide = TextWidth(dc, "A    B C");
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, "M", 1, &size);
        lineHeight = size.cy;
    }
    const double width = (fits + tooWide) / 2.0 / mmX * 0.1, height = lineHeight * 1.5 / mmY * 0.1;
    job.SetMargin(CPrintJob::LeftMargin, 0);
    job.SetMargin(CPrintJob::TopMargin, 0);
    job.SetMargin(CPrintJob::RightMargin, GetDeviceCaps(dc, HORZSIZE) * 0.1 - width);
    job.SetMargin(CPrintJob::BottomMargin, GetDeviceCaps(dc, VERTSIZE) * 0.1 - height);
    {
        CPrintPage page(job, dc);
        EXPECT_EQ(page.PrintWrapped("A\tB C", true), 4u);
    }
    {
        CPrintPage page(job, dc);
        EXPECT_EQ(page.PrintWrapped("C", true), 1u);
    }
    DeleteDC(dc);
}

TEST(PrintPage, CentimetresBecomePrinterPixels)
{
    HDC dc = CreateCompatibleDC(nullptr);
    CPrintJob job;
    CPrintPage page(job, dc);
    const double mmX = GetDeviceCaps(dc, HORZRES) / static_cast<double>(GetDeviceCaps(dc, HORZSIZE));
    EXPECT_EQ(page.ToPixelsX(2.5), static_cast<int>(2.5 * mmX * 10));
    const RECT area = page.GetPrintRect();
    EXPECT_EQ(area.left, page.ToPixelsX(2.5));
    EXPECT_EQ(area.right, page.ToPixelsX(GetDeviceCaps(dc, HORZSIZE) * 0.1 - 2.5));
    DeleteDC(dc);
}
