// A grid on a shown window of the test, which records the grid's notifications.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "runtime/services/grid_ctrl.h"
#include "tests/engine/program_builder.h"

namespace gridtest {

struct SeenNotification {
    UINT code;
    int row;
    int column;
};

class GridHost {
public:
    explicit GridHost(int width = 300, int height = 200)
    {
        SetWindowPos(host.GetHwnd(), nullptr, 0, 0, width + 40, height + 40,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        host.onMessage = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_NOTIFY) {
                const auto* notification = reinterpret_cast<const GridNotification*>(lParam);
                seen.push_back({notification->header.code, notification->row, notification->column});
            }
            return std::nullopt;
        };
        grid.Create({10, 10, 10 + width, 10 + height}, host.GetHwnd(), 3001,
                    WS_CHILD | WS_VISIBLE | WS_BORDER);
    }

    // A grid of rows x columns whose cell texts are "r,c".
    void Fill(int rows, int columns)
    {
        for (int c = 0; c < columns; ++c) grid.InsertColumn("", CGridCtrl::DefaultFormat, -1);
        for (int r = 1; r < rows; ++r) grid.InsertRow("", -1);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                std::string text = std::to_string(r);  // in steps: GCC 12 warns wrongly otherwise
                text += ',';
                text += std::to_string(c);
                grid.SetItemText(r, c, text);
            }
    }

    // Runs the messages waiting for this thread's windows (paints included).
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    // A point inside a cell, in the grid's client coordinates.
    POINT Inside(int row, int column) const
    {
        RECT rect{};
        grid.GetCellRect(row, column, &rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    program::TestWindow host;
    CGridCtrl grid;
    std::vector<SeenNotification> seen;
};

}  // namespace gridtest
