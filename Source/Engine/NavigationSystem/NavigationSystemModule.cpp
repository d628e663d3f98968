#include "Modules/ModuleManager.h"

// The engine loads navigation with its other modules, so map files can place its actors.
IMPLEMENT_MODULE(FDefaultModuleImpl, NavigationSystem)
