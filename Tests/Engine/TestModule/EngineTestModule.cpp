/*
 * Ties two console variables to the library's life: a static object registers one as the library
 * loads, and StartupModule and ShutdownModule add and remove the other.
 */
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"

namespace
{
	// Lives exactly as long as the library is loaded.
	TAutoConsoleVariable<int32> CVarEngineTestModuleValue(
		TEXT("enginetest.ModuleValue"),
		42,
		TEXT("Registered while the engine test module is loaded."));
}

class FEngineTestModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		StartedUp = IConsoleManager::Get().RegisterConsoleVariable(TEXT("enginetest.StartedUp"), 1, TEXT("Set by StartupModule."));
	}

	virtual void ShutdownModule() override
	{
		// False means the variable's state is not kept for a later registration.
		IConsoleManager::Get().UnregisterConsoleObject(StartedUp, false);
		StartedUp = nullptr;
	}

private:
	IConsoleVariable* StartedUp = nullptr;
};

IMPLEMENT_MODULE(FEngineTestModule, EngineTestModule)
