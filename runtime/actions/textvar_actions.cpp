#include "runtime/actions/textvar_actions.h"

#include "runtime/actions/local_variable.h"
#include "runtime/engine/multibyte_text.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_splitter.h"

namespace {

// Up to this size a variable keeps its storage when it is set to a shorter text.
constexpr size_t KeptTextCapacity = 4 * 1024 * 1024;

// Where a handler finds its text, after it has read its parameters: null when there is none.
using TextValue = std::string* (*)(const ActionCall& call);

// A TextVar's text, made empty on first use.
std::string* OwnText(const ActionCall& call)
{
    std::vector<std::string>& strings = call.object.m_strings;
    if (strings.size() != 1) strings.assign(1, std::string());
    return &strings[0];
}

// A LocalTextVar's text in the running event's frame; null when the frame has no slot for it.
std::string* FrameText(const ActionCall& call)
{
    int slot = LocalVariableSlot(call.dialog, call.object);
    if (slot < 0 || static_cast<size_t>(slot) >= call.frame.texts.size()) return nullptr;
    return &call.frame.texts[static_cast<size_t>(slot)];
}

void Add(const ActionCall& call, TextValue valueOf)
{
    // Appended from where it lies: a literal in the line, a call's text in storage.
    LazyPooledText storage(call.Texts());
    ParameterValue text;
    call.ReadValue(text, storage);
    std::string* value = valueOf(call);
    if (!value) return;
    if (text.isNumber)
        AppendNumberText(*value, text.number);
    else
        value->append(text.text);
    if (call.ResultRead()) call.SetResult(*value);
}

void FindFirstOrLast(const ActionCall& call, TextValue valueOf, bool last)
{
    PooledText text(call.Texts());
    call.Read(*text);
    call.SetResult("-1");
    std::string* value = valueOf(call);
    if (!value || text->empty()) return;
    int found = last ? FindLastCharacter(*value, (*text)[0]) : FindCharacter(*value, (*text)[0]);
    call.SetResultInt(found);
}

void FindString(const ActionCall& call, TextValue valueOf)
{
    PooledText text(call.Texts());
    call.Read(*text);
    call.SetResult("-1");
    std::string* value = valueOf(call);
    if (value) call.SetResultInt(FindText(*value, *text));
}

void Get(const ActionCall& call, TextValue valueOf)
{
    std::string* value = valueOf(call);
    if (value && call.ResultRead()) call.SetResult(*value);
}

void GetChar(const ActionCall& call, TextValue valueOf)
{
    int position = call.ReadInt();
    std::string* value = valueOf(call);
    if (value && position >= 0 && static_cast<size_t>(position) < value->size()) {
        std::string& result = call.Result();
        result.clear();
        result.push_back((*value)[static_cast<size_t>(position)]);
    }
}

void GetLength(const ActionCall& call, TextValue valueOf)
{
    std::string* value = valueOf(call);
    call.SetResultInt(value ? static_cast<int>(value->size()) : 0);
}

// Every occurrence of old, searched from after the text just put in, so new is never searched.
void Replace(const ActionCall& call, TextValue valueOf)
{
    PooledText old(call.Texts());
    PooledText replacement(call.Texts());
    call.Read(*old);
    call.Read(*replacement);
    call.SetResult("0");
    std::string* value = valueOf(call);
    if (value) call.SetResultInt(ReplaceText(*value, *old, *replacement));
}

void Set(const ActionCall& call, TextValue valueOf)
{
    PooledText text(call.Texts());
    call.Read(*text);
    std::string* value = valueOf(call);
    if (!value) return;
    // A text that fits is copied into the variable's storage, kept for the text built next: a
    // variable emptied and built up again allocates nothing, however long it grows. Other texts
    // are swapped in, and the old storage goes back to the pool, which drops a large one.
    if (text->size() <= value->capacity() && value->capacity() <= KeptTextCapacity)
        value->assign(*text);
    else
        value->swap(*text);
}

void SetChar(const ActionCall& call, TextValue valueOf)
{
    int position = call.ReadInt();
    PooledText character(call.Texts());
    call.Read(*character);
    std::string* value = valueOf(call);
    if (!value || character->empty() || position < 0) return;
    if (static_cast<size_t>(position) >= value->size()) return;
    (*value)[static_cast<size_t>(position)] = (*character)[0];
    if (call.ResultRead()) call.SetResult(*value);
}

// Appends the text's tokens to a StringList of the variable's dialog.
void Split(const ActionCall& call, TextValue valueOf)
{
    int listId = call.ReadInt();
    PooledText separators(call.Texts());
    PooledText quote(call.Texts());
    call.Read(*separators);
    call.Read(*quote);
    int keepQuotes = call.ReadInt();
    int trim = call.ReadInt();

    ObjectRecord* list = call.engine.FindObject(&call.dialog, listId);
    std::string* value = valueOf(call);
    if (!list || list->m_type != TypeStringList || !value) return;
    int flags = 0;
    char quoteChar = 0;
    if (!quote->empty()) {
        quoteChar = (*quote)[0];
        flags |= CTextSplitter::QuoteAware;
        if (keepQuotes) flags |= CTextSplitter::KeepQuotes;
    }
    if (trim) flags |= CTextSplitter::Trim;
    CTextSplitter::AppendTokens(*value, *separators, quoteChar, flags, list->m_texts);
}

// A start outside the text starts at 0; count -1 takes the rest, a negative count nothing.
void SubString(const ActionCall& call, TextValue valueOf)
{
    int start = call.ReadInt();
    int count = call.ReadInt();
    std::string* value = valueOf(call);
    if (!value) return;
    size_t from = static_cast<size_t>(start);
    if (start < 0 || from > value->size()) from = 0;
    if (count == -1) {
        call.SetResult(std::string_view(*value).substr(from));
    } else if (count > 0) {
        call.SetResult(std::string_view(*value).substr(from, static_cast<size_t>(count)));
    }
}

void ToLower(const ActionCall& call, TextValue valueOf)
{
    if (std::string* value = valueOf(call)) {
        ToLowerText(*value);
        if (call.ResultRead()) call.SetResult(*value);
    }
}

void ToUpper(const ActionCall& call, TextValue valueOf)
{
    if (std::string* value = valueOf(call)) {
        ToUpperText(*value);
        if (call.ResultRead()) call.SetResult(*value);
    }
}

}  // namespace

void TextVar_Add(const ActionCall& call) { Add(call, OwnText); }
void TextVar_FindChar(const ActionCall& call) { FindFirstOrLast(call, OwnText, false); }
void TextVar_FindString(const ActionCall& call) { FindString(call, OwnText); }
void TextVar_Get(const ActionCall& call) { Get(call, OwnText); }
void TextVar_GetChar(const ActionCall& call) { GetChar(call, OwnText); }
void TextVar_GetLength(const ActionCall& call) { GetLength(call, OwnText); }
void TextVar_Replace(const ActionCall& call) { Replace(call, OwnText); }
void TextVar_ReverseFindChar(const ActionCall& call) { FindFirstOrLast(call, OwnText, true); }
void TextVar_Set(const ActionCall& call) { Set(call, OwnText); }
void TextVar_SetChar(const ActionCall& call) { SetChar(call, OwnText); }
void TextVar_Split(const ActionCall& call) { Split(call, OwnText); }
void TextVar_SubString(const ActionCall& call) { SubString(call, OwnText); }
void TextVar_ToLower(const ActionCall& call) { ToLower(call, OwnText); }
void TextVar_ToUpper(const ActionCall& call) { ToUpper(call, OwnText); }

void LocalTextVar_Add(const ActionCall& call) { Add(call, FrameText); }
void LocalTextVar_FindChar(const ActionCall& call) { FindFirstOrLast(call, FrameText, false); }
void LocalTextVar_FindString(const ActionCall& call) { FindString(call, FrameText); }
void LocalTextVar_Get(const ActionCall& call) { Get(call, FrameText); }
void LocalTextVar_GetChar(const ActionCall& call) { GetChar(call, FrameText); }
void LocalTextVar_GetLength(const ActionCall& call) { GetLength(call, FrameText); }
void LocalTextVar_Replace(const ActionCall& call) { Replace(call, FrameText); }
void LocalTextVar_ReverseFindChar(const ActionCall& call)
{
    FindFirstOrLast(call, FrameText, true);
}
void LocalTextVar_Set(const ActionCall& call) { Set(call, FrameText); }
void LocalTextVar_SetChar(const ActionCall& call) { SetChar(call, FrameText); }
void LocalTextVar_Split(const ActionCall& call) { Split(call, FrameText); }
void LocalTextVar_SubString(const ActionCall& call) { SubString(call, FrameText); }
void LocalTextVar_ToLower(const ActionCall& call) { ToLower(call, FrameText); }
void LocalTextVar_ToUpper(const ActionCall& call) { ToUpper(call, FrameText); }
