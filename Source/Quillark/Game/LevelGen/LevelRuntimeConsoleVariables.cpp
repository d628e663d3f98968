#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"

namespace LevelRuntimeConsoleVariables
{
	TAutoConsoleVariable<bool> CVarHandleLevelGenBaseActorDestroy(
		TEXT("BiomeManager.HandleLevelGenBaseActorDestroy"), false,
		TEXT("If enabled BiomeManager will take care of destroying LevelGenBaseActor when it has completed shutting down."), ECVF_Default);
}
