/*
 * Lets several source files share one registered object per console variable; ApplyStunDamage, for
 * example, reads its easy-staggering switch from here.
 */
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

// The health component's console variables, registered at load.
namespace HealthConsoleVariables
{
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShowClientSimHealth;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarDormancyWakeOnDamage;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarEasyStaggering;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarUseClientSimHealth;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarLastChancesInTT;
}
