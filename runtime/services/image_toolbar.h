// The toolbar of Toolbar objects: a row of picture buttons and separator pictures laid out from
// the left, each button as wide as the bar is high, with one tooltip control for the buttons.
// A click on a button reaches the dialog as UM_CONTROL_INPUT with the button's index.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/window.h"

class CImageBitmap;
class CImageButton;
class CImageStatic;

class CImageToolBar : public CWindow {
public:
    // Button n has control identifier FirstButtonId + n.
    static constexpr int FirstButtonId = 3000;
    static constexpr int Margin = 2;
    static constexpr int BareSeparatorWidth = 5;  // a separator without a picture

    CImageToolBar();
    ~CImageToolBar() override;

    // The tooltips start switched off.
    bool Create(DWORD style, HWND parent, const RECT& rect, UINT id);
    // Appends a button or a separator at the right end; the toolbar copies the image's pixels.
    // False when the item's window cannot be made.
    bool AddItem(const CImageBitmap* image, COLORREF transparent, bool separator);
    void RemoveAllItems();
    // Indexes outside the buttons are ignored.
    void EnableButton(int index, int enable);
    void EnableAllButtons(int enable);
    void ActivateToolTips(int flag);
    // Also the separators' background; shows at the next paint.
    void SetBackColor(COLORREF colour);
    COLORREF GetBackColor() const { return backColour_; }
    void SetButtonToolTip(int index, const std::string& text);
    // "" outside the buttons.
    std::string GetButtonToolTip(int index) const;
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    HWND ToolTipWindow() const { return tips_.GetHwnd(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool AddSeparator(const CImageBitmap* image, COLORREF transparent);
    bool AddButton(const CImageBitmap* image, COLORREF transparent);
    RECT NextItemRect(int width) const;
    int ItemHeight() const;
    int ClientHeight() const;
    static int SeparatorWidth(const CImageStatic& separator);
    void Layout();
    void Paint();
    CImageButton* Button(int index) const;

    HWND parent_ = nullptr;
    int id_ = -1;
    std::vector<std::unique_ptr<CImageButton>> buttons_;
    std::vector<std::unique_ptr<CImageStatic>> separators_;
    std::vector<unsigned char> kinds_;  // in the order added: 0 button, 1 separator
    CToolTipControl tips_;
    int nextX_ = Margin;
    COLORREF backColour_;
};
