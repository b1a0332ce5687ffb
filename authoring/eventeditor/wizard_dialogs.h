// The dialogs the event editor opens, plugged into it with CEventEditor::SetDialogs.
#pragma once
#include <memory>

#include "authoring/eventeditor/instruction_wizard_state.h"

std::unique_ptr<EventEditorDialogs> MakeWizardDialogs();
