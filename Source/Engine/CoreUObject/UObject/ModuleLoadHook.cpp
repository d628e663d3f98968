#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Types of a library the module manager loaded are linked before its StartupModule runs.
	struct FModuleLoadHook
	{
		FModuleLoadHook()
		{
			FModuleManager::Get().OnModulesLoaded().AddLambda([](FName) { ProcessNewlyLoadedUObjects(); });
		}
	};

	FModuleLoadHook GModuleLoadHook;
}
