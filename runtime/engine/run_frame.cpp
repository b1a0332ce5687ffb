#include "runtime/engine/run_frame.h"

#include <windows.h>

#include "runtime/engine/text_number.h"

namespace {

constexpr size_t KeptTextCapacity = 64 * 1024;

// The lowest address the calling thread's stack may grow to.
uintptr_t StackFloor()
{
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(&region, &region, sizeof region)) return 0;
    return reinterpret_cast<uintptr_t>(region.AllocationBase);
}

}  // namespace

std::string& RunFrame::ResultText()
{
    if (resultIsNumber) {
        result.clear();
        AppendNumberText(result, resultNumber);
        resultIsNumber = false;
    }
    return result;
}

void TextPool::Grow()
{
    texts_.push_back(std::make_unique<std::string>());
}

void TextPool::Shrink(std::string& text)
{
    std::string().swap(text);
}

bool RunStack::HasRoom() const
{
    if (frameDepth_ >= static_cast<size_t>(MaxRunDepth)) return false;
    char probe = 0;
    uintptr_t here = reinterpret_cast<uintptr_t>(&probe);
    return stackFloor_ == 0 || here < stackFloor_ || here - stackFloor_ > MinFreeStack;
}

RunFrame* RunStack::PushFrame(RuntimeEngine& engine)
{
    if (stopping_) return nullptr;
    if (frameDepth_ == 0) stackFloor_ = StackFloor();
    if (!HasRoom()) {
        stopping_ = frameDepth_ > 0;  // the runs under way unwind; at depth 0 there are none
        refused_ = true;
        return nullptr;
    }
    if (frameDepth_ == frames_.size()) frames_.push_back(std::make_unique<RunFrame>());
    RunFrame& frame = *frames_[frameDepth_++];
    frame.engine = &engine;
    frame.ClearResult();
    frame.caller = nullptr;
    return &frame;
}

void RunStack::PopFrame()
{
    if (frameDepth_ == 0) return;
    RunFrame& frame = *frames_[--frameDepth_];
    if (frame.result.capacity() > KeptTextCapacity) std::string().swap(frame.result);
    if (frameDepth_ == 0) stopping_ = false;
}

CallerValue& RunStack::PushArguments()
{
    if (argumentDepth_ == arguments_.size()) arguments_.push_back(std::make_unique<CallerValue>());
    CallerValue& value = *arguments_[argumentDepth_++];
    value.count = 0;
    return value;
}

void RunStack::PopArguments()
{
    if (argumentDepth_ > 0) --argumentDepth_;
}

bool RunStack::TakeRefusal()
{
    if (frameDepth_ != 0 || !refused_) return false;
    refused_ = false;
    return true;
}
