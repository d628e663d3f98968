#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

// The enemy core's debug and performance switches, registered while the module loads; every reader
// takes the current game-thread value when it needs it.
namespace EnemyConsoleVariables
{
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarEnableDamageCapDebug;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarLootEnabled;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarSkeletalMeshCollisionsAlwaysEnable;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarSkeletalMeshCollisionsNeverEnable;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarSkeletalMeshCollisionsShowDebug;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarBlockAttackTickets;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShowAttackTickets;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarEnableEnemyTickManager;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarEnemyControllerAsyncTraces;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShieldsNeverEnableCollision;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShowDebugHealth;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShowDebugNavMeshBounds;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTickManagerEnableParallelAnimationUpdate;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTickManagerEnablePredictiveTickTimes;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarTickManagerPredictiveTickTimeSigma;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTickManagerForceInTickingRangeInMultiplayer;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarTickManagerLocalPriority;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTickManagerOverrideEnemyCharMoverSim;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTickManagerShowOverheadTickInfo;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTickManagerShowOverlayTickInfo;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarHideBeamTargeting;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarJudgeBossAlwaysSpawnHealthDestructible;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShowAudioThreat;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShowInitCount;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarShowTarget;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarTTBossForceDeathBug;

	// The component tag that keeps a component of a registered enemy, or of its controller, on its own
	// engine tick: the enemy tick manager never ticks it.
	QUILLARK_API const FName& IgnoredByEnemyTickManagerTag();
}
