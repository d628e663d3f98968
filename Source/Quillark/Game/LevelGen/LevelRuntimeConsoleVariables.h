#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

/**
 * The level runtime's console variables, registered while the module loads. Some have no reader
 * yet; they exist so that the console and configuration files can set them.
 */
namespace LevelRuntimeConsoleVariables
{
	extern QUILLARK_API TAutoConsoleVariable<float> CVarHideFarawayRooms;
	// Whether a biome's boot environment may take over the running biome's global sublevels.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarEnableInheritGlobalSublevels;
	// Whether the biome manager destroys the level-generation actor once it has shut down; the game
	// mode's clean-up then leaves that actor alone.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarHandleLevelGenBaseActorDestroy;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarTreesPerFrame;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarClientLevelLoadDelay;
	// Whether a biome takes its layout from the layout cache instead of generating it.
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarLevelGenCacheEnabled;
	// A decimal seed that replaces the run's when a layout is loaded; "0" keeps the run's.
	extern QUILLARK_API TAutoConsoleVariable<FString> CVarLevelGenCacheForcedSeed;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingLoadInAlwaysVisibleRooms;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingDistance;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingDressingHack;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingHeuristic;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingLODBehavior;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingLoadAllAfterInitial;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingNeverHideRooms;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingNeverUnloadRooms;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPlayerForwardPercent;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingHeight;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPlayerRadiusMethod;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPlayerRadiusMethodInCombat;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPlayerWidthPercent;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingTreatRootRoomsAsInitial;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarUseLevelStreamingNetworkActor;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarPlayerFluidConeDistance;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarPlayerFluidFovMultiplier;
	extern QUILLARK_API TAutoConsoleVariable<FString> CVarFluidPlayerModify;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarBiomeWaitCutoff;
	extern QUILLARK_API TAutoConsoleVariable<FString> CVarFogManagerBiomeOverride;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarFogManagerBlendDuration;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarFogManagerDrawDuration;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarFogManagerInterpSpeed;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarFogManagerLocationEnabledOverride;
	extern QUILLARK_API TAutoConsoleVariable<FString> CVarFogManagerLocationModeOverride;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarStreamingPoolBufferPercentage;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPoolEnabled;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarStreamingPoolLerpPercentage;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPoolLowerLimit;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPoolTotalPhysicalMemory;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarStreamingPoolUpdateInterval;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarStreamingPoolUpperLimit;

	// "ZRN.LevelGenCacheForcedSeed" as a seed: decimal, cut to 32 bits; text that is not a
	// number reads 0 (no forced seed).
	QUILLARK_API int32 GetLevelGenCacheForcedSeed();
	// Seconds the map landscape waits for the landscape to apply its modifiers before it gives up.
	extern QUILLARK_API TAutoConsoleVariable<float> CVarLandscapeReadyTimeout;
}
