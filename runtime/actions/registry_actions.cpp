#include "runtime/actions/registry_actions.h"

#include <windows.h>

#include <string>

#include "runtime/engine/registry_utils.h"

namespace {

struct RootName {
    const char* name;
    HKEY root;
};

const RootName RootNames[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {"HKEY_USERS", HKEY_USERS},
};

// Null for a text that names no root; names are compared exactly.
HKEY RootOfName(const std::string& name)
{
    for (const RootName& entry : RootNames)
        if (name == entry.name) return entry.root;
    return nullptr;
}

// Reads the root text and the key path, the first two parameters of every action.
struct KeyParameters {
    explicit KeyParameters(const ActionCall& call) : rootText(call.Texts()), key(call.Texts())
    {
        call.Read(*rootText);
        call.Read(*key);
    }
    HKEY Root() const { return RootOfName(*rootText); }

    PooledText rootText;
    PooledText key;
};

void SetDone(const ActionCall& call, bool done)
{
    call.SetResult(done ? "1" : "0");
}

}  // namespace

void Registry_ReadString(const ActionCall& call)
{
    KeyParameters where(call);
    PooledText value(call.Texts());
    call.Read(*value);
    if (HKEY root = where.Root()) call.SetResult(RegReadString(root, *where.key, *value));
}

// A key that has sub-keys of its own stays.
void Registry_DeleteKey(const ActionCall& call)
{
    KeyParameters where(call);
    HKEY root = where.Root();
    SetDone(call, root && RegDeleteSubKey(root, *where.key));
}

void Registry_DeleteValue(const ActionCall& call)
{
    KeyParameters where(call);
    PooledText value(call.Texts());
    call.Read(*value);
    HKEY root = where.Root();
    SetDone(call, root && RegDeleteNamedValue(root, *where.key, *value));
}

// The key is made when it is missing; the value is written as REG_SZ.
void Registry_WriteValue(const ActionCall& call)
{
    KeyParameters where(call);
    PooledText value(call.Texts());
    PooledText text(call.Texts());
    call.Read(*value);
    call.Read(*text);
    HKEY root = where.Root();
    SetDone(call, root && RegWriteValue(root, *where.key, *value, *text));
}
