// What one run of an event carries (its frame and its caller's arguments), and the engine's
// stacks that lend frames, argument lists and scratch texts to nested runs. Runs nest strictly on
// the one user-interface thread, so everything here is taken and given back in nesting order,
// and the storage stays with the stacks: a steady loop reuses it instead of allocating.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class RuntimeEngine;

// The arguments of a run: those of a dialog-function call, or the values an event supplies.
// Only the first count entries are arguments; entries after them are kept as storage.
struct CallerValue {
    // How an argument was passed. A number's text is its NumberToText, written only when
    // something asks for the text: most functions read their numbers as numbers.
    enum Form : char { Text = 0, Number = 1, NumberWithText = 2 };

    // Beside an argument, how it was passed and the number it was passed as.
    struct Passed {
        double number = 0;
        Form form = Text;
    };

    int count = 0;
    // The texts; beyond the size of passed every argument is a text. Mutable: a number's text is
    // written into it when first asked for.
    mutable std::vector<std::string> arguments;
    mutable std::vector<Passed> passed;

    CallerValue() = default;
    CallerValue(std::initializer_list<std::string> values)
        : count(static_cast<int>(values.size())), arguments(values)
    {
    }

    // The argument's text, or null when there is none.
    const std::string* Argument(int index) const
    {
        if (index < 0 || index >= count) return nullptr;
        auto i = static_cast<size_t>(index);
        if (i < passed.size() && passed[i].form == Number) WriteNumberText(i);
        return &arguments[i];
    }
    // The number the argument was passed as, or null for a text or none.
    const double* ArgumentNumber(int index) const
    {
        auto i = static_cast<size_t>(index);
        bool number = index >= 0 && index < count && i < passed.size() && passed[i].form != Text;
        return number ? &passed[i].number : nullptr;
    }
    // Makes room for argument index, kept storage reused.
    void Reserve(size_t index)
    {
        if (index >= passed.size() || index >= arguments.size()) Grow(index);
    }

private:
    void Grow(size_t index);
    void WriteNumberText(size_t index) const;
};

// One run of one event: its result slot, the local variables of the running event's dialog and
// the caller's arguments. Every handler and nested evaluation of the run receives it.
struct RunFrame {
    RuntimeEngine* engine = nullptr;
    // The result of the last action: its text, or, while resultIsNumber is set, a number whose
    // text (NumberToText) is written only when something asks for it.
    std::string result;
    double resultNumber = 0;
    bool resultIsNumber = false;
    std::vector<double> numbers;        // one per LocalNumberVar of the dialog, 0 at the start
    std::vector<std::string> texts;     // one per LocalTextVar, empty at the start
    const CallerValue* caller = nullptr;

    int ArgumentCount() const { return caller ? caller->count : 0; }

    void ClearResult()
    {
        result.clear();
        resultIsNumber = false;
    }
    void SetResultNumber(double value)
    {
        result.clear();
        resultNumber = value;
        resultIsNumber = true;
    }
    // The result as text, written now if it was kept as a number.
    std::string& ResultText()
    {
        if (resultIsNumber) WriteResultNumber();
        return result;
    }

private:
    void WriteResultNumber();
};

// Scratch texts, lent in nesting order. Large buffers are dropped when given back so that one
// huge text does not stay allocated for the rest of the program. The first texts lie in the
// pool itself: an instruction takes one without following any pointer.
class TextPool {
public:
    // Inline: every parameter of every instruction takes and gives texts.
    std::string& Take()
    {
        std::string& text = used_ < NearCount ? near_[used_] : Far(used_);
        ++used_;
        text.clear();
        return text;
    }
    void Give()
    {
        if (used_ == 0) return;
        --used_;
        std::string& text = used_ < NearCount ? near_[used_] : *far_[used_ - NearCount];
        if (text.capacity() > KeptCapacity) Shrink(text);
    }

private:
    static constexpr size_t KeptCapacity = 64 * 1024;
    static constexpr size_t NearCount = 24;

    std::string& Far(size_t index);
    static void Shrink(std::string& text);

    std::string near_[NearCount];
    std::vector<std::unique_ptr<std::string>> far_;  // deeper nesting: addresses stay put
    size_t used_ = 0;
};

class PooledText {
public:
    explicit PooledText(TextPool& pool) : pool_(pool), text_(pool.Take()) {}
    ~PooledText() { pool_.Give(); }
    PooledText(const PooledText&) = delete;
    PooledText& operator=(const PooledText&) = delete;

    std::string& operator*() const { return text_; }
    std::string* operator->() const { return &text_; }

private:
    TextPool& pool_;
    std::string& text_;
};

// A scratch text taken from the pool only when first asked for, for a value that is most often a
// number or a literal and needs none. Declared together, such texts are given back together.
class LazyPooledText {
public:
    explicit LazyPooledText(TextPool& pool) : pool_(pool) {}
    ~LazyPooledText()
    {
        if (text_) pool_.Give();
    }
    LazyPooledText(const LazyPooledText&) = delete;
    LazyPooledText& operator=(const LazyPooledText&) = delete;

    std::string& operator*()
    {
        if (!text_) text_ = &pool_.Take();
        return *text_;
    }

private:
    TextPool& pool_;
    std::string* text_ = nullptr;
};

// The nesting of event runs. A run that would nest deeper than the limits allow is refused and
// stops every run under way (the error is reported once the outermost run has ended), so that a
// function calling itself without end fails cleanly instead of exhausting the thread's stack.
class RunStack {
public:
    static constexpr int MaxRunDepth = 1000;
    static constexpr size_t MinFreeStack = 256 * 1024;  // left for system calls and windows

    // Null when the run must not start (too deep, or runs are being stopped). Inline, as the
    // pop and the arguments: every dialog-function call takes a frame and an argument list.
    RunFrame* PushFrame(RuntimeEngine& engine)
    {
        if (stopping_) return nullptr;
        if (frameDepth_ == 0) stackFloor_ = StackFloor();
        if (!HasRoom()) return Refuse();
        if (frameDepth_ == frames_.size()) AddFrame();
        RunFrame& frame = *frames_[frameDepth_++];
        frame.engine = &engine;
        frame.ClearResult();
        frame.caller = nullptr;
        return &frame;
    }
    void PopFrame()
    {
        if (frameDepth_ == 0) return;
        RunFrame& frame = *frames_[--frameDepth_];
        if (frame.result.capacity() > KeptResultCapacity) DropResult(frame);
        if (frameDepth_ == 0) stopping_ = false;
    }
    CallerValue& PushArguments()
    {
        if (argumentDepth_ == arguments_.size()) AddArguments();
        CallerValue& value = *arguments_[argumentDepth_++];
        value.count = 0;
        return value;
    }
    void PopArguments()
    {
        if (argumentDepth_ > 0) --argumentDepth_;
    }

    int Depth() const { return static_cast<int>(frameDepth_); }
    bool Stopping() const { return stopping_; }
    // True once, when the outermost run has ended after a refusal: the caller reports it.
    bool TakeRefusal()
    {
        if (frameDepth_ != 0 || !refused_) return false;
        refused_ = false;
        return true;
    }

    TextPool texts;

private:
    static constexpr size_t KeptResultCapacity = 64 * 1024;

    bool HasRoom() const
    {
        if (frameDepth_ >= static_cast<size_t>(MaxRunDepth)) return false;
        char probe = 0;
        auto here = reinterpret_cast<uintptr_t>(&probe);
        return stackFloor_ == 0 || here < stackFloor_ || here - stackFloor_ > MinFreeStack;
    }
    static uintptr_t StackFloor();
    RunFrame* Refuse();
    void AddFrame();
    void AddArguments();
    static void DropResult(RunFrame& frame);

    std::vector<std::unique_ptr<RunFrame>> frames_;
    size_t frameDepth_ = 0;
    std::vector<std::unique_ptr<CallerValue>> arguments_;
    size_t argumentDepth_ = 0;
    uintptr_t stackFloor_ = 0;  // lowest usable stack address of the thread running events
    bool stopping_ = false;
    bool refused_ = false;
};
