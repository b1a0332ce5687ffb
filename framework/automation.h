// Automation values and calls: BSTRs and VARIANTs that free themselves, and a call of a member of
// an IDispatch object by its dispatch identifier.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

// A new BSTR holding the text (code page to UTF-16); the caller frees it. Null only when memory
// runs out.
BSTR NewBstr(const std::string& text);
// The BSTR's text in the code page; "" for null.
std::string TextFromBstr(BSTR text);

// VariantCopy and VariantChangeType for a source the caller keeps unchanged (the system's
// declarations take it as writable).
HRESULT CopyVariant(VARIANT* to, const VARIANT& from);
HRESULT ConvertVariant(VARIANT* to, const VARIANT& from, VARTYPE type);

// The value converted as Automation converts it; 0, false or "" when it cannot be.
int VariantAsInt(const VARIANT& value);
bool VariantAsBool(const VARIANT& value);
std::string VariantAsText(const VARIANT& value);

// A VARIANT that clears itself (releasing what it holds).
class CVariant {
public:
    CVariant() { VariantInit(&value_); }
    explicit CVariant(int value) : CVariant()
    {
        value_.vt = VT_I4;
        value_.lVal = value;
    }
    explicit CVariant(const std::string& text) : CVariant()
    {
        value_.vt = VT_BSTR;
        value_.bstrVal = NewBstr(text);
    }
    ~CVariant() { VariantClear(&value_); }
    CVariant(const CVariant&) = delete;
    CVariant& operator=(const CVariant&) = delete;

    VARIANT* Get() { return &value_; }
    const VARIANT* Get() const { return &value_; }
    VARTYPE Type() const { return value_.vt; }
    void Clear() { VariantClear(&value_); }

    int AsInt() const { return VariantAsInt(value_); }
    bool AsBool() const { return VariantAsBool(value_); }
    std::string AsText() const { return VariantAsText(value_); }

private:
    VARIANT value_;
};

// Calls a member of the object: kind is DISPATCH_METHOD, DISPATCH_PROPERTYGET,
// DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF. args are given in the order the member
// declares its parameters (they travel last first, as IDispatch wants them); a put names its
// value DISPID_PROPERTYPUT. The result may be null; exception, when given, receives the
// description of a failure the object reports as DISP_E_EXCEPTION (the caller clears it).
HRESULT InvokeDispatch(IDispatch* object, DISPID member, WORD kind, const VARIANT* args,
                       size_t count, VARIANT* result, EXCEPINFO* exception = nullptr);
