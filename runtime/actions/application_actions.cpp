/*
 * Answers actions that need no window of their own: each reads its parameters from the call, works
 * on them or on the engine's data, and puts the answer in the call's result. Colours share one
 * layout, red in the lowest byte, then green, then blue, which Rgb packs and the three colour
 * getters unpack. Format is the longest path: it gathers the numbers, then FormatNumbers walks the
 * format once.
 */
#include "runtime/actions/application_actions.h"

#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <string_view>

#include "runtime/actions/double_conversion.h"
#include "runtime/engine/clipboard_utils.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"
#include "runtime/engine/text_search.h"

namespace {

// Size of the array on the stack in Format. Parameters after the sixteenth number are not read,
// and conversions beyond it are copied as text.
constexpr int MaxFormatNumbers = 16;

// The format with each double conversion replaced by the next number; "%%" gives "%". Any
// other "%" is copied as it stands, and so is a conversion left without a number.
void FormatNumbers(const std::string& format, const double* numbers, int count, std::string& out)
{
    int next = 0;
    DoubleConversion conversion;
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            // The search may answer a position past the end when no "%" is left; the clamp turns
            // that into the rest of the format, which ends the loop.
            const size_t text = std::min(FindByte(format, '%', i), format.size()) - i;
            out.append(format, i, text);
            i += text;
            continue;
        }
        // Tested before the numbers, so "%%" uses none up and still works once they have run out.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // Zero means that no number is left or that no double conversion starts here. Only the "%"
        // is then copied and the scan goes on behind it: "%.1f %.1f" with the single number 2.5
        // gives "2.5 %.1f".
        size_t length = next == count ? 0 : ReadDoubleConversion(format, i, conversion);
        if (length == 0) {
            out += format[i++];
            continue;
        }
        AppendDoubleConversion(out, conversion, numbers[next++]);
        i += length;
    }
}

// The mask drops the higher colours and, for a negative number, the sign bits that the shift
// brings down. For 1971210 and shift 8 the shift gives 7700, and the mask leaves 20.
int ColourByte(int colour, int shift)
{
    return (colour >> shift) & 255;
}

}  // namespace

std::string CommandLineArguments(const std::string& line)
{
    if (line.empty()) return line;
    if (line[0] == '"') {
        size_t close = line.find('"', 1);
        // Without a closing quote, all that follows the opening one is taken. A quote at the very
        // end gives an empty text, since substr accepts a start equal to the length.
        std::string rest = close == std::string::npos ? line.substr(1) : line.substr(close + 1);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        return rest;
    }
    size_t blank = line.find(' ');
    return blank == std::string::npos ? line : line.substr(blank + 1);
}

void Application_Format(const ActionCall& call)
{
    PooledText format(call.Texts());
    call.Read(*format);
    double numbers[MaxFormatNumbers];
    int count = 0;
    // Each as atof reads its text, a number kept a number without writing that text.
    LazyPooledText storage(call.Texts());
    ParameterValue number;
    while (count < MaxFormatNumbers && call.ReadValue(number, storage))
        numbers[count++] = number.Number();
    // The format is not scanned in this case, so "%%" stays two signs.
    if (count == 0) {
        call.SetResult(*format);
        return;
    }
    // FormatNumbers only appends, so the result has to be empty when it starts.
    FormatNumbers(*format, numbers, count, call.Result());
}

void Application_GetAuthor(const ActionCall& call)
{
    call.SetResult(call.engine.AuthorName);
}

void Application_GetExeFolder(const ActionCall& call)
{
    call.SetResult(call.engine.ExecutableFolder);
}

void Application_GetName(const ActionCall& call)
{
    call.SetResult(call.engine.AppName);
}

void Application_GetExePath(const ActionCall& call)
{
    call.SetResult(call.engine.ExecutablePath);
}

void Application_ToBinary(const ActionCall& call)
{
    call.SetResult(IntToBinaryText(static_cast<uint32_t>(call.ReadInt())));
}

void Application_GetBlue(const ActionCall& call)
{
    call.SetResultInt(ColourByte(call.ReadInt(), 16));
}

void Application_Chr(const ActionCall& call)
{
    int code = call.ReadInt();
    // A code outside 1 to 255 sets no result.
    if (code >= 1 && code <= 255) call.Result().assign(1, static_cast<char>(code));
}

void Application_NewLine(const ActionCall& call)
{
    call.SetResult("\r\n");
}

void Application_Asc(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    // Without the cast a byte above 127 would come out negative where char is signed: 200 would
    // read as -56.
    call.SetResultInt(text->empty() ? -1 : static_cast<unsigned char>((*text)[0]));
}

void Application_GetClipboardText(const ActionCall& call)
{
    call.SetResult(GetClipboardText());
}

void Application_GetCommandLine(const ActionCall& call)
{
#ifdef ZTX_AUTHORING
    // A test run has no command line of its own: the authoring program's is not the project's.
    (void)call;
#else
    call.SetResult(CommandLineArguments(GetCommandLineA()));
#endif
}

void Application_FromBinary(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    call.SetResultInt(BinaryTextToInt(*text));
}

void Application_FromHex(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    call.SetResultInt(HexTextToInt(*text));
}

void Application_GetGreen(const ActionCall& call)
{
    call.SetResultInt(ColourByte(call.ReadInt(), 8));
}

void Application_ToHex(const ActionCall& call)
{
    call.SetResult(IntToHexText(call.ReadInt()));
}

void Application_GetArgument(const ActionCall& call)
{
    int index = call.ReadInt();
    const CallerValue* caller = call.frame.caller;
    // The number is tried first, so a numeric argument is returned as a number and not through its
    // text. With no caller or no such argument, no result is set.
    if (const double* number = caller ? caller->ArgumentNumber(index) : nullptr)
        call.ReturnNumber(*number);
    else if (const std::string* argument = caller ? caller->Argument(index) : nullptr)
        call.SetResult(*argument);
}

void Application_GetArgumentCount(const ActionCall& call)
{
    call.SetResultInt(call.frame.ArgumentCount());
}

void Application_GetRed(const ActionCall& call)
{
    call.SetResultInt(ColourByte(call.ReadInt(), 0));
}

void Application_WindowFromPoint(const ActionCall& call)
{
    POINT point;
    point.x = call.ReadInt();
    point.y = call.ReadInt();
    // Window handles carry 32 significant bits on every Windows, 64-bit included.
    HWND window = WindowFromPoint(point);
    call.SetResultInt(static_cast<int>(reinterpret_cast<intptr_t>(window)));
}

void Application_Return(const ActionCall& call)
{
    call.ReturnParameter();
}

void Application_Rgb(const ActionCall& call)
{
    // Each read takes the next parameter, so the three stand in separate statements to fix their
    // order. The mask wraps values out of range: 256 becomes 0 and -1 becomes 255.
    int red = call.ReadInt() & 255;
    int green = call.ReadInt() & 255;
    int blue = call.ReadInt() & 255;
    call.SetResultInt(red | green << 8 | blue << 16);
}

void Application_SetClipboardText(const ActionCall& call)
{
    PooledText text(call.Texts());
    call.Read(*text);
    SetClipboardText(*text);
}

void Application_Wait(const ActionCall& call)
{
    int milliseconds = call.ReadInt();
    // A negative time has to stop here: cast to DWORD below, -1 would wait for more than 49 days.
    if (milliseconds <= 0) return;
    // Nothing is dispatched meanwhile, as projects expect of a wait; the sleep only spares the
    // processor between looks at the clock. The unsigned difference survives the wrap-around.
    DWORD start = timeGetTime();
    while (timeGetTime() - start < static_cast<DWORD>(milliseconds)) Sleep(1);
}
