#include "Game/Spawning/SpawningConsoleVariables.h"

namespace SpawningConsoleVariables
{
	TAutoConsoleVariable<bool> CVarIgnoreRoomSnapshotOnClient(TEXT("ZRN.IgnoreRoomSnapshotOnClient"), false,
		TEXT("Skip applying any snapshot stuff on client when room has been loaded."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarTickTrackedActorsMethod(TEXT("ZRN.TickTrackedActorsMethod"), 2,
		TEXT("Determine tracked actor update method. 0(default): Parallel, 1: GameThread, 2: Async"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarBlockAllEnemySpawns(TEXT("ZRN.BlockAllEnemySpawns"), 0, TEXT("If true, rooms will not spawn enemies on enter."), ECVF_Cheat);
}
