// An automation object of the test's own: it shows the type information it is given (or none)
// and either passes every call on to another object or records it and answers from a table.
// Dispatch interfaces for it are laid out in memory (MakeDispatchInterface).
#pragma once
#include <oaidl.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/automation.h"
#include "framework/com_scope.h"

struct TestMember {
    const wchar_t* name;
    DISPID id;
    INVOKEKIND kind;
    VARTYPE result;                    // VT_VOID for none
    std::vector<VARTYPE> parameters;
};

// A dispatch interface with these functions, and one dispatch variable per name in variables
// (of type VT_I4, identifiers from 1000); null when it cannot be made.
ComPtr<ITypeInfo> MakeDispatchInterface(const std::vector<TestMember>& functions,
                                        const std::vector<const wchar_t*>& variables = {});

class CTestDispatch final : public IDispatch {
public:
    struct Call {
        DISPID id;
        WORD kind;
        std::vector<std::string> args;  // as texts, in declared order
        std::vector<VARTYPE> types;
    };
    struct Answer {
        DISPID id;
        VARIANT value;                  // not owned: numbers only
    };

    // info may be null (then the object has no type information); inner, when given, takes
    // every call.
    CTestDispatch(ITypeInfo* info, IDispatch* inner = nullptr);
    ~CTestDispatch();
    CTestDispatch(const CTestDispatch&) = delete;
    CTestDispatch& operator=(const CTestDispatch&) = delete;

    std::vector<Call> calls;
    std::vector<Answer> answers;

    STDMETHODIMP QueryInterface(REFIID id, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // lives on the test's stack
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD kind, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    ITypeInfo* info_;
    IDispatch* inner_;
};
