/*
 * Answers an object's id and name straight from its record.
 */
#include "runtime/actions/object_actions.h"

void Object_GetId(const ActionCall& call)
{
    call.SetResultInt(call.object.m_id);
}

void Object_GetName(const ActionCall& call)
{
    call.SetResult(call.object.m_name);
}
