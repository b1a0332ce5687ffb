/*
 * Wraps the system's BSTR, VARIANT and IDispatch calls for callers that work with std::string and
 * plain values. The VariantAs functions convert into a scratch CVariant, which frees the converted
 * value once the result has been copied out.
 */
#include "framework/automation.h"

#include <vector>

#include "framework/text.h"

BSTR NewBstr(const std::string& text)
{
    std::wstring wide = WideFromText(text);
    // The length is passed along, so text with a null character inside is not cut short.
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string TextFromBstr(BSTR text)
{
    return text ? TextFromWide(text, static_cast<int>(SysStringLen(text))) : std::string();
}

HRESULT CopyVariant(VARIANT* to, const VARIANT& from)
{
    // VariantCopy clears the target first, so it must already be an initialised VARIANT.
    return VariantCopy(to, const_cast<VARIANT*>(&from));
}

HRESULT ConvertVariant(VARIANT* to, const VARIANT& from, VARTYPE type)
{
    return VariantChangeType(to, const_cast<VARIANT*>(&from), 0, type);
}

namespace {

// The value converted to type in a scratch VARIANT; false when it cannot be.
bool ConvertTo(const VARIANT& value, VARTYPE type, CVariant& into)
{
    return SUCCEEDED(ConvertVariant(into.Get(), value, type));
}

}  // namespace

int VariantAsInt(const VARIANT& value)
{
    CVariant number;
    // The text "12" gives 12; "abc" does not convert and gives 0.
    return ConvertTo(value, VT_I4, number) ? number.Get()->lVal : 0;
}

bool VariantAsBool(const VARIANT& value)
{
    CVariant flag;
    // Automation's true is -1, hence the comparison with VARIANT_FALSE.
    return ConvertTo(value, VT_BOOL, flag) && flag.Get()->boolVal != VARIANT_FALSE;
}

std::string VariantAsText(const VARIANT& value)
{
    CVariant text;
    return ConvertTo(value, VT_BSTR, text) ? TextFromBstr(text.Get()->bstrVal) : std::string();
}

HRESULT InvokeDispatch(IDispatch* object, DISPID member, WORD kind, const VARIANT* args,
                       size_t count, VARIANT* result, EXCEPINFO* exception)
{
    if (!object) return E_POINTER;
    // A bitwise copy in reverse: the arguments stay owned by the caller.
    std::vector<VARIANT> reversed(args, args + count);
    for (size_t i = 0; i < count / 2; ++i) std::swap(reversed[i], reversed[count - 1 - i]);
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{};
    parameters.rgvarg = reversed.empty() ? nullptr : reversed.data();
    parameters.cArgs = static_cast<UINT>(count);
    // The named argument has to come first in rgvarg. For a put the caller passes the new value
    // last, so the reversal puts it there: index 3 and value 7 travel as {7, 3}, and the name
    // covers the 7.
    if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }
    UINT argumentError = 0;
    return object->Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, kind, &parameters, result,
                          exception, &argumentError);
}
