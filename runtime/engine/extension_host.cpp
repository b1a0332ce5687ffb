#include "runtime/engine/extension_host.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <variant>

#include "framework/file.h"
#include "runtime/engine/extension_call_block.h"
#include "runtime/engine/held_file.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

namespace {

template <class Proc>
Proc Bind(HMODULE library, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

std::string RunningExecutablePath()
{
    char path[MAX_PATH * 2] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length < sizeof path ? length : 0);
}

// A library written out and loaded; it goes again, file and all, unless it is kept. The copy
// is created under a name nobody can guess, never over an existing file, and held unchanged
// from its writing until the loader has it: nobody else can put a library of their own where
// this one is loaded from.
class LoadedCopy {
public:
    LoadedCopy(const void* bytes, size_t size)
    {
        HeldFile hold;
        path_ = CreateHeldTempFile(bytes, size, hold);
        if (!path_.empty()) library_ = LoadLibraryA(path_.c_str());
    }
    ~LoadedCopy()
    {
        if (library_) FreeLibrary(library_);
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    LoadedCopy(const LoadedCopy&) = delete;
    LoadedCopy& operator=(const LoadedCopy&) = delete;
    HMODULE Library() const { return library_; }
    // The object owns library and file from now on.
    void Keep(ObjectRecord& object)
    {
        object.m_hLibrary = library_;
        object.m_strings[0] = path_;
        library_ = nullptr;
        path_.clear();
    }

private:
    std::string path_;
    HMODULE library_ = nullptr;
};

// One argument value in the form its kind asks for; the block points into these.
using ArgumentValue = std::variant<int32_t, double, std::string>;

void* AddressOf(ArgumentValue& value)
{
    if (auto* text = std::get_if<std::string>(&value)) return text->data();
    if (auto* number = std::get_if<double>(&value)) return number;
    return &std::get<int32_t>(value);
}

}  // namespace

void LoadExtension(ObjectRecord& object, int dialogId, HWND dialogWindow)
{
    if (object.m_strings.empty()) object.m_strings.emplace_back();
    HWND host = object.GetHwnd();
    CMemoryFile* file =
        theRunEngine.OpenEmbeddedFile(GetPropertyValue(object.m_properties, "Extension"));
    if (!host || !file || file->GetLength() <= 0) return;

    LoadedCopy copy(file->Data(), static_cast<size_t>(file->GetLength()));
    if (!copy.Library()) return;
    auto create = Bind<CreateExtensionProc>(copy.Library(), "CreateExtension");
    if (!create) return;
    const std::string executable = RunningExecutablePath();
    if (!create(executable.c_str(), dialogWindow, host, dialogId, object.m_id)) return;
    copy.Keep(object);
}

bool CallExtension(HMODULE library, const std::string& name, const std::vector<std::string>& parameters,
                   std::string& result)
{
    result.clear();
    // A longer name would not fit the libraries' name buffers; cutting it could call another
    // function, so it calls none.
    if (!library || name.size() > ExtensionNameLimit) return false;
    auto kindOf = Bind<GetParamTypeFromStringProc>(library, "GetParamTypeFromString");
    if (!kindOf) return false;

    std::vector<ArgumentValue> values;
    values.reserve(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) {
        switch (kindOf(name.c_str(), static_cast<int>(i))) {
        case ExtensionParamInt: values.emplace_back(static_cast<int32_t>(std::atoi(parameters[i].c_str()))); break;
        case ExtensionParamDouble: values.emplace_back(std::atof(parameters[i].c_str())); break;
        case ExtensionParamString: values.emplace_back(parameters[i]); break;
        default: break;  // the library takes nothing for this parameter
        }
    }
    const std::string exportName = ExtensionFunctionPrefix + name;
    auto function = Bind<ExtensionFunctionProc>(library, exportName.c_str());
    if (!function) return false;

    std::vector<void*> arguments;
    for (ArgumentValue& value : values) arguments.push_back(AddressOf(value));
    ExtensionCallBlock block{};
    block.nextArgument = 0;
    block.argumentCount = static_cast<int32_t>(arguments.size());
    block.arguments = arguments.data();
    block.textResult = nullptr;
    block.numberResult = 0.0;
    block.resultKind = ExtensionNoResult;
    function(&block);

    if (block.resultKind == ExtensionNumberResult) result = NumberToText(block.numberResult);
    else if (block.resultKind == ExtensionTextResult && block.textResult) result = block.textResult;
    return true;
}

int ExtensionFunctionCount(HMODULE library)
{
    auto count = library ? Bind<GetFunctionCountProc>(library, "GetFunctionCount") : nullptr;
    return count ? count() : 0;
}

void ReleaseExtension(ObjectRecord& object)
{
    auto destroy = Bind<DestroyExtensionProc>(object.m_hLibrary, "DestroyExtension");
    if (!destroy) return;
    destroy();
    FreeLibrary(object.m_hLibrary);
    if (!object.m_strings.empty() && !object.m_strings[0].empty())
        DeleteFileA(object.m_strings[0].c_str());
}
