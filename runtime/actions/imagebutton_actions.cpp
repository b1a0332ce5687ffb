/*
 * Gives an image button its normal and hover pictures, its colours, its check state and its
 * alignment. The four picture actions differ in where a picture comes from: ReadPicturePair reads
 * their parameters, the action supplies a small load function, and SetPictures runs it for both
 * pictures and hands them to the button together. Colours sit in four slots of the control, a
 * normal and an active one for the background and the same for the text. Without a button the
 * setters do nothing.
 */
#include "runtime/actions/imagebutton_actions.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/file.h"
#include "runtime/actions/control_access.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/embedded_image.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/image_button.h"

namespace {

CImageButton* ButtonOf(const ActionCall& call)
{
    return ControlOf<CImageButton>(call);
}

// A colour parameter as the control keeps it (-1 stays the "no colour" value).
COLORREF ColourOf(int value)
{
    return static_cast<COLORREF>(value);
}

int AsNumber(COLORREF colour)
{
    return static_cast<int>(colour);
}

// The four parameters of the picture actions: where the normal picture comes from and its
// transparent colour, then the same for the hover picture.
struct PicturePair {
    // A path, an embedded item's name or an object id in digits, depending on the action; the
    // hover text likewise.
    std::string normal;
    int normalColour = 0;
    std::string hover;
    int hoverColour = 0;
};

PicturePair ReadPicturePair(const ActionCall& call)
{
    PicturePair pair;
    call.Read(pair.normal);
    pair.normalColour = call.ReadInt();
    call.Read(pair.hover);
    pair.hoverColour = call.ReadInt();
    return pair;
}

// Loads the normal picture, then the hover picture (load(hover, image)); a hover picture that
// does not load is the normal one again, with the normal colour. A normal picture that does
// not load changes nothing.
template <typename Load>
void SetPictures(CImageButton& button, const PicturePair& pair, Load load)
{
    auto normal = std::make_unique<CImageBitmap>();
    if (!load(false, *normal)) return;
    auto hover = std::make_unique<CImageBitmap>();
    COLORREF hoverColour = ColourOf(pair.hoverColour);
    // The failed image is dropped for a fresh one, and the normal source is loaded a second time
    // because SetImages takes over two separate pictures. The load function must therefore work
    // when called again. With a normal colour of 255 and a hover colour of 0, the fallback uses
    // 255 for both.
    if (!load(true, *hover)) {
        hover = std::make_unique<CImageBitmap>();
        load(false, *hover);
        hoverColour = ColourOf(pair.normalColour);
    }
    button.SetImages(std::move(normal), ColourOf(pair.normalColour), std::move(hover), hoverColour);
}

// The state parameter of the colour questions: 0 the hovered or pressed look, else the normal.
void AnswerColour(const ActionCall& call, unsigned activeSlot, unsigned normalSlot)
{
    int state = call.ReadInt();
    call.SetResult("-1");
    CImageButton* button = ButtonOf(call);
    COLORREF colour;
    // State 0 picks the active slot, 1 or any other number the normal one. The colour variable is
    // read just when GetColor has succeeded; otherwise the "-1" set above stays.
    if (button && button->GetColor(state != 0 ? normalSlot : activeSlot, &colour))
        call.SetResultInt(AsNumber(colour));
}

// Two colours, the normal look's first.
void SetColourPair(const ActionCall& call, unsigned normalSlot, unsigned activeSlot)
{
    int normal = call.ReadInt();
    int active = call.ReadInt();
    if (CImageButton* button = ButtonOf(call)) {
        button->SetColor(normalSlot, ColourOf(normal), 1);
        button->SetColor(activeSlot, ColourOf(active), 1);
    }
}

}  // namespace

void ImageButton_GetColor(const ActionCall& call)
{
    AnswerColour(call, CImageButton::BackActive, CImageButton::BackNormal);
}

void ImageButton_GetCheck(const ActionCall& call)
{
    CImageButton* button = ButtonOf(call);
    call.SetResult(button && button->IsChecked() ? "1" : "0");
}

void ImageButton_GetAlign(const ActionCall& call)
{
    // The control's alignment value is the index, so the words must stand in the order of its
    // values for left, top and right.
    static const char* const names[] = {"LEFT", "TOP", "RIGHT"};
    if (CImageButton* button = ButtonOf(call)) call.SetResult(names[button->GetAlign()]);
}

void ImageButton_GetTextColor(const ActionCall& call)
{
    AnswerColour(call, CImageButton::TextActive, CImageButton::TextNormal);
}

void ImageButton_IsMouseOver(const ActionCall& call)
{
    CImageButton* button = ButtonOf(call);
    call.SetResult(button && button->IsHovered() ? "1" : "0");
}

void ImageButton_SetImagesFromFiles(const ActionCall& call)
{
    PicturePair pair = ReadPicturePair(call);
    if (CImageButton* button = ButtonOf(call))
        SetPictures(*button, pair, [&](bool hover, CImageBitmap& image) {
            return image.LoadFromFile(hover ? pair.hover : pair.normal);
        });
}

void ImageButton_SetImagesFromBuffers(const ActionCall& call)
{
    PicturePair pair = ReadPicturePair(call);
    // The ids arrive as text; atoi turns text that does not start with a number into 0.
    CMemoryFile* normal = FindBufferFile(call, std::atoi(pair.normal.c_str()));
    CMemoryFile* hover = FindBufferFile(call, std::atoi(pair.hover.c_str()));
    CImageButton* button = ButtonOf(call);
    // Both buffers must exist, so a missing hover buffer stops the whole change. The fallback to
    // the normal picture is for a hover buffer whose content does not load.
    if (!normal || !hover || !button) return;
    // The pictures are read from the buffers' starts; the buffers keep their positions.
    SetPictures(*button, pair, [&](bool fromHover, CImageBitmap& image) {
        return image.LoadFromStream(fromHover ? hover : normal);
    });
}

void ImageButton_SetImagesEmbedded(const ActionCall& call)
{
    PicturePair pair = ReadPicturePair(call);
    if (CImageButton* button = ButtonOf(call))
        SetPictures(*button, pair, [&](bool hover, CImageBitmap& image) {
            return LoadEmbeddedImage(call.engine, hover ? pair.hover : pair.normal, image);
        });
}

void ImageButton_SetImagesFromObjects(const ActionCall& call)
{
    PicturePair pair = ReadPicturePair(call);
    ObjectRecord* normal = FindObjectOfType(call, std::atoi(pair.normal.c_str()), TypeImage);
    ObjectRecord* hover = FindObjectOfType(call, std::atoi(pair.hover.c_str()), TypeImage);
    CImageButton* button = ButtonOf(call);
    if (!normal || !normal->m_pImage || !hover || !hover->m_pImage || !button) return;
    SetPictures(*button, pair, [&](bool fromHover, CImageBitmap& image) {
        // The picture is copied out of the Image object, so the button gets one of its own.
        return image.CopyFrom((fromHover ? hover : normal)->m_pImage->GetHandle());
    });
}

void ImageButton_SetColor(const ActionCall& call)
{
    SetColourPair(call, CImageButton::BackNormal, CImageButton::BackActive);
}

void ImageButton_SetCheck(const ActionCall& call)
{
    int value = call.ReadInt();
    // The current state goes in with the value, and SwitchedOn works out the new state from the
    // two.
    if (CImageButton* button = ButtonOf(call))
        button->SetCheck(SwitchedOn(value, button->IsChecked()) ? 1 : 0, 1);
}

void ImageButton_SetDefaultColors(const ActionCall& call)
{
    if (CImageButton* button = ButtonOf(call)) button->SetDefaultColors(1);
}

void ImageButton_SetAlign(const ActionCall& call)
{
    std::string word;
    call.Read(word);
    // The comparison is exact: "top" in small letters, like any unknown word, ends up as left.
    int alignment = word == "TOP"     ? CImageButton::ImageTop
                    : word == "RIGHT" ? CImageButton::ImageRight
                                      : CImageButton::ImageLeft;
    if (CImageButton* button = ButtonOf(call)) button->SetAlign(alignment);
}

void ImageButton_SetTextColor(const ActionCall& call)
{
    SetColourPair(call, CImageButton::TextNormal, CImageButton::TextActive);
}
