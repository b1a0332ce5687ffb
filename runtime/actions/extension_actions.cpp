/*
 * Turns a script's action call into a call of the object's loaded library, with parameters and
 * answer both passed as text.
 */
#include "runtime/actions/extension_actions.h"

#include <string>
#include <vector>

#include "runtime/engine/extension_host.h"
#include "runtime/engine/runtime_engine.h"
#include "runtime/engine/text_number.h"

// Without a dialog window or a library the function's arguments are not even read.
void Extension_CallFunction(const ActionCall& call)
{
    PooledText name(call.Texts());
    call.Read(*name);
    const ObjectRecord* self = call.dialog.DialogObject();
    if (!self || !self->GetHwnd() || !call.object.m_hLibrary) return;
    std::vector<std::string> parameters;
    // The name was read first, so this collects what follows it, in order, until Read fails.
    for (std::string value; call.Read(value);) parameters.push_back(value);
    std::string result;
    // A failed call sets no result here.
    if (CallExtension(call.object.m_hLibrary, *name, parameters, result)) call.SetResult(result);
}

void Extension_GetFunctionCount(const ActionCall& call)
{
    call.SetResult(IntToText(ExtensionFunctionCount(call.object.m_hLibrary)));
}
