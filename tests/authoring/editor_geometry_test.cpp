// The dialog editor's arithmetic and lookups, in tables: sizing handles, hit testing, resizing,
// dragging with the grid, the eleven layout codes, and where an extension's preview library may
// come from.
#include <gtest/gtest.h>

#include <windows.h>

#include "authoring/dialogeditor/editor_geometry.h"
#include "authoring/dialogeditor/extension_preview.h"
#include "authoring/dialogeditor/surface_objects.h"
#include "framework/controls.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_bitmap.h"
#include "tests/support/test_support.h"

namespace {

// Writes a rectangle as "left,top,right,bottom", so the tables can hold expected results as plain
// strings and a failed comparison prints both rectangles readably.
std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

TEST(EditorGeometry, HandlesSitJustOutsideTheRectangle)
{
    // Handles are six-pixel squares numbered row by row: 0 to 2 along the top, 3 and 4 at the left
    // and right middle, 5 to 7 along the bottom. A middle handle starts three pixels before the
    // centre: across, (10 + 110) / 2 = 60 gives 57..63; down, (20 + 45) / 2 rounds to 32 and gives
    // 29..35.
    const auto handles = HandleRects({10, 20, 110, 45});
    const char* expected[8] = {"4,14,10,20",   "57,14,63,20",  "110,14,116,20", "4,29,10,35",
                               "110,29,116,35", "4,45,10,51",  "57,45,63,51",   "110,45,116,51"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(handles[i]), expected[i]) << i;
    // The frame is made of two-pixel bars outside the rectangle. The left bar runs from 18 to 47
    // and so takes in both corners, while the bottom bar keeps to 10..110 and does not cover them
    // twice.
    const auto frame = FrameRects({10, 20, 110, 45});
    EXPECT_EQ(Text(frame[0]), "8,18,10,47");
    EXPECT_EQ(Text(frame[3]), "10,45,110,47");
}

TEST(EditorGeometry, APointOnAHandleEdgeIsOnTheHandle)
{
    const auto handles = HandleRects({10, 20, 110, 45});
    struct Case { POINT point; int handle; };
    // Right and bottom edges count as well, unlike with PtInRect: (10,20) is the far corner of
    // handle 0 and still hits it. One pixel further out, as at (3,14) or (117,51), gives -1, and
    // so does the inside of the rectangle at (60,30).
    const Case cases[] = {
        {{4, 14}, 0}, {{10, 20}, 0}, {{60, 17}, 1}, {{116, 14}, 2}, {{7, 32}, 3},
        {{113, 35}, 4}, {{4, 51}, 5}, {{63, 45}, 6}, {{116, 51}, 7}, {{60, 30}, -1},
        {{3, 14}, -1}, {{117, 51}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandleAt(handles, c.point), c.handle) << c.point.x << "," << c.point.y;
}

TEST(EditorGeometry, ResizingMovesOnlyTheHandlesEdgesAndKeepsTenPixels)
{
    const RECT start{100, 100, 200, 150};
    struct Case { int handle; POINT cursor; const char* result; };
    // The edges move by the cursor's distance from the press, not to the cursor itself. For handle
    // 2 the cursor at (130,120) is 30 right and 20 down of (100,100), so right becomes 230 and top
    // 120. A side handle ignores the other axis, and an edge pushed too far stops ten pixels short
    // of the opposite one: handle 4 at (0,0) would put right at 100 and stops at 110.
    const Case cases[] = {
        {0, {90, 80}, "90,80,200,150"},
        {0, {400, 400}, "190,140,200,150"},   // past the opposite corner: 10 x 10
        {1, {90, 80}, "100,80,200,150"},
        {2, {130, 120}, "100,120,230,150"},
        {3, {150, 0}, "150,100,200,150"},
        {4, {0, 0}, "100,100,110,150"},
        {5, {80, 140}, "80,100,200,190"},
        {6, {0, 120}, "100,100,200,170"},
        {7, {150, 125}, "100,100,250,175"},
    };
    // The press was on the top-left corner of the rectangle.
    for (const Case& c : cases)
        EXPECT_EQ(Text(ResizedRect(start, {100, 100}, c.cursor, c.handle)), c.result) << c.handle;
}

TEST(EditorGeometry, ADraggedSelectionSnapsAndStaysInsideTheDialog)
{
    struct Case { RECT start; int dx, dy, step; const char* result; };
    // The position snaps down to a multiple of the step and the size is kept: 13 + 4 = 17 becomes
    // 16 with a step of 8. The edge limit comes before the snap. In the last row top would be 40 -
    // 50 = -10, is held at 1, and then snaps to 0; limiting after the snap would leave it at 1.
    const Case cases[] = {
        {{13, 40, 113, 65}, 4, 0, 8, "16,40,116,65"},
        {{13, 40, 113, 65}, 4, 0, 1, "17,40,117,65"},
        {{13, 40, 113, 65}, -20, 0, 1, "1,40,101,65"},   // past the left edge: at 1
        {{13, 40, 113, 65}, -13, -40, 1, "0,0,100,25"},  // exactly to the edge stays
        {{13, 40, 113, 65}, 0, -50, 8, "8,0,108,25"},
    };
    for (const Case& c : cases) {
        const auto moved = MovedRects({c.start}, c.dx, c.dy, c.step, c.step);
        EXPECT_EQ(Text(moved[0]), c.result) << c.dx << "," << c.dy;
    }
    // The box of the whole selection decides the edge; each rectangle snaps on its own.
    const auto both = MovedRects({{5, 10, 15, 20}, {30, 10, 40, 20}}, -10, 0, 4, 1);
    // The box's left edge would land at 5 - 10 = -5 and is held at 1, so the whole selection moves
    // by -4 instead of -10. The lefts become 1 and 26, which snap to 0 and 24. Had the second
    // rectangle moved by the full -10, it would stand at 20.
    EXPECT_EQ(Text(both[0]), "0,10,10,20");
    EXPECT_EQ(Text(both[1]), "24,10,34,20");
}

TEST(EditorGeometry, TheElevenLayoutCodes)
{
    // The reference first; the others are 10 wide and high unless said.
    const std::vector<RECT> selection = {{50, 50, 100, 80}, {10, 10, 20, 20}, {200, 120, 230, 130}};
    struct Case { int code; const char* results[3]; };
    // Codes 0 to 3 line up the left, right, top and bottom edges with the reference; 8, 9 and 10
    // copy its width, its height and both, leaving the top-left corner in place. Codes 6 and 7
    // have their own test below, which makes eleven. Code 11 is past the last one and must leave
    // the selection unchanged.
    const Case cases[] = {
        {0, {"50,50,100,80", "50,10,60,20", "50,120,80,130"}},
        {1, {"50,50,100,80", "90,10,100,20", "70,120,100,130"}},
        {2, {"50,50,100,80", "10,50,20,60", "200,50,230,60"}},
        {3, {"50,50,100,80", "10,70,20,80", "200,70,230,80"}},
        // The box 10..130 high centred in a 300-high dialog: down by 150 - 60 - 10.
        {4, {"50,130,100,160", "10,90,20,100", "200,200,230,210"}},
        // The box 10..230 wide centred in a 400-wide dialog: right by 200 - 110 - 10.
        {5, {"130,50,180,80", "90,10,100,20", "280,120,310,130"}},
        {8, {"50,50,100,80", "10,10,60,20", "200,120,250,130"}},
        {9, {"50,50,100,80", "10,10,20,40", "200,120,230,150"}},
        {10, {"50,50,100,80", "10,10,60,40", "200,120,250,150"}},
        {11, {"50,50,100,80", "10,10,20,20", "200,120,230,130"}},
    };
    for (const Case& c : cases) {
        // AlignRects changes the rectangles in place, so each code starts from a fresh copy.
        std::vector<RECT> rects = selection;
        AlignRects(c.code, rects, SIZE{400, 300});
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(rects[i]), c.results[i]) << c.code << ":" << i;
    }
}

TEST(EditorGeometry, EvenSpacingOrdersByCentre)
{
    struct Case { std::vector<int> lefts; std::vector<int> widths; std::vector<int> result; };
    // The outermost objects stay and the gap is the extent less the summed sizes, divided by the
    // number of gaps. In the second row that is (100 - 40) / 3 = 20, giving 0, 30, 60, 90. In the
    // third it is (50 - 90) / 2 = -20, giving 0, 10, 20. Results are listed in selection order,
    // not in order of position.
    const Case cases[] = {
        // Selected third, first, second: ordered by their centres, already even.
        {{100, 0, 50}, {10, 10, 10}, {100, 0, 50}},
        {{0, 15, 70, 90}, {10, 10, 10, 10}, {0, 30, 60, 90}},
        // Wider than their extent: a negative gap, overlapping evenly.
        {{0, 4, 20}, {30, 30, 30}, {0, 10, 20}},
        // Two objects: nothing to space.
        {{0, 70}, {10, 10}, {0, 70}},
    };
    // Across (code 6), and the same down (code 7) with the axes swapped.
    for (const bool down : {false, true}) {
        for (const Case& c : cases) {
            std::vector<RECT> rects;
            for (size_t i = 0; i < c.lefts.size(); ++i) {
                // Each rectangle gets its own place on the other axis, and swapping the
                // coordinates below turns the same row into a case for code 7.
                const LONG across = static_cast<LONG>(i * 40);
                const RECT r{c.lefts[i], across, c.lefts[i] + c.widths[i], across + 20};
                rects.push_back(down ? RECT{r.top, r.left, r.bottom, r.right} : r);
            }
            AlignRects(down ? 7 : 6, rects, SIZE{400, 300});
            for (size_t i = 0; i < rects.size(); ++i)
                EXPECT_EQ(down ? rects[i].top : rects[i].left, c.result[i]) << down << ":" << i;
        }
    }
}

class SurfaceObjects : public ::testing::Test {
protected:
    SurfaceObjects()
    {
        dialog = engine.NewDialogRecord();
        dialog->DialogObject()->m_width = 300;
        dialog->DialogObject()->m_height = 200;
    }
    // Takes the place as edges in dialog coordinates and stores it as the record does, as a
    // position and a size.
    ObjectRecord* Add(int type, RECT place)
    {
        ObjectRecord* object = engine.NewObjectRecord(dialog->m_id, type);
        object->m_x = place.left;
        object->m_y = place.top;
        object->m_width = place.right - place.left;
        object->m_height = place.bottom - place.top;
        return object;
    }
    // Gives -1 when the point hits nothing at all, which differs from DialogObjectSlot, the id
    // found when the point is on the dialog's own surface.
    int IdAt(int x, int y) const
    {
        const ObjectRecord* hit = ObjectAt(*dialog, POINT{x, y});
        return hit ? hit->m_id : -1;
    }
    RuntimeEngine engine;
    DialogRecord* dialog = nullptr;
};

TEST_F(SurfaceObjects, TheLaterOfTwoOverlappingControlsIsHitAndEdgesCount)
{
    const int below = Add(TypePushButton, {10, 10, 110, 60})->m_id;
    const int above = Add(TypeEditBox, {50, 40, 150, 70})->m_id;
    // This one covers the whole dialog and is added last, so it would win at every point inside if
    // it took part in hit testing.
    Add(TypeNumberVar, {0, 0, 300, 200});   // not on the surface
    struct Case { int x, y, id; };
    // The two controls share 50..110 by 40..60, where the later one wins, even at (110,60), the
    // far corner of the earlier one. The dialog's own far edges count too: (300,200) is still on
    // it and (301,100) is not.
    const Case cases[] = {
        {20, 20, below}, {60, 50, above}, {110, 60, above}, {110, 20, below}, {150, 70, above},
        {151, 71, DialogObjectSlot}, {300, 200, DialogObjectSlot}, {301, 100, -1}, {100, 201, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(IdAt(c.x, c.y), c.id) << c.x << "," << c.y;
}

TEST_F(SurfaceObjects, AnObjectOfATypeOutOfRangeIsNeverOnTheSurface)
{
    const int control = Add(TypePushButton, {10, 10, 110, 60})->m_id;
    // The first value past the catalogue, one far past it and a negative one: the type must be
    // checked at both ends before it is used for a lookup.
    for (int type : {ObjectTypeCount, ObjectTypeCount + 100, -1}) {
        // Each odd object fills the dialog and comes after the button, so it would hide the button
        // in the checks below if it counted.
        ObjectRecord* odd = Add(TypePushButton, {0, 0, 300, 200});
        odd->m_type = type;   // as a damaged record would hold it
        EXPECT_FALSE(IsControlObject(odd)) << type;
    }
    EXPECT_EQ(IdAt(20, 20), control);
    EXPECT_EQ(IdAt(200, 150), DialogObjectSlot);
}

TEST_F(SurfaceObjects, ADropDownComboBoxIsHitOnlyOnItsClosedField)
{
    ObjectRecord* combo = Add(TypeComboBox, {10, 10, 160, 160});
    combo->m_style |= CBS_DROPDOWN;
    EXPECT_EQ(IdAt(50, 150), combo->m_id);   // no window yet: the record decides
    CWindow host;
    ASSERT_TRUE(host.Create(0, "STATIC", "", WS_POPUP, 0, 0, 400, 400, nullptr, 0));
    auto window = std::make_unique<CComboBoxControl>();
    ASSERT_TRUE(window->Create("", WS_CHILD | CBS_DROPDOWN, RECT{10, 10, 160, 160}, host.GetHwnd(), 1));
    combo->m_pWindow = std::move(window);
    // A drop-down combo box reports just its closed field as its window rectangle, although it was
    // created 150 high to leave room for the list. The rectangle is in screen coordinates, so only
    // its height is used.
    RECT closed{};
    GetWindowRect(combo->GetHwnd(), &closed);
    const int height = closed.bottom - closed.top;
    ASSERT_LT(height, 50);
    EXPECT_EQ(IdAt(50, 10 + height), combo->m_id);
    EXPECT_EQ(IdAt(50, 11 + height), DialogObjectSlot);
    // The record lives on in the fixture's engine after the test body, while the host window goes
    // with it. The control is released first, while its parent window still exists.
    combo->m_pWindow.reset();
}

TEST(EditorGeometry, ADigitDisplayTakesWholeDigits)
{
    struct Case { int width; SIZE strip; SIZE size; };
    // A built-in digit is 13 by 17, and the width is cut to whole digits, at least one and at most
    // ten: 70 gives 5 x 13 = 65, and 500 gives 130. A strip holds twelve cells, so one 120 wide
    // has cells of 10 and a width of 65 becomes 60. A strip without height also falls back to the
    // built-in digits.
    const Case cases[] = {
        {65, {0, 0}, {65, 17}},     {70, {0, 0}, {65, 17}},      {5, {0, 0}, {13, 17}},
        {500, {0, 0}, {130, 17}},   {60, {120, 20}, {60, 20}},   {65, {120, 20}, {60, 20}},
        // Too narrow for twelve cells: the built-in digits, never a division by a zero cell.
        {70, {11, 20}, {65, 17}},   {70, {8, 16}, {65, 17}},     {70, {12, 0}, {65, 17}},
    };
    for (const Case& c : cases) {
        const SIZE size = DigitDisplaySize(c.width, c.strip);
        EXPECT_EQ(size.cx, c.size.cx) << c.width << " " << c.strip.cx;
        EXPECT_EQ(size.cy, c.size.cy) << c.width << " " << c.strip.cx;
    }
}

TEST(ExtensionPreview, TheLibraryMustLieInsideTheProjectFolder)
{
    struct Case { const char* name; bool allowed; };
    // Both slashes separate folders. Refused are an empty name, a leading slash, a drive letter
    // even without a slash, and any part made of nothing but dots and spaces, wherever it stands
    // in the name.
    const Case cases[] = {
        {"extension/text.ext", true},   {"Extension\\text.ext", true}, {"a/b/c.ext", true},
        {"", false},                    {"../text.ext", false},        {"extension\\..\\..\\x.ext", false},
        {"extension/.../x.ext", false}, {"..", false},                 {"\\text.ext", false},
        {"/text.ext", false},           {"C:\\text.ext", false},       {"c:text.ext", false},
        {"\\\\server\\share\\x.ext", false}, {"extension/ ../x.ext", false}, {"./x.ext", false},
    };
    for (const Case& c : cases) {
        const std::string path = ConfinedProjectPath("C:\\project\\", c.name);
        EXPECT_EQ(!path.empty(), c.allowed) << c.name;
        if (c.allowed) {
            EXPECT_EQ(path, std::string("C:\\project\\") + c.name);
        }
    }
    // Without a project folder even a good name gives nothing, since the bare name would be looked
    // up relative to the current folder.
    EXPECT_EQ(ConfinedProjectPath("", "extension/text.ext"), "");
}

TEST(ExtensionPreview, TheLibraryPaintsItsPictureOnlyFromTheProjectFolder)
{
    testing_support::TempFolder temp;
    const std::string library = testing_support::ReadFileBytes(testing_support::ProgramPath("ztx_testext.ext"));
    ASSERT_FALSE(library.empty());
    const std::string project = temp.File("project") + "\\";
    CreateDirectoryA(project.c_str(), nullptr);
    CreateDirectoryA((project + "Extension").c_str(), nullptr);
    ASSERT_TRUE(testing_support::WriteFileBytes(project + "Extension\\red.ext", library));
    // The same bytes lie inside and outside the project, so when the outside copy is refused
    // below, its place is the reason and not its content.
    ASSERT_TRUE(testing_support::WriteFileBytes(temp.File("outside.ext"), library));

    CImageBitmap picture;
    ASSERT_TRUE(PaintExtensionPicture(project, "extension/red.ext", SIZE{20, 10}, nullptr, 0, picture));
    EXPECT_EQ(picture.GetSize().cx, 20);
    {
        // The inner block ends the device context before the picture is painted again, because a
        // bitmap can be selected into just one context at a time.
        CBitmapDc dc(nullptr, picture.GetHandle());
        EXPECT_EQ(GetPixel(dc.Get(), 5, 5), RGB(255, 0, 0));
    }
    // The library is not kept loaded.
    EXPECT_EQ(GetModuleHandleA((project + "Extension\\red.ext").c_str()), nullptr);
    // The picture still holds the red image from the first call, so the check after this one shows
    // that a refusal also empties it.
    EXPECT_FALSE(PaintExtensionPicture(project, "..\\outside.ext", SIZE{20, 10}, nullptr, 0, picture));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_FALSE(PaintExtensionPicture(project, "extension/missing.ext", SIZE{20, 10}, nullptr, 0, picture));
}

}  // namespace
