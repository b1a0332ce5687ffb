/*
 * Edits, plays, loads and saves the frames of an animation window for the calling object. Actions
 * read their parameters first, in order, then look the window up and hand the work to it. Three
 * helpers shape the answer: Ask for a number with a failure text, Answer for "1" or "0", and Do
 * for commands that answer nothing. Data buffers are named by object id: loading needs a memory
 * file that is already there, while saving creates one for a buffer that has none.
 */
#include "runtime/actions/animation_actions.h"

#include <windows.h>

#include <memory>
#include <string>

#include "framework/file.h"
#include "runtime/actions/data_sources.h"
#include "runtime/actions/window_actions.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/services/animation_wnd.h"

namespace {

// Given to the memory file that a save creates when the buffer has none yet.
constexpr size_t GrowStep = 1024;

// Null for no window, a window of another class, or one whose handle is gone, so callers need a
// single test.
CAnimationWnd* Window(const ActionCall& call)
{
    auto* window = dynamic_cast<CAnimationWnd*>(call.object.m_pWindow.get());
    return window && window->GetHwnd() ? window : nullptr;
}

// Answers what query gives of the window, or failure without one.
template <typename Query>
void Ask(const ActionCall& call, const char* failure, Query query)
{
    // Failure is a text and not a number so that it can also be "", as for the current frame. It
    // is written first and replaced only when there is a window to ask.
    call.SetResult(failure);
    if (CAnimationWnd* window = Window(call)) call.SetResultInt(query(*window));
}

void Answer(const ActionCall& call, bool done)
{
    call.SetResult(done ? "1" : "0");
}

// Leaves the call's result alone with or without a window, so a command run this way does not
// report whether it took effect.
template <typename Command>
void Do(const ActionCall& call, Command command)
{
    if (CAnimationWnd* window = Window(call)) command(*window);
}

// The first frame's size; (0, 0) without frames.
SIZE FirstFrameSize(const CAnimationWnd& window)
{
    const CImageBitmap* frame = window.GetFrame(0);
    return frame ? frame->GetSize() : SIZE{0, 0};
}

}  // namespace

void Animation_DeleteAllFrames(const ActionCall& call)
{
    Do(call, [](CAnimationWnd& w) { w.DeleteAllFrames(); });
}

void Animation_DeleteFrame(const ActionCall& call)
{
    int index = call.ReadInt();
    CAnimationWnd* window = Window(call);
    Answer(call, window && window->DeleteFrame(index));
}

void Animation_GetBackColor(const ActionCall& call)
{
    Ask(call, "0", [](CAnimationWnd& w) { return static_cast<int>(w.backColour); });
}

void Animation_GetCurrentFrame(const ActionCall& call)
{
    Ask(call, "", [](CAnimationWnd& w) { return w.CurrentFrame(); });
}

void Animation_GetFrameHeight(const ActionCall& call)
{
    // Measures frame 0, whichever frame is showing; the width action does the same, so the two
    // answers belong together.
    Ask(call, "0", [](CAnimationWnd& w) { return static_cast<int>(FirstFrameSize(w).cy); });
}

void Animation_GetFrameWidth(const ActionCall& call)
{
    Ask(call, "0", [](CAnimationWnd& w) { return static_cast<int>(FirstFrameSize(w).cx); });
}

void Animation_SaveFrameToBuffer(const ActionCall& call)
{
    int index = call.ReadInt();
    int bufferId = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, bufferId, TypeDataBuffer);
    // The memory file is created before the frame is looked up. A valid buffer with a bad frame
    // index therefore answers "0" but has a memory file from then on.
    if (buffer && !buffer->m_pMemFile) buffer->m_pMemFile = std::make_unique<CMemoryFile>(GrowStep);
    CAnimationWnd* window = Window(call);
    CImageBitmap* frame = window ? window->GetFrame(index) : nullptr;
    if (!buffer || !frame) return;
    // The BMP fills the buffer exactly, whatever it held before.
    bool saved = frame->SaveBmpToStream(buffer->m_pMemFile.get());
    // Writing moves the position, so it is put back for the next reader to start at the first
    // byte. This happens after a failed save too.
    buffer->m_pMemFile->SeekToBegin();
    Answer(call, saved);
}

void Animation_GetFrameCount(const ActionCall& call)
{
    Ask(call, "0", [](CAnimationWnd& w) { return w.FrameCount(); });
}

void Animation_GetDelay(const ActionCall& call)
{
    Ask(call, "0", [](CAnimationWnd& w) { return w.Delay(); });
}

void Animation_GetTransparentColor(const ActionCall& call)
{
    // The cast keeps the bits, so a colour set as -1 is stored as 0xFFFFFFFF and read back as -1.
    // That is also the answer without a window, and the two cannot be told apart.
    Ask(call, "-1", [](CAnimationWnd& w) { return static_cast<int>(w.transparentColour); });
}

void Animation_InsertFrameFromBuffer(const ActionCall& call)
{
    int index = call.ReadInt();
    int bufferId = call.ReadInt();
    call.SetResult("0");
    CAnimationWnd* window = Window(call);
    CMemoryFile* buffer = FindBufferFile(call, bufferId);
    if (!window || !buffer) return;
    // The picture lives only until this action returns, so InsertFrame must not hold on to the
    // pointer it is given.
    CImageBitmap picture;
    // The picture is decoded first; if that fails, InsertFrame is not called and the frames stay
    // as they were.
    Answer(call, picture.LoadFromStream(buffer) && window->InsertFrame(index, &picture));
}

void Animation_IsLoop(const ActionCall& call)
{
    Ask(call, "0", [](CAnimationWnd& w) { return w.loop ? 1 : 0; });
}

void Animation_IsPlaying(const ActionCall& call)
{
    Ask(call, "0", [](CAnimationWnd& w) { return w.IsPlaying() ? 1 : 0; });
}

void Animation_LoadFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    CAnimationWnd* window = Window(call);
    Answer(call, window && window->LoadFromFile(path));
}

void Animation_LoadFromBuffer(const ActionCall& call)
{
    int bufferId = call.ReadInt();
    CAnimationWnd* window = Window(call);
    CMemoryFile* buffer = FindBufferFile(call, bufferId);
    Answer(call, window && buffer && window->LoadFromStream(buffer));
}

void Animation_LoadEmbedded(const ActionCall& call)
{
    std::string name;
    call.Read(name);
    CAnimationWnd* window = Window(call);
    CMemoryFile* file = call.engine.OpenEmbeddedFile(name);
    Answer(call, window && file && window->LoadFromStream(file));
}

void Animation_MoveFrame(const ActionCall& call)
{
    int from = call.ReadInt();
    int to = call.ReadInt();
    // The lambda may capture the two indexes by reference because Ask runs it before returning.
    Ask(call, "-1", [&](CAnimationWnd& w) { return w.MoveFrame(from, to); });
}

void Animation_Pause(const ActionCall& call)
{
    Do(call, [](CAnimationWnd& w) { w.Pause(); });
}

void Animation_PlayForward(const ActionCall& call)
{
    Do(call, [](CAnimationWnd& w) { w.PlayForward(); });
}

void Animation_PlayBackward(const ActionCall& call)
{
    Do(call, [](CAnimationWnd& w) { w.PlayBackward(); });
}

void Animation_SaveFile(const ActionCall& call)
{
    std::string path;
    call.Read(path);
    CAnimationWnd* window = Window(call);
    Answer(call, window && window->SaveToFile(path));
}

void Animation_SaveToBuffer(const ActionCall& call)
{
    int bufferId = call.ReadInt();
    call.SetResult("0");
    ObjectRecord* buffer = FindObjectOfType(call, bufferId, TypeDataBuffer);
    CAnimationWnd* window = Window(call);
    // Both tests come before the memory file is created, so a missing window leaves the buffer
    // untouched.
    if (!buffer || !window) return;
    if (!buffer->m_pMemFile) buffer->m_pMemFile = std::make_unique<CMemoryFile>(GrowStep);
    Answer(call, window->SaveToStream(buffer->m_pMemFile.get()));
}

void Animation_SetBackColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    Do(call, [&](CAnimationWnd& w) {
        w.backColour = static_cast<COLORREF>(colour);
        // The colour is a plain field and assigning it draws nothing, so the repaint has to be
        // asked for here.
        RedrawWindowNow(w.GetHwnd());
    });
}

void Animation_GotoFrame(const ActionCall& call)
{
    int index = call.ReadInt();
    Do(call, [&](CAnimationWnd& w) { w.GotoFrame(index); });
}

void Animation_SetLoop(const ActionCall& call)
{
    int value = call.ReadInt();
    // The current setting goes in with the value, so the new state can depend on the old one.
    Do(call, [&](CAnimationWnd& w) { w.loop = SwitchedOn(value, w.loop); });
}

void Animation_SetDelay(const ActionCall& call)
{
    int milliseconds = call.ReadInt();
    Do(call, [&](CAnimationWnd& w) { w.SetDelay(milliseconds); });
}

void Animation_SetTransparentColor(const ActionCall& call)
{
    int colour = call.ReadInt();
    Do(call, [&](CAnimationWnd& w) {
        w.transparentColour = static_cast<COLORREF>(colour);
        RedrawWindowNow(w.GetHwnd());
    });
}

void Animation_Stop(const ActionCall& call)
{
    Do(call, [](CAnimationWnd& w) { w.Stop(); });
}
