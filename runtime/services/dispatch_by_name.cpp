/*
 * Calls the members of an automation object by name, guided by the types its type information
 * declares. Attach finds the interface that can be invoked and fills a member table from it. A
 * call by name then looks up name and kind in that table, converts the arguments to the declared
 * types, invokes the object and stores the answer in the member's own entry. A pointer to an
 * answer is therefore good only until that member is called again or the table is reloaded or
 * dropped. Lent type descriptions and per-call values sit in scope holders, so the early returns
 * release them too.
 */
#include "runtime/services/dispatch_by_name.h"

#include <algorithm>

#include "framework/text.h"

// Each public constructor delegates first, so value_ is an initialized VT_EMPTY before its body
// writes to it; the destructor's VariantClear depends on that.
DispArgument::DispArgument(int value) : DispArgument()
{
    value_.vt = VT_I4;
    value_.lVal = value;
}

DispArgument::DispArgument(double value) : DispArgument()
{
    value_.vt = VT_R8;
    value_.dblVal = value;
}

DispArgument::DispArgument(bool value) : DispArgument()
{
    value_.vt = VT_BOOL;
    // Automation's true is VARIANT_TRUE, which is -1 and not 1, so the C++ bool cannot simply be
    // stored.
    value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Without this overload a string literal would pick the bool constructor, because pointer to bool
// is a built-in conversion and wins over building a std::string. A null pointer becomes an empty
// text.
DispArgument::DispArgument(const char* text) : DispArgument(std::string(text ? text : "")) {}

DispArgument::DispArgument(const std::string& text) : DispArgument()
{
    value_.vt = VT_BSTR;
    value_.bstrVal = NewBstr(text);
}

DispArgument::DispArgument(const VARIANT& value) : DispArgument()
{
    CopyVariant(&value_, value);
}

DispArgument DispArgument::Pointer(void* target)
{
    // value_ stays VT_EMPTY, and Convert knows a pointer argument only by its non-null target. A
    // null target therefore behaves like an ordinary empty value.
    DispArgument argument;
    argument.target_ = target;
    return argument;
}

DispArgument::DispArgument(const DispArgument& other) : DispArgument()
{
    CopyVariant(&value_, other.value_);
    // Only the address is copied: both arguments refer to the same caller memory, which neither of
    // them frees.
    target_ = other.target_;
}

namespace {

// Descriptions lent by a type information, given back when they go.
class TypeAttr {
public:
    explicit TypeAttr(ITypeInfo* info) : info_(info), result_(info->GetTypeAttr(&attr_))
    {
        if (FAILED(result_)) attr_ = nullptr;
    }
    ~TypeAttr()
    {
        if (attr_) info_->ReleaseTypeAttr(attr_);
    }
    TypeAttr(const TypeAttr&) = delete;
    TypeAttr& operator=(const TypeAttr&) = delete;
    explicit operator bool() const { return attr_ != nullptr; }
    const TYPEATTR* operator->() const { return attr_; }
    HRESULT Result() const { return result_; }

private:
    // A plain pointer without a reference of its own, so the type information must outlive this
    // holder, which gives the description back through it. The same holds for the two holders
    // below.
    ITypeInfo* info_;
    // Must stay declared before result_: members are initialized in declaration order, and the
    // GetTypeAttr call that initializes result_ writes attr_. The other way round, the null
    // initializer would wipe out the pointer just received.
    TYPEATTR* attr_ = nullptr;
    HRESULT result_;
};

class FuncDesc {
public:
    FuncDesc(ITypeInfo* info, UINT index) : info_(info)
    {
        if (FAILED(info->GetFuncDesc(index, &desc_))) desc_ = nullptr;
    }
    ~FuncDesc()
    {
        if (desc_) info_->ReleaseFuncDesc(desc_);
    }
    FuncDesc(const FuncDesc&) = delete;
    FuncDesc& operator=(const FuncDesc&) = delete;
    explicit operator bool() const { return desc_ != nullptr; }
    const FUNCDESC* operator->() const { return desc_; }

private:
    ITypeInfo* info_;
    FUNCDESC* desc_ = nullptr;
};

class VarDesc {
public:
    VarDesc(ITypeInfo* info, UINT index) : info_(info)
    {
        if (FAILED(info->GetVarDesc(index, &desc_))) desc_ = nullptr;
    }
    ~VarDesc()
    {
        if (desc_) info_->ReleaseVarDesc(desc_);
    }
    VarDesc(const VarDesc&) = delete;
    VarDesc& operator=(const VarDesc&) = delete;
    explicit operator bool() const { return desc_ != nullptr; }
    const VARDESC* operator->() const { return desc_; }

private:
    ITypeInfo* info_;
    VARDESC* desc_ = nullptr;
};

// Declared ahead because the two functions recurse into each other: an alias leads back to a
// declared type, which may again name a defined one.
VARTYPE DeclaredType(ITypeInfo* info, const TYPEDESC& type, int depth = 0);

// A type the library defines: enumerations travel as 32-bit numbers, aliases as what they
// stand for, interfaces as object pointers.
VARTYPE DefinedType(ITypeInfo* info, HREFTYPE reference, int depth)
{
    ComPtr<ITypeInfo> defined;
    // The depth limit ends long or circular alias chains. Each alias, pointer or array level adds
    // one, and past 8 the type counts as VT_USERDEFINED, for which Convert passes a by-value
    // argument on unconverted.
    if (depth > 8 || FAILED(info->GetRefTypeInfo(reference, defined.Receive())) || !defined)
        return VT_USERDEFINED;
    // Declared after defined and so destroyed before it, while the type information is still there
    // to take the description back.
    TypeAttr attr(defined.Get());
    if (!attr) return VT_USERDEFINED;
    switch (attr->typekind) {
    case TKIND_ENUM: return VT_I4;
    case TKIND_ALIAS: return DeclaredType(defined.Get(), attr->tdescAlias, depth + 1);
    case TKIND_DISPATCH:
    case TKIND_COCLASS: return VT_DISPATCH;
    case TKIND_INTERFACE: return (attr->wTypeFlags & TYPEFLAG_FDUAL) ? VT_DISPATCH : VT_UNKNOWN;
    default: return VT_USERDEFINED;
    }
}

VARTYPE DeclaredType(ITypeInfo* info, const TYPEDESC& type, int depth)
{
    switch (type.vt) {
    case VT_PTR: {
        const TYPEDESC& target = *type.lptdesc;
        VARTYPE inner = DeclaredType(info, target, depth + 1);
        // A pointer to an interface is the object itself, passed by value.
        if (target.vt == VT_USERDEFINED && (inner == VT_DISPATCH || inner == VT_UNKNOWN)) return inner;
        // A pointer to VT_I4 gives VT_I4 | VT_BYREF. A pointer to a pointer to a dispatch
        // interface gives VT_DISPATCH | VT_BYREF: the inner level yields the object itself, and
        // the outer target is VT_PTR, so the exception above does not apply to it.
        return inner | VT_BYREF;
    }
    case VT_SAFEARRAY: return DeclaredType(info, *type.lptdesc, depth + 1) | VT_ARRAY;
    case VT_USERDEFINED: return DefinedType(info, type.hreftype, depth);
    default: return type.vt;
    }
}

VARTYPE ResultType(VARTYPE declared)
{
    // An HRESULT reports success or failure and is no answer, so it counts as nothing, like void.
    // InvokeMember then leaves the result empty.
    return declared == VT_VOID || declared == VT_NULL || declared == VT_HRESULT ? VARTYPE(VT_EMPTY)
                                                                                : declared;
}

// The interface to call through: the dispatch view of a dual interface, or the default
// (not the event source) interface of a class.
bool DispatchView(ITypeInfo* info, ComPtr<ITypeInfo>& view, HRESULT& result)
{
    TypeAttr attr(info);
    if (!attr) {
        result = attr.Result();
        return false;
    }
    if (attr->typekind == TKIND_DISPATCH) {
        view.Assign(info);
        return true;
    }
    if (attr->typekind != TKIND_INTERFACE || !(attr->wTypeFlags & TYPEFLAG_FDUAL)) {
        result = TYPE_E_WRONGTYPEKIND;
        return false;
    }
    HREFTYPE reference = 0;
    // Index -1 asks a dual interface for its dispatch counterpart, whose functions are described
    // as Invoke sees them, with the return value as the result and not as a trailing pointer
    // parameter.
    result = info->GetRefTypeOfImplType(static_cast<UINT>(-1), &reference);
    if (SUCCEEDED(result)) result = info->GetRefTypeInfo(reference, view.Receive());
    return SUCCEEDED(result) && view;
}

bool CallableInterface(ITypeInfo* info, ComPtr<ITypeInfo>& callable, HRESULT& result)
{
    TypeAttr attr(info);
    if (!attr) {
        result = attr.Result();
        return false;
    }
    if (attr->typekind != TKIND_COCLASS) return DispatchView(info, callable, result);
    ComPtr<ITypeInfo> chosen;
    // Remembers the last failure while the loop goes on, as a later entry may still serve. It is
    // reported only if nothing was chosen; with no failure either, the result is
    // TYPE_E_ELEMENTNOTFOUND.
    HRESULT failed = S_OK;
    for (UINT i = 0; i < attr->cImplTypes; ++i) {
        INT flags = 0;
        HREFTYPE reference = 0;
        ComPtr<ITypeInfo> implemented;
        HRESULT step = info->GetImplTypeFlags(i, &flags);
        if (FAILED(step)) {
            failed = step;
            continue;
        }
        if (!(flags & IMPLTYPEFLAG_FDEFAULT) || (flags & IMPLTYPEFLAG_FSOURCE)) continue;
        step = info->GetRefTypeOfImplType(i, &reference);
        if (SUCCEEDED(step)) step = info->GetRefTypeInfo(reference, implemented.Receive());
        if (FAILED(step) || !implemented) {
            failed = FAILED(step) ? step : E_NOINTERFACE;
            continue;
        }
        chosen.Assign(implemented.Get());  // the last default one counts
    }
    if (!chosen) {
        result = FAILED(failed) ? failed : TYPE_E_ELEMENTNOTFOUND;
        return false;
    }
    return DispatchView(chosen.Get(), callable, result);
}

bool NameOf(ITypeInfo* info, MEMBERID id, std::wstring& name)
{
    BSTR found = nullptr;
    UINT count = 0;
    // Only one name is asked for: the first is the member's own, the parameters' names would
    // follow. The BSTR received belongs to the caller and is freed once copied.
    if (FAILED(info->GetNames(id, &found, 1, &count)) || count == 0) return false;
    name.assign(found, SysStringLen(found));
    SysFreeString(found);
    return true;
}

// Arguments and their by-reference targets made for one call, cleared after it. Arrays the
// caller lent are not ours to free.
struct CallValues {
    explicit CallValues(size_t count) : passed(count), held(count), borrowed(count, false)
    {
        // Every slot is initialized at once, since the destructor clears them all even when
        // conversion stops at the first argument.
        for (size_t i = 0; i < count; ++i) {
            VariantInit(&passed[i]);
            VariantInit(&held[i]);
        }
    }
    ~CallValues()
    {
        for (size_t i = 0; i < passed.size(); ++i) {
            if (!borrowed[i]) VariantClear(&passed[i]);
            // Clearing a VT_BYREF value does not touch what it points to, so the converted copy
            // behind it has to be released here on its own.
            VariantClear(&held[i]);
        }
    }
    // By-reference entries of passed hold addresses inside held, so a copy would point into the
    // original's storage. Neither vector may be resized after construction for the same reason.
    CallValues(const CallValues&) = delete;
    CallValues& operator=(const CallValues&) = delete;
    std::vector<VARIANT> passed;
    std::vector<VARIANT> held;
    std::vector<bool> borrowed;
};

// The argument as the declared type wants it; false when it cannot be given so.
bool Convert(const DispArgument& argument, VARTYPE type, CallValues& values, size_t i)
{
    VARIANT& out = values.passed[i];
    VARIANT& held = values.held[i];
    const VARIANT& natural = argument.Value();
    if (type & VT_BYREF) {
        out.vt = type;
        // The object reads and writes the caller's memory directly, under the declared type. The
        // caller must supply storage of exactly that type, as nothing here can check it.
        if (argument.Target()) {
            out.byref = argument.Target();
            return true;
        }
        // A plain value for a by-reference parameter is converted into held and its address
        // passed. An int 5 for VT_R8 | VT_BYREF becomes 5.0 in held; whatever the object writes
        // there is dropped after the call.
        VARTYPE base = type & ~VT_BYREF;
        if (base == VT_VARIANT) {
            out.pvarVal = &held;
            return SUCCEEDED(CopyVariant(&held, natural));
        }
        out.byref = &held.bVal;  // every value of the union starts here
        // An array by reference is accepted only as a caller's pointer, handled above; a plain
        // value is refused.
        return !(base & VT_ARRAY) && SUCCEEDED(ConvertVariant(&held, natural, base));
    }
    if (type & VT_ARRAY) {
        if (!argument.Target()) return false;
        out.vt = type;
        out.parray = static_cast<SAFEARRAY*>(argument.Target());
        values.borrowed[i] = true;
        return true;
    }
    // A raw pointer fits only by-reference and array parameters. An object for an interface
    // parameter has to come as a VARIANT.
    if (argument.Target()) return false;
    if (type == VT_VARIANT || type == VT_USERDEFINED) return SUCCEEDED(CopyVariant(&out, natural));
    return SUCCEEDED(ConvertVariant(&out, natural, type));
}

void FreeException(EXCEPINFO& exception)
{
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // Resetting the structure drops the freed string pointers, so a second call does no harm;
    // SysFreeString accepts null.
    exception = EXCEPINFO{};
}

}  // namespace

bool CDispatchByName::Attach(IDispatch* object)
{
    Detach();
    if (!object) return false;
    dispatch_.Assign(object);
    // If this fails the object stays attached but the table is empty, so LoadTypeInfo can be tried
    // again without another Attach.
    return LoadTypeInfo();
}

void CDispatchByName::Detach()
{
    lastResult_ = S_OK;
    ClearException();
    // The stored answers go with the table, so pointers earlier calls returned are invalid from
    // here on.
    members_.clear();
    functionCount_ = variableCount_ = 0;
    dispatch_.Reset();
}

bool CDispatchByName::LoadTypeInfo()
{
    members_.clear();
    functionCount_ = variableCount_ = 0;
    if (!dispatch_) {
        lastResult_ = E_POINTER;
        return false;
    }
    ComPtr<ITypeInfo> info;
    ComPtr<ITypeInfo> callable;
    HRESULT result = dispatch_->GetTypeInfo(0, LOCALE_SYSTEM_DEFAULT, info.Receive());
    if (SUCCEEDED(result) && !info) result = E_NOINTERFACE;
    if (FAILED(result) || !CallableInterface(info.Get(), callable, result) ||
        !ReadMembers(callable.Get())) {
        // When ReadMembers fails, result still holds a success code, so E_FAIL stands in for it.
        // The partly filled table is then emptied, so no half-read member can be found.
        lastResult_ = FAILED(result) ? result : E_FAIL;
        members_.clear();
        functionCount_ = variableCount_ = 0;
        return false;
    }
    return true;
}

// One entry per function; per variable a get entry, then (after all of those) a put entry.
bool CDispatchByName::ReadMembers(ITypeInfo* info)
{
    TypeAttr attr(info);
    if (!attr) return false;
    const size_t functions = attr->cFuncs, variables = attr->cVars;
    // With 3 functions and 2 variables there are 7 entries: 0 to 2 the functions, 3 and 4 the
    // gets, 5 and 6 the puts, so variable k is found at 3 + k and 5 + k.
    members_.resize(functions + 2 * variables);
    for (DispMember& member : members_) member.result = std::make_unique<CVariant>();
    for (size_t i = 0; i < functions; ++i) {
        FuncDesc function(info, static_cast<UINT>(i));
        DispMember& member = members_[i];
        if (!function || !NameOf(info, function->memid, member.name)) return false;
        member.memberId = function->memid;
        member.invokeKind = static_cast<short>(function->invkind);
        member.resultType = ResultType(DeclaredType(info, function->elemdescFunc.tdesc));
        const size_t count = static_cast<size_t>(function->cParams);
        const size_t optional = function->cParamsOpt > 0 ? static_cast<size_t>(function->cParamsOpt) : 0;
        // Of 4 parameters with cParamsOpt 1, the first 3 are required; a negative cParamsOpt
        // counts as 0. The loop below lowers this to the first parameter flagged optional, so a
        // flag on parameter 1 leaves 1 required.
        member.requiredCount = count - std::min(optional, count);
        for (size_t p = 0; p < count; ++p) {
            const ELEMDESC& parameter = function->lprgelemdescParam[p];
            member.paramTypes.push_back(DeclaredType(info, parameter.tdesc));
            if ((parameter.paramdesc.wParamFlags & PARAMFLAG_FOPT) && p < member.requiredCount)
                member.requiredCount = p;
        }
    }
    for (size_t k = 0; k < variables; ++k) {
        VarDesc variable(info, static_cast<UINT>(k));
        DispMember& get = members_[functions + k];
        DispMember& put = members_[functions + variables + k];
        if (!variable || !NameOf(info, variable->memid, get.name)) return false;
        put.name = get.name;
        get.memberId = put.memberId = variable->memid;
        // Both entries keep their name and id but stay DispNone, which InvokeMember refuses. They
        // are kept so that the index layout holds.
        if (variable->varkind != VAR_DISPATCH) continue;  // not callable
        VARTYPE type = DeclaredType(info, variable->elemdescVar.tdesc);
        get.invokeKind = DispGet;
        get.resultType = type;
        put.invokeKind = DispPut;
        put.paramTypes = {type};
        put.requiredCount = 1;
    }
    functionCount_ = static_cast<int>(functions);
    variableCount_ = static_cast<int>(variables);
    return true;
}

int CDispatchByName::FindMember(const std::string& name, short kind) const
{
    std::wstring wide = WideFromText(name);
    // The kind is part of the key because a property's get and put are separate entries under one
    // name. Functions come first in the table and so win over variables.
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i].invokeKind == kind && members_[i].name == wide) return static_cast<int>(i);
    return -1;
}

HRESULT CDispatchByName::InvokeMember(int index, const DispArguments& args)
{
    if (!dispatch_ || index < 0 || index >= MemberCount() ||
        members_[static_cast<size_t>(index)].invokeKind == DispNone)
        return lastResult_ = DISP_E_MEMBERNOTFOUND;
    DispMember& member = members_[static_cast<size_t>(index)];
    CVariant& result = *member.result;
    // Done before the arguments are checked, so a refused call discards the member's previous
    // answer as well.
    result.Clear();
    // Never more values than the caller gave: missing ones may only be optional parameters.
    if (args.size() > member.ParamCount() || args.size() < member.requiredCount)
        return lastResult_ = DISP_E_BADPARAMCOUNT;
    CallValues values(member.ParamCount());
    for (size_t i = 0; i < member.ParamCount(); ++i) {
        if (i >= args.size()) {
            // VT_ERROR with DISP_E_PARAMNOTFOUND is Automation's mark for an omitted optional
            // argument. With 3 parameters, 1 required and 2 given, the third slot gets it, and the
            // call still passes 3 values.
            values.passed[i].vt = VT_ERROR;
            values.passed[i].scode = DISP_E_PARAMNOTFOUND;
        } else if (!Convert(args[i], member.paramTypes[i], values, i)) {
            return lastResult_ = DISP_E_TYPEMISMATCH;
        }
    }
    // A property put has no answer, so no result is asked for and the entry's stays empty.
    const bool put = member.invokeKind == DispPut || member.invokeKind == DispPutRef;
    EXCEPINFO exception{};
    HRESULT outcome = InvokeDispatch(dispatch_.Get(), member.memberId, static_cast<WORD>(member.invokeKind),
                                     values.passed.data(), values.passed.size(),
                                     put ? nullptr : result.Get(), &exception);
    lastResult_ = outcome;
    ClearException();
    if (FAILED(outcome)) {
        result.Clear();
        if (outcome == DISP_E_EXCEPTION) {
            // An object may postpone filling in its error texts; the callback has to run before
            // the structure is kept, or the texts would be missing.
            if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
            // This plain copy hands the three strings to exception_, which frees them later. The
            // local structure must therefore not be freed on this path.
            exception_ = exception;
            hasException_ = true;
        } else {
            FreeException(exception);
        }
        return outcome;
    }
    FreeException(exception);
    // The answer is given the declared type by conversion; a VARIANT answer stays as it came.
    if (member.resultType == VT_EMPTY)
        result.Clear();
    else if (member.resultType != VT_VARIANT && !(member.resultType & (VT_BYREF | VT_ARRAY)) &&
             result.Type() != member.resultType && result.Type() != VT_EMPTY)
        VariantChangeType(result.Get(), result.Get(), 0, member.resultType);
    // The outcome is the call's own. The conversion above is not checked, so a caller should look
    // at the answer's vt before reading it.
    return outcome;
}

const VARIANT* CDispatchByName::CallByName(const std::string& name, short kind, const DispArguments& args)
{
    int index = FindMember(name, kind);
    if (index < 0) {
        lastResult_ = DISP_E_MEMBERNOTFOUND;
        return nullptr;
    }
    if (FAILED(InvokeMember(index, args))) return nullptr;
    // Non-null even for a member that answers nothing: it then points to an empty VARIANT.
    // PutProperty relies on this to tell success from failure.
    return members_[static_cast<size_t>(index)].result->Get();
}

const VARIANT* CDispatchByName::CallMethod(const std::string& name, const DispArguments& args)
{
    return CallByName(name, DispMethod, args);
}

const VARIANT* CDispatchByName::GetProperty(const std::string& name)
{
    return CallByName(name, DispGet, {});
}

bool CDispatchByName::PutProperty(const std::string& name, const DispArguments& args)
{
    // Looks for DispPut entries only; a DispPutRef member is reached with FindMember and
    // InvokeMember. A variable's put takes exactly one argument, the new value.
    return CallByName(name, DispPut, args) != nullptr;
}

void CDispatchByName::ClearException()
{
    if (hasException_) FreeException(exception_);
    hasException_ = false;
}
