// Late binding by name: the members of an automation object read once from its type
// information, and calls of a member by name and kind (method, property get, put) with each
// argument converted to the type the member declares for it.
#pragma once
#include <windows.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/automation.h"
#include "framework/com_scope.h"

// One argument of a call by name: a number, a flag, a text, a whole VARIANT, or a pointer for a
// by-reference or array parameter that the caller fills or reads itself.
class DispArgument {
public:
    DispArgument(int value);
    DispArgument(double value);
    DispArgument(bool value);
    DispArgument(const char* text);
    DispArgument(const std::string& text);
    explicit DispArgument(const VARIANT& value);
    static DispArgument Pointer(void* target);

    DispArgument(const DispArgument& other);
    DispArgument& operator=(const DispArgument& other) = delete;
    ~DispArgument() { VariantClear(&value_); }

    const VARIANT& Value() const { return value_; }
    void* Target() const { return target_; }  // non-null for a pointer

private:
    DispArgument() { VariantInit(&value_); }
    VARIANT value_;
    void* target_ = nullptr;
};

using DispArguments = std::vector<DispArgument>;

// Kinds of a member, as IDispatch::Invoke takes them; 0 is a member that cannot be called.
enum DispKind : short {
    DispNone = 0,
    DispMethod = DISPATCH_METHOD,
    DispGet = DISPATCH_PROPERTYGET,
    DispPut = DISPATCH_PROPERTYPUT,
    DispPutRef = DISPATCH_PROPERTYPUTREF,
};

struct DispMember {
    DISPID memberId = DISPID_UNKNOWN;
    std::wstring name;
    short invokeKind = DispNone;
    VARTYPE resultType = VT_EMPTY;       // VT_EMPTY: the member answers nothing
    std::unique_ptr<CVariant> result;    // the last call's answer, kept until the next call
    // Declared parameter types: a pointer parameter is its target's type with VT_BYREF, a safe
    // array its element type with VT_ARRAY, an enumeration VT_I4.
    std::vector<VARTYPE> paramTypes;
    size_t requiredCount = 0;            // the parameters before the first optional one
    size_t ParamCount() const { return paramTypes.size(); }
};

class CDispatchByName {
public:
    CDispatchByName() = default;
    ~CDispatchByName() { Detach(); }
    CDispatchByName(const CDispatchByName&) = delete;
    CDispatchByName& operator=(const CDispatchByName&) = delete;

    // Keeps the object and reads its member table; false for null or when the object has no
    // type information to read (then every call by name fails).
    bool Attach(IDispatch* object);
    void Detach();
    bool LoadTypeInfo();

    // The first member of that exact name (case counts) and kind; -1 when none.
    int FindMember(const std::string& name, short kind) const;
    // Calls a member with one argument per declared parameter; optional trailing parameters
    // may be left out. A wrong count or an argument that does not convert is refused before
    // the object is called.
    HRESULT InvokeMember(int index, const DispArguments& args);

    // The member's answer (valid until its next call), or null when there is no such method
    // or property or the call failed.
    const VARIANT* CallMethod(const std::string& name, const DispArguments& args = {});
    const VARIANT* GetProperty(const std::string& name);
    bool PutProperty(const std::string& name, const DispArguments& args);

    int MemberCount() const { return static_cast<int>(members_.size()); }
    const DispMember& Member(int index) const { return members_[static_cast<size_t>(index)]; }
    int FunctionCount() const { return functionCount_; }
    int VariableCount() const { return variableCount_; }
    HRESULT LastResult() const { return lastResult_; }
    // What the object said of its last failed call (DISP_E_EXCEPTION), or null.
    const EXCEPINFO* Exception() const { return hasException_ ? &exception_ : nullptr; }

private:
    bool ReadMembers(ITypeInfo* info);
    void ClearException();
    const VARIANT* CallByName(const std::string& name, short kind, const DispArguments& args);

    ComPtr<IDispatch> dispatch_;
    std::vector<DispMember> members_;
    HRESULT lastResult_ = S_OK;
    EXCEPINFO exception_{};
    bool hasException_ = false;
    int variableCount_ = 0;
    int functionCount_ = 0;
};
