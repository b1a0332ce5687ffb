// A thumbnail list on a shown window of the test, with items of small made-up pictures, and
// a record of what the list reports.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/services/thumbnail_list.h"
#include "tests/engine/program_builder.h"

namespace thumbtest {

struct Report {
    UINT code;
    int value1;
    int value2;
};
inline std::vector<Report> reports;

inline int Record(HWND, HWND, UINT code, int value1, int value2)
{
    reports.push_back({code, value1, value2});
    return 0;
}

// Runs the messages waiting for this thread's windows.
inline void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// A picture of one colour.
inline std::unique_ptr<CImageBitmap> Picture(int width, int height, COLORREF colour)
{
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height,
                              RGB(GetBValue(colour), GetGValue(colour), GetRValue(colour)));
    auto image = std::make_unique<CImageBitmap>();
    image->CreateBitmap(width, height, 1, 32, pixels.data());
    return image;
}

class ThumbHost {
public:
    // The list's client area is width x height while its scroll bar shows (more items than a
    // page), and as many cells fit without the bar.
    explicit ThumbHost(int width = 330, int height = 260)
    {
        SetWindowPos(host.GetHwnd(), nullptr, 0, 0, width + 40, height + 80,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        list.Create(WS_CHILD | WS_VISIBLE, {0, 0, width, height + GetSystemMetrics(SM_CYHSCROLL)},
                    host.GetHwnd(), 3001);
        list.SetNotify(Record);
        reports.clear();
    }

    // count items captioned "0", "1", ...
    void Add(int count)
    {
        for (int i = 0; i < count; ++i) {
            int index = list.InsertItem(Picture(40, 30, RGB(10 * i, 0, 0)), list.GetItemCount());
            list.SetItemCaption(index, std::to_string(index));
        }
    }

    // The selection's items in selection order, as "2 3 4".
    std::string Selection() const
    {
        std::string text;
        for (int n = 0; n < list.GetSelectedCount(); ++n) {
            if (n) text += ' ';
            text += std::to_string(list.GetSelectedItem(n));
        }
        return text;
    }

    std::string Captions() const
    {
        std::string text;
        for (int i = 0; i < list.GetItemCount(); ++i) text += list.GetItemCaption(i);
        return text;
    }

    program::TestWindow host;
    CThumbnailList list;
};

// Holds keys down for this thread's key state (what GetKeyState answers) while it lives.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        GetKeyboardState(saved_);
        BYTE state[256];
        GetKeyboardState(state);
        for (int key : keys) state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256];
};

}  // namespace thumbtest
