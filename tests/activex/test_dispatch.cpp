/*
 * Builds type information at run time and provides an IDispatch object that displays it, so that
 * calls by name can be checked without an installed control. MakeDispatchInterface turns a table
 * of members into a dispatch interface, which a test hands to CTestDispatch. A caller reads it
 * through GetTypeInfo and then calls Invoke by identifier. Invoke either forwards the call to an
 * inner object or records it and looks for a prepared answer, so the test can afterwards compare
 * the recorded calls with what it expected.
 */
#include "tests/activex/test_dispatch.h"

#include <oleauto.h>

namespace {

// Functions of a dispatch interface derive from IDispatch.
bool DeriveFromDispatch(ICreateTypeInfo* info)
{
    // IDispatch is described in the registered standard OLE library. Its description is fetched
    // from there, referenced from the new type, and added as implemented interface 0.
    ComPtr<ITypeLib> standard;
    ComPtr<ITypeInfo> dispatch;
    HREFTYPE reference = 0;
    return SUCCEEDED(LoadRegTypeLib(IID_StdOle, 2, 0, LOCALE_SYSTEM_DEFAULT, standard.Receive())) &&
           SUCCEEDED(standard->GetTypeInfoOfGuid(IID_IDispatch, dispatch.Receive())) &&
           SUCCEEDED(info->AddRefTypeInfo(dispatch.Get(), &reference)) &&
           SUCCEEDED(info->AddImplType(0, reference));
}

}  // namespace

ComPtr<ITypeInfo> MakeDispatchInterface(const std::vector<TestMember>& functions,
                                        const std::vector<const wchar_t*>& variables)
{
    ComPtr<ITypeInfo> made;
    ComPtr<ICreateTypeLib2> library;
    ComPtr<ICreateTypeInfo> info;
    const GUID libraryId = {0x2f0e9d11, 0x4b6a, 0x4c3e, {0x8d, 0x21, 0x6a, 0x90, 0x13, 0x55, 0x7c, 0x02}};
    const GUID interfaceId = {0x2f0e9d12, 0x4b6a, 0x4c3e, {0x8d, 0x21, 0x6a, 0x90, 0x13, 0x55, 0x7c, 0x02}};
    // The library's target system follows the pointer size of the test program itself.
    SYSKIND system = sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32;
    // The library is given a file name, but SaveAllChanges is not called, so no file is written. A
    // failure in any step returns the pointer still null.
    if (FAILED(CreateTypeLib2(system, L"test.tlb", library.Receive())) ||
        FAILED(library->SetGuid(libraryId)) ||
        FAILED(library->CreateTypeInfo(const_cast<LPOLESTR>(L"ITestObject"), TKIND_DISPATCH, info.Receive())) ||
        FAILED(info->SetGuid(interfaceId)) || !DeriveFromDispatch(info.Get()))
        return made;
    for (UINT i = 0; i < functions.size(); ++i) {
        const TestMember& member = functions[i];
        // The function description points into this vector, so it has to live until AddFuncDesc
        // has returned.
        std::vector<ELEMDESC> parameters(member.parameters.size());
        for (size_t p = 0; p < parameters.size(); ++p) {
            parameters[p] = ELEMDESC{};
            parameters[p].tdesc.vt = member.parameters[p];
            parameters[p].paramdesc.wParamFlags = PARAMFLAG_FIN;
        }
        FUNCDESC description{};
        description.memid = member.id;
        description.funckind = FUNC_DISPATCH;
        description.invkind = member.kind;
        description.callconv = CC_STDCALL;
        description.cParams = static_cast<SHORT>(parameters.size());
        description.lprgelemdescParam = parameters.empty() ? nullptr : parameters.data();
        description.elemdescFunc.tdesc.vt = member.result;
        if (FAILED(info->AddFuncDesc(i, &description))) return made;
        // A put names no value parameter; every other member names all of them.
        std::vector<std::wstring> names{member.name};
        size_t named = member.kind == INVOKE_PROPERTYPUT ? 0 : parameters.size();
        for (size_t p = 0; p < named; ++p) names.push_back(L"p" + std::to_wstring(p));
        // The pointers are collected after the list of names is complete, because a later
        // push_back could move the strings and leave the pointers dangling.
        std::vector<LPOLESTR> pointers;
        for (std::wstring& name : names) pointers.push_back(name.data());
        if (FAILED(info->SetFuncAndParamNames(i, pointers.data(), static_cast<UINT>(pointers.size()))))
            return made;
    }
    for (UINT k = 0; k < variables.size(); ++k) {
        VARDESC description{};
        description.memid = 1000 + static_cast<MEMBERID>(k);
        description.varkind = VAR_DISPATCH;
        description.elemdescVar.tdesc.vt = VT_I4;
        if (FAILED(info->AddVarDesc(k, &description)) ||
            FAILED(info->SetVarName(k, const_cast<LPOLESTR>(variables[k]))))
            return made;
    }
    // The type has to be laid out before it can be read back as ITypeInfo. If the query fails,
    // made stays null.
    if (FAILED(info->LayOut())) return made;
    info->QueryInterface(IID_ITypeInfo, made.ReceiveVoid());
    return made;
}

// Holds a reference of its own to both objects, so a test's smart pointers may go first. Either
// may be null.
CTestDispatch::CTestDispatch(ITypeInfo* info, IDispatch* inner) : info_(info), inner_(inner)
{
    if (info_) info_->AddRef();
    if (inner_) inner_->AddRef();
}

CTestDispatch::~CTestDispatch()
{
    if (info_) info_->Release();
    if (inner_) inner_->Release();
}

// Takes no reference, as AddRef and Release count nothing here: the object's life is its scope in
// the test.
STDMETHODIMP CTestDispatch::QueryInterface(REFIID id, void** object)
{
    *object = nullptr;
    if (id != IID_IUnknown && id != IID_IDispatch) return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    return S_OK;
}

STDMETHODIMP CTestDispatch::GetTypeInfoCount(UINT* count)
{
    *count = info_ ? 1 : 0;
    return S_OK;
}

// The reference added here belongs to the caller, who has to release it.
STDMETHODIMP CTestDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    *info = info_;
    if (!info_) return E_NOTIMPL;
    info_->AddRef();
    return S_OK;
}

STDMETHODIMP CTestDispatch::Invoke(DISPID member, REFIID iid, LCID locale, WORD kind,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argumentError)
{
    // Forwarded calls are not recorded, so calls stays empty when there is an inner object.
    if (inner_)
        return inner_->Invoke(member, iid, locale, kind, parameters, result, exception, argumentError);
    Call call{member, kind, {}, {}};
    // COM passes arguments last first, so walking backwards restores the declared order. For
    // LoadMovie, rgvarg[0] is the path and rgvarg[1] the 0, recorded as "0" and then the path.
    for (UINT i = parameters->cArgs; i-- > 0;) {
        const VARIANT& value = parameters->rgvarg[i];
        call.types.push_back(value.vt);
        call.args.push_back(value.vt & VT_BYREF ? "(reference)" : VariantAsText(value));
    }
    calls.push_back(call);
    // A call without an entry still succeeds and leaves the result as the caller set it. With
    // several entries for one identifier the last one counts.
    for (const Answer& answer : answers)
        if (answer.id == member && result) *result = answer.value;
    return S_OK;
}
