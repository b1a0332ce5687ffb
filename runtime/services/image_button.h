// A push button that paints itself: two colours for each of its states, up to three images
// (normal, hover, disabled) beside, above or after its text, hover tracking with the mouse
// capture, and, when made with a check-box style, a checked state of its own. ImageButton
// objects and the buttons of the image toolbar are made of it.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "framework/controls.h"
#include "runtime/services/image_bitmap.h"

class CImageButton : public CButtonControl {
public:
    // Codes of the WM_COMMAND reports to the parent, beside the button's own notifications.
    static constexpr WORD MouseEntered = 6;
    static constexpr WORD MouseLeft = 7;
    static constexpr WORD MouseMoved = 0x200;

    enum ColourSlot { BackActive = 0, TextActive = 1, BackNormal = 2, TextNormal = 3 };
    enum Alignment { ImageLeft = 0, ImageTop = 1, ImageRight = 2 };
    // The disabled image's background, left out when it is drawn.
    static constexpr COLORREF DisabledBackground = RGB(255, 0, 255);

    CImageButton();

    // Takes both images (hover may be null) and drops the ones it had. A normal image without a
    // bitmap leaves the button with colours and text only. False, and no images shown, when
    // an image's size cannot be read or the disabled image cannot be made.
    bool SetImages(std::unique_ptr<CImageBitmap> normal, COLORREF transparent,
                   std::unique_ptr<CImageBitmap> hover, COLORREF hoverTransparent);
    // Slots above 3 are ignored; redraws only when redraw is exactly 1.
    void SetColor(unsigned slot, COLORREF colour, int redraw);
    // False, out unchanged, for slots above 3.
    bool GetColor(unsigned slot, COLORREF* out) const;
    void SetDefaultColors(int redraw);
    // One back and one text colour for every state; redraws.
    void SetColours(COLORREF back, COLORREF text);
    // Only in check-box mode.
    void SetCheck(int state, int redraw);
    // 0, 1 or 2; other values keep the alignment. Always redraws.
    void SetAlign(int alignment);
    // The alignment an "Image Align" property names: "Right", "Top", anything else left.
    static int AlignmentNamed(const std::string& name);
    // Shows no image any more; the image objects stay until the next SetImages.
    void FreeImages();

    bool IsCheckBoxMode() const { return checkBoxMode_; }
    bool IsChecked() const { return checked_; }
    int GetAlign() const { return alignment_; }
    bool IsHovered() const { return hovered_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;
    virtual void DrawBackground(HDC dc, const RECT& rect);
    virtual void DrawBorder(HDC dc, const RECT& rect);

private:
    void Redraw(UINT extraFlags = 0);
    void Paint(HDC target);
    // The image shown now: disabled, hover or normal; null without images.
    CImageBitmap* ImageToShow();
    void DrawCaption(HDC dc, RECT textRect);
    POINT ComputeImageRect(bool hasText, const RECT& rect, RECT& textRect, SIZE image) const;
    bool MakeDisabledImage(COLORREF transparent);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void EndHover();
    // Sends a report to the parent; false when the button went away meanwhile (the event it
    // fired closed the dialog).
    bool Report(WORD code);

    bool hovered_ = false;
    bool pressed_ = false;
    bool disabled_ = false;
    COLORREF colours_[4];
    int alignment_ = ImageLeft;
    bool showsImages_ = false;
    std::unique_ptr<CImageBitmap> normal_;
    std::unique_ptr<CImageBitmap> hover_;   // null or empty: the normal image shows on hover
    CImageBitmap disabledImage_;
    bool checkBoxMode_ = false;
    bool checked_ = false;
};
