#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

// The room bookkeeping's console variables, registered while the module loads.
namespace SpawningConsoleVariables
{
	// A co-op client applies no snapshot work when its rooms are activated.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarIgnoreRoomSnapshotOnClient;
	// How the master overseer updates its tracked actors each frame: 2 asynchronously, else on this frame.
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarTickTrackedActorsMethod;
	// Above 0: an orphan destroyed when its room begins to hide marks its entry; 2 or more: such
	// an entry is respawned without looking for its actor.
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarIgnoreDestroyedActorsOnRespawn;
	// Not 0: no room spawns enemies.
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarBlockAllEnemySpawns;
}
