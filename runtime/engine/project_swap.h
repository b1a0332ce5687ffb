// Handing a whole project from one engine to another.
#pragma once

class RuntimeEngine;

// Exchanges the projects of the two engines: everything UnloadProject resets (dialogs, identity
// and build settings, export lists, embedded files, the project's paths). The catalogue and the
// running state stay with each engine.
void SwapProjects(RuntimeEngine& one, RuntimeEngine& other);
