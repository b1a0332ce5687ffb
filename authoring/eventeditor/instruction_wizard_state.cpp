/*
 * Sets the wizard's depth and per-level arrays to zero or empty, leaving the remembered window
 * places untouched.
 */
#include "authoring/eventeditor/instruction_wizard_state.h"

void InstructionWizardState::ResetLevels()
{
    m_nDepth = 0;
    m_nObjectId.fill(0);
    m_nFunction.fill(0);
    m_nParam.fill(0);
    m_strValue.fill(std::string());
    m_strFirstValue.fill(std::string());
    m_bCallRequested.fill(0);
    m_nNewObjectType.fill(0);
}
