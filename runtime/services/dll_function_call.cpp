/*
 * Calls a function through libffi with a signature that is known only at run time. CallDllFunction
 * checks the declaration, turns each text into a typed slot, prepares the call description and
 * reads the return slot back as text. Its four vectors run in parallel by argument index, and
 * libffi gets pointers into them, so they must stay unmoved until the call returns.
 */
#include "runtime/services/dll_function_call.h"

#include <ffi.h>

#include <cstdint>

#include "runtime/engine/text_number.h"
#include "runtime/engine/text_scan.h"

namespace {

// Where one argument lives for the duration of the call.
union ArgumentSlot {
    int32_t integer;
    float single;
    double real;
    const char* text;
};

// What the function returns; libffi widens integers to a whole register.
union ReturnSlot {
    ffi_arg integer;
    float single;
    double real;
    const char* text;
};

// By DllValueType; an ignored result is a void one.
ffi_type* const FfiTypes[] = {&ffi_type_void, &ffi_type_sint32, &ffi_type_float, &ffi_type_double,
                              &ffi_type_pointer};

// The type is used as an index into FfiTypes, so a number outside 0 to 4 has to be refused before
// the lookup.
bool IsValueType(DllValueType type)
{
    return type >= DllIgnored && type <= DllString;
}

ffi_abi AbiOf([[maybe_unused]] DllConvention convention)
{
#ifdef _WIN64
    return FFI_DEFAULT_ABI;  // x64 Windows has one convention; stdcall and cdecl both mean it
#else
    return convention == DllCdecl ? FFI_MS_CDECL : FFI_STDCALL;
#endif
}

void FillArgument(DllValueType type, const std::string& text, std::string& copy,
                  ArgumentSlot& slot)
{
    switch (type) {
    case DllFloat: slot.single = static_cast<float>(TextToNumber(text)); break;
    case DllDouble: slot.real = TextToNumber(text); break;
    case DllString:
        copy = text;  // the function may write into its copy; the caller's text stays
        slot.text = copy.c_str();
        break;
    case DllInt:
    case DllIgnored: slot.integer = TextToInt(text); break;
    }
}

std::string ResultText(DllValueType type, const ReturnSlot& slot)
{
    switch (type) {
    // The cast keeps the low 32 bits of the widened register: 0xFFFFFFFF there comes out as "-1".
    case DllInt: return IntToText(static_cast<int32_t>(slot.integer));
    case DllFloat: return NumberToText(slot.single);
    case DllDouble: return NumberToText(slot.real);
    case DllString: return slot.text ? std::string(slot.text) : std::string();
    case DllIgnored: break;
    }
    return std::string();
}

}  // namespace

bool CallDllFunction(FARPROC function, DllConvention convention, DllValueType returned,
                     const std::vector<DllValueType>& parameters,
                     const std::vector<std::string>& values, std::string& result)
{
    if (!function || parameters.size() != values.size() || !IsValueType(returned)) return false;
    for (DllValueType type : parameters)
        if (!IsValueType(type)) return false;
    const size_t count = parameters.size();
    std::vector<ffi_type*> types(count);
    std::vector<ArgumentSlot> slots(count);
    // Sized up front: if the vector grew, its strings could move and leave slot.text pointing at
    // their old place.
    std::vector<std::string> copies(count);
    std::vector<void*> arguments(count);
    for (size_t i = 0; i < count; ++i) {
        // An ignored parameter still takes its place in the call. It goes as an integer, matching
        // the member FillArgument sets, because void cannot be an argument type.
        types[i] = FfiTypes[parameters[i] == DllIgnored ? DllInt : parameters[i]];
        FillArgument(parameters[i], values[i], copies[i], slots[i]);
        arguments[i] = &slots[i];
    }

    ffi_cif cif;
    if (ffi_prep_cif(&cif, AbiOf(convention), static_cast<unsigned>(count), FfiTypes[returned],
                     types.data()) != FFI_OK)
        return false;
    ReturnSlot answer{};
    ffi_call(&cif, reinterpret_cast<void (*)()>(function), &answer, arguments.data());
    result = ResultText(returned, answer);
    return true;
}
