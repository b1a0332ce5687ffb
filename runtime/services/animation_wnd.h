// The window of an Animation object: one frame of a list of pictures, centred on a background
// colour, stepped forwards or backwards on a timer, once or in a loop. Mouse activity goes to
// the dialog as WM_COMMAND notifications (code 7 entered, 8 left, 0x200 move, 0x201-0x209 the
// button messages themselves), while mouse events are on.
//
// Its frames load from and save to the animation file: "ZTXANIM" and a zero byte, the frame
// count and the delay in milliseconds as 12-byte decimal text fields, then per frame a 12-byte
// size field followed by that many bytes of one complete PNG file.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/window.h"
#include "runtime/services/image_bitmap.h"

class CStreamFile;

class CAnimationWnd : public CWindow {
public:
    static constexpr COLORREF NoColour = 0xFFFFFFFF;

    CAnimationWnd() = default;
    ~CAnimationWnd() override;

    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
    void EnableMouseEvents(bool on);

    // Frames. Indexes count from 0; -1 appends. Nothing here repaints the window.
    bool InsertFrame(int index, const CImageBitmap* source);
    bool DeleteFrame(int index);
    // Moves a frame before the frame at to (to below 0 or above the count: the end); its new
    // index, or -1 when from is no frame or equals to.
    int MoveFrame(int from, int to);
    CImageBitmap* GetFrame(int index) const;
    int FrameCount() const { return static_cast<int>(frames_.size()); }

    // Playing; these repaint at once, as the Stop and Pause leave the frame shown.
    void DeleteAllFrames();
    void GotoFrame(int index);
    void SetDelay(int milliseconds);  // negative: 200
    void PlayForward() { Play(true); }
    void PlayBackward() { Play(false); }
    void Pause();
    void Stop();

    int CurrentFrame() const { return currentFrame_; }
    int Delay() const { return delay_; }
    bool IsPlaying() const { return playing_; }
    bool loop = true;
    COLORREF backColour = RGB(255, 255, 255);
    COLORREF transparentColour = NoColour;

    void DrawFrame(HDC dc);

    // The animation file (animation_file.cpp). Loading first deletes every frame, so a load that
    // fails keeps what was read before the failure; a stream is read from its start and keeps
    // its position. Saving writes nothing unless every frame could be encoded; a stream then
    // holds exactly the file, positioned at its start.
    bool LoadFromFile(const std::string& path);
    bool LoadFromStream(CStreamFile* stream);
    bool SaveToFile(const std::string& path) const;
    bool SaveToStream(CStreamFile* stream) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static constexpr UINT_PTR FrameTimer = 6;
    void Play(bool forward);
    void Step();
    // Sends a mouse report; false when the event it ran closed the dialog and this window.
    bool Notify(HWND to, UINT code);
    void OnMouseMove();
    void RedrawNow();
    // The whole file in memory; false when a frame cannot be encoded.
    bool Compose(std::vector<unsigned char>* file) const;
    bool Read(CStreamFile& stream);

    HWND parent_ = nullptr;
    UINT controlId_ = 0;
    std::vector<std::unique_ptr<CImageBitmap>> frames_;
    int currentFrame_ = 0;
    int delay_ = 200;
    bool forward_ = true;
    bool playing_ = false;
    bool mouseEvents_ = false;
};
