/*
 * Supplies the parts of an action call that need the complete engine type or the routing table:
 * the run's text pool, the passing of a parameter on as the result, and the entry that looks a
 * route up before DispatchRoute runs it.
 */
#include "runtime/engine/action_dispatcher.h"

#include "runtime/engine/action_routing.h"
#include "runtime/engine/runtime_engine.h"

void ActionCall::ReturnParameter() const
{
    // Declared before value and kept until the end, because value.text may lie in this storage
    // until SetResult has copied it into the frame.
    PooledText storage(Texts());
    ParameterValue value;
    ReadValue(value, *storage);
    if (value.isNumber)
        ReturnNumber(value.number);
    else
        SetResult(value.text);
}

TextPool& ActionCall::Texts() const
{
    return engine.m_runStack.texts;
}

int DispatchAction(DialogRecord* dialog, ObjectRecord* object, int action,
                   ParameterString& parameters, RunFrame& frame)
{
    // A null object has no type to look up, so the route stays null; DispatchRoute tests the
    // object before the route and returns without emptying the result.
    const ActionRoute* route = object ? FindRoute(object->m_type, action) : nullptr;
    return DispatchRoute(route, dialog, object, action, parameters, frame);
}
