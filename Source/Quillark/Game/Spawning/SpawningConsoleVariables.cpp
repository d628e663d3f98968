/*
 * Defines the console switches for room spawning and snapshots; with the defaults, snapshots are
 * applied, destroyed actors are not tracked and enemies spawn.
 */
#include "Game/Spawning/SpawningConsoleVariables.h"

namespace SpawningConsoleVariables
{
	TAutoConsoleVariable<bool> CVarIgnoreRoomSnapshotOnClient(TEXT("ZRN.IgnoreRoomSnapshotOnClient"), false,
		TEXT("Skip applying any snapshot stuff on client when room has been loaded."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarTickTrackedActorsMethod(TEXT("ZRN.TickTrackedActorsMethod"), 2,
		TEXT("Determine tracked actor update method. 0(default): Parallel, 1: GameThread, 2: Async"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarIgnoreDestroyedActorsOnRespawn(TEXT("ZRN.OP.IgnoreDestroyedACtorsOnRespawn"), 0,
		TEXT("Decide whether to ignore Destoryed Actors on Room respawn. 0(default): Disabled, 1: Enable tracking of destroyed actors, and check if they're unexpectedly found, 2:Enable tracking of Destroyed actors and skip them on room respawn."),
		ECVF_Default);
	// The cheat flag locks this one in builds where the engine disables cheat variables; the three
	// above carry no such flag.
	TAutoConsoleVariable<int32> CVarBlockAllEnemySpawns(TEXT("ZRN.BlockAllEnemySpawns"), 0, TEXT("If true, rooms will not spawn enemies on enter."), ECVF_Cheat);
}
