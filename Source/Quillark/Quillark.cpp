#include "Quillark.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogQuillark);

// The game module object does no work of its own: everything the module registers is done by
// load-time initialisers, and the game instance starts the game.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Quillark, "Quillark");
