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
    int count = 0;
    std::vector<std::string> arguments;
    // Beside an argument that a dialog-function call passed as a number, that number (the
    // argument's text is its NumberToText): set where hasNumber is, texts only beyond its size.
    std::vector<double> numbers;
    std::vector<char> hasNumber;

    CallerValue() = default;
    CallerValue(std::initializer_list<std::string> values)
        : count(static_cast<int>(values.size())), arguments(values)
    {
    }

    // The argument at index, or null when there is none.
    const std::string* Argument(int index) const
    {
        return index >= 0 && index < count ? &arguments[static_cast<size_t>(index)] : nullptr;
    }
    // The number the argument at index was passed as, or null.
    const double* ArgumentNumber(int index) const
    {
        auto i = static_cast<size_t>(index);
        bool number = index >= 0 && index < count && i < hasNumber.size() && hasNumber[i];
        return number ? &numbers[i] : nullptr;
    }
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
    std::string& ResultText();
};

// Scratch texts, lent in nesting order. Large buffers are dropped when given back so that one
// huge text does not stay allocated for the rest of the program.
class TextPool {
public:
    // Inline: every parameter of every instruction takes and gives texts.
    std::string& Take()
    {
        if (used_ == texts_.size()) Grow();
        std::string& text = *texts_[used_++];
        text.clear();
        return text;
    }
    void Give()
    {
        if (used_ == 0) return;
        std::string& text = *texts_[--used_];
        if (text.capacity() > KeptCapacity) Shrink(text);
    }

private:
    static constexpr size_t KeptCapacity = 64 * 1024;

    void Grow();
    static void Shrink(std::string& text);

    std::vector<std::unique_ptr<std::string>> texts_;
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

// The nesting of event runs. A run that would nest deeper than the limits allow is refused and
// stops every run under way (the error is reported once the outermost run has ended), so that a
// function calling itself without end fails cleanly instead of exhausting the thread's stack.
class RunStack {
public:
    static constexpr int MaxRunDepth = 1000;
    static constexpr size_t MinFreeStack = 256 * 1024;  // left for system calls and windows

    // Null when the run must not start (too deep, or runs are being stopped).
    RunFrame* PushFrame(RuntimeEngine& engine);
    void PopFrame();
    CallerValue& PushArguments();
    void PopArguments();

    int Depth() const { return static_cast<int>(frameDepth_); }
    bool Stopping() const { return stopping_; }
    // True once, when the outermost run has ended after a refusal: the caller reports it.
    bool TakeRefusal();

    TextPool texts;

private:
    bool HasRoom() const;

    std::vector<std::unique_ptr<RunFrame>> frames_;
    size_t frameDepth_ = 0;
    std::vector<std::unique_ptr<CallerValue>> arguments_;
    size_t argumentDepth_ = 0;
    uintptr_t stackFloor_ = 0;  // lowest usable stack address of the thread running events
    bool stopping_ = false;
    bool refused_ = false;
};
