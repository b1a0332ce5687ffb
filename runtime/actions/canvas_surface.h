// What every Canvas action that touches its target shares: the Canvas's settings (six numbers
// made by SetTarget), the target found again in the Canvas's dialog, and a memory device
// context holding the target's bitmap for the time of one action; afterwards the changed part
// of a dialog target is repainted at once.
#pragma once
#include <windows.h>

#include <optional>
#include <vector>

#include "runtime/engine/action_dispatcher.h"
#include "runtime/services/image_bitmap.h"

// Slots of a Canvas object's settings, kept in its number values.
enum CanvasSlot {
    CanvasTarget,       // 3 = the dialog's own Dialog object, else an Image object's id
    CanvasPenWidth,
    CanvasColour,       // pen and text colour
    CanvasFont,         // a Font object's id, -1 = the engine's default text font
    CanvasTransparent,  // for images; negative = none
    CanvasStretch,      // for images, 0 or 1
    CanvasSlotCount
};
constexpr int DialogTargetId = 3;

// The settings, or null while the Canvas has none (before SetTarget, after Release).
std::vector<double>* CanvasSettings(ObjectRecord& canvas);

// Four parameters x, y, width, height: the rectangle from (x, y) to (x + width, y + height);
// width and height may be negative.
RECT ReadCanvasRect(const ActionCall& call);
RECT Grown(RECT rect, int by);
// Least coordinates first.
RECT Normalized(RECT rect);

class CanvasDrawing {
public:
    // Finds the settings and the target and selects the target's bitmap; test it before
    // drawing: false when any of them is missing.
    explicit CanvasDrawing(const ActionCall& call);
    CanvasDrawing(const CanvasDrawing&) = delete;
    CanvasDrawing& operator=(const CanvasDrawing&) = delete;

    explicit operator bool() const { return bitmapDc_.has_value() && *bitmapDc_; }
    HDC Dc() const { return bitmapDc_->Get(); }
    // The dialog's client area for the dialog target, else the picture's size.
    RECT Extent() const;
    CImageBitmap& Image() const { return *target_->m_pImage; }
    ObjectRecord& Target() const { return *target_; }
    double Setting(CanvasSlot slot) const { return (*settings_)[slot]; }
    int IntSetting(CanvasSlot slot) const { return static_cast<int>((*settings_)[slot]); }

    // A solid pen of the canvas's width and colour; the caller selects and deletes it.
    HPEN MakePen() const;
    // The canvas font: its Font object's when that has one, else the engine's default.
    HFONT Font() const;

    // Gives the bitmap back, for the bitmap's own edits (which select it elsewhere).
    void ReleaseBitmap() { bitmapDc_.reset(); }
    // Ends the drawing; a dialog target repaints the rectangle (the whole window for null) at
    // once. An Image target repaints nothing: whatever shows it repaints it later.
    void Finish(const RECT* changed);

private:
    const ActionCall& call_;
    std::vector<double>* settings_ = nullptr;
    ObjectRecord* target_ = nullptr;
    std::optional<CBitmapDc> bitmapDc_;
};
