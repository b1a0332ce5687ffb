/*
 * Holds the less frequent steps of the inline methods in the header: growing storage, writing a
 * number's text on demand, freeing large buffers and refusing a run.
 */
#include "runtime/engine/run_frame.h"

#include <windows.h>

#include "runtime/engine/text_number.h"

void RunFrame::WriteResultNumber()
{
    result.clear();
    AppendNumberText(result, resultNumber);
    resultIsNumber = false;
}

void CallerValue::Grow(size_t index)
{
    if (arguments.size() <= index) arguments.resize(index + 1);
    if (passed.size() <= index) passed.resize(index + 1);
}

void CallerValue::WriteNumberText(size_t index) const
{
    arguments[index].clear();
    AppendNumberText(arguments[index], passed[index].number);
    // Marks the text as written, so later requests reuse it, while ArgumentNumber still finds the
    // number.
    passed[index].form = NumberWithText;
}

// Needs index >= NearCount, as the subtraction is unsigned: index 24 is far_[0].
std::string& TextPool::Far(size_t index)
{
    while (far_.size() <= index - NearCount) far_.push_back(std::make_unique<std::string>());
    return *far_[index - NearCount];
}

void TextPool::Shrink(std::string& text)
{
    // Swapping with an empty string frees the buffer; clear() would keep it.
    std::string().swap(text);
}

// The lowest address the calling thread's stack may grow to.
uintptr_t RunStack::StackFloor()
{
    // region is a local, so its address lies in this thread's stack. A result of 0 turns HasRoom's
    // address check off.
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(&region, &region, sizeof region)) return 0;
    return reinterpret_cast<uintptr_t>(region.AllocationBase);
}

RunFrame* RunStack::Refuse()
{
    stopping_ = frameDepth_ > 0;  // the runs under way unwind; at depth 0 there are none
    refused_ = true;
    return nullptr;
}

void RunStack::AddFrame()
{
    frames_.push_back(std::make_unique<RunFrame>());
}

void RunStack::AddArguments()
{
    arguments_.push_back(std::make_unique<CallerValue>());
}

void RunStack::DropResult(RunFrame& frame)
{
    std::string().swap(frame.result);
}
