#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakable.h"

/*
 * The online social layer's tuning values, registered while the module loads. Readers read the
 * current value at each use, so an override (the tweakables file, the server configuration's
 * "Tweakables", the debug tools) takes effect at the next use.
 */
namespace SocialTweakables
{
	// Connected seconds between automatic refreshes of the server configuration, and the switch.
	extern QUILLARK_API TZRNTweakable<float> TimeBetweenServerConfigRetrieval;
	extern QUILLARK_API TZRNTweakable<bool> EnableServerConfigAutoRefresh;
	// The lowest "Version" of a server-configuration document that is taken.
	extern QUILLARK_API TZRNTweakable<float> OldestSupportedServerConfigVersion;

	// Most online tasks running at once (below 1 counts as 1).
	extern QUILLARK_API TZRNTweakable<int32> MaxActiveTasks;
	// Seconds the multiplayer state machine waits before it tries a failed state again.
	extern QUILLARK_API TZRNTweakable<float> RetryTimeoutDuration;
	// Registered for the tools; no periodic connection check runs.
	extern QUILLARK_API TZRNTweakable<float> TimeBetweenConnectionChecks;
	// Failed match creations before the state machine gives up.
	extern QUILLARK_API TZRNTweakable<int32> CreatingMatchMaxFailures;

	// Co-op clients move their own characters and the host takes their moves' results.
	extern QUILLARK_API TZRNTweakable<bool> ClientAuthority;
	// The range every clarity change is clamped to; the lower limit wins when they cross.
	extern QUILLARK_API TZRNTweakable<float> MinClarity;
	extern QUILLARK_API TZRNTweakable<float> MaxClarity;

	// Shared capsules: the refresh period while one is near, whether one may be used again, the
	// least contents and missing health that allow a take-all, and the clarity and amount of each take.
	extern QUILLARK_API TZRNTweakable<float> CapsuleActiveRefreshInterval;
	extern QUILLARK_API TZRNTweakable<bool> CapsuleAllowReuse;
	extern QUILLARK_API TZRNTweakable<float> CapsuleMinContentsForTakeAll;
	extern QUILLARK_API TZRNTweakable<float> CapsuleMinMissingHealthForTakeAll;
	extern QUILLARK_API TZRNTweakable<float> CapsuleTakeAllClarityAdjustment;
	extern QUILLARK_API TZRNTweakable<float> CapsuleTakeSomeClarityAdjustment;
	extern QUILLARK_API TZRNTweakable<float> CapsuleTakeSomeQuantity;

	// Community pedestals: the cycle length (cut to a whole number), the switch, the refresh
	// period while a pedestal is in view, and the amounts of a give and a take.
	extern QUILLARK_API TZRNTweakable<float> PedestalCycleLength;
	extern QUILLARK_API TZRNTweakable<bool> PedestalsEnable;
	extern QUILLARK_API TZRNTweakable<float> PedestalActiveRefreshInterval;
	extern QUILLARK_API TZRNTweakable<bool> PedestalDoNotTakeResources;
	extern QUILLARK_API TZRNTweakable<float> PedestalGiveQuantity;
	extern QUILLARK_API TZRNTweakable<float> PedestalGiveShardsQuantity;
	extern QUILLARK_API TZRNTweakable<float> PedestalGiveClarityQuantity;
	extern QUILLARK_API TZRNTweakable<float> PedestalTakeQuantity;
	extern QUILLARK_API TZRNTweakable<float> PedestalTakeShardsQuantity;
	extern QUILLARK_API TZRNTweakable<float> PedestalTakeClarityQuantity;
	// The placed pedestals: reuse within a cycle, rewards without owed records (reward pedestal,
	// pedestal), and the least health a give of energy and the least contents a take of energy need.
	extern QUILLARK_API TZRNTweakable<bool> PedestalAllowReuse;
	extern QUILLARK_API TZRNTweakable<bool> PedestalInfiniteRewards;
	extern QUILLARK_API TZRNTweakable<bool> PedestalInfiniteCombinedRewards;
	extern QUILLARK_API TZRNTweakable<float> PedestalMinPlayerHealthForGive;
	extern QUILLARK_API TZRNTweakable<float> PedestalMinResourcesForTake;
	// Registered for the tools; nothing reads them.
	extern QUILLARK_API TZRNTweakable<bool> PedestalLogCsvValues;
	extern QUILLARK_API TZRNTweakable<bool> MatchmakingAutoConnectToLocalhost;

	// Whether co-op ends at the end of the first and of the second act (nothing reads them).
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarEndMultiplayerOnAct1End;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarEndMultiplayerOnAct2End;

	// The persistent gameplay flag whose presence unlocks multiplayer.
	extern QUILLARK_API const FName NAME_FirstPlay;
}
