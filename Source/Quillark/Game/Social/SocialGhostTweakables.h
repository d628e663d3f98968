/*
 * Gives other code access to the ghost tuning globals, each of which has its single definition in
 * SocialGhostTweakables.cpp. The declarations only name the objects; keys, defaults and range are
 * set where they are defined. A type changed here must be changed there too or that file no longer
 * compiles, while a declaration without a definition fails only when something that uses it is
 * linked.
 */
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakable.h"

/*
 * The ghost feature's tuning values ("corvain__social__ghosts__..."), registered while the module
 * loads, each with its default beside its current value. Several are read only by the ghost
 * features still to come (capture, streaming, replies, playback); they are registered here so the
 * tweakables file and the tools know them all.
 */
namespace SocialGhostTweakables
{
	// QUILLARK_API exports the object from its module, so other modules share this one instance
	// instead of having a copy of their own.
	extern QUILLARK_API TZRNTweakable<bool> AlwaysSpawnGhosts;
	extern QUILLARK_API TZRNTweakable<bool> AlwaysSpawnTrap;
	extern QUILLARK_API TZRNTweakable<float> AvengeDismissClarityChange;
	extern QUILLARK_API TZRNTweakable<float> AvengeProbability;
	extern QUILLARK_API TZRNTweakable<float> CacheDuration;
	extern QUILLARK_API TZRNTweakable<float> DebugVisualizerPlayRate;
	extern QUILLARK_API TZRNTweakable<bool> DisappearEnabled;
	extern QUILLARK_API TZRNTweakable<float> DisappearGracePeriod;
	extern QUILLARK_API TZRNTweakable<bool> EnableRecording;
	extern QUILLARK_API TZRNTweakable<bool> EnableReplies;
	extern QUILLARK_API TZRNTweakable<bool> EnableStreaming;
	// Signed, because its default is -1.
	extern QUILLARK_API TZRNTweakable<int32> ForceTrapIndex;
	extern QUILLARK_API TZRNTweakable<bool> LogState;
	extern QUILLARK_API TZRNTweakable<float> LootWeaponProbability;
	extern QUILLARK_API TZRNTweakable<int32> MaxCacheEntriesPerRoom;
	extern QUILLARK_API TZRNTweakable<int32> MaxCachedReplays;
	extern QUILLARK_API TZRNTweakable<float> MaxPlaybackRate;
	extern QUILLARK_API TZRNTweakable<float> MaxReplaySize;
	extern QUILLARK_API TZRNTweakable<int32> MaxReplaysPerSubmission;
	extern QUILLARK_API TZRNTweakable<int32> MaxReplyHistory;
	extern QUILLARK_API TZRNTweakable<int32> MinReplaysPerSubmission;
	extern QUILLARK_API TZRNTweakable<int32> MinTimeBetweenGhostQueries;
	// An int32, as is MinTimeBetweenGhostQueries, whereas the two submission intervals below are
	// floats; mind the conversion when comparing them with a measured time.
	extern QUILLARK_API TZRNTweakable<int32> MinTimeBetweenGhostReplyQueries;
	extern QUILLARK_API TZRNTweakable<float> MinTimeBetweenReplySubmissions;
	extern QUILLARK_API TZRNTweakable<float> MinTimeBetweenSubmissions;
	// Can be true at the same time as AlwaysSpawnTrap, so the order in which a reader tests the
	// two decides which one wins.
	extern QUILLARK_API TZRNTweakable<bool> NeverSpawnTrap;
	extern QUILLARK_API TZRNTweakable<bool> RecordDummyData;
	extern QUILLARK_API TZRNTweakable<bool> RecordFallenCorpseLocations;
	extern QUILLARK_API TZRNTweakable<float> ReplayFramerateMax;
	extern QUILLARK_API TZRNTweakable<float> ReplayFramerateMin;
	extern QUILLARK_API TZRNTweakable<float> ReplayLength;
	extern QUILLARK_API TZRNTweakable<float> ReplayTeleportVelocityThreshold;
	extern QUILLARK_API TZRNTweakable<float> ReplyAvengeClarityChange;
	extern QUILLARK_API TZRNTweakable<float> ReplyLootWeaponProbability;
	extern QUILLARK_API TZRNTweakable<int32> ReservedReplaysSlotsForRecent;
	extern QUILLARK_API TZRNTweakable<float> SlowDownRadius;
	extern QUILLARK_API TZRNTweakable<bool> SpawnDebugVisualizer;
	extern QUILLARK_API TZRNTweakable<bool> SpawnDebugVisualizerUnquantized;
	extern QUILLARK_API TZRNTweakable<float> SpawnTrapClarityChange;
	extern QUILLARK_API TZRNTweakable<float> SpeedChangeInterpSpeed;
	extern QUILLARK_API TZRNTweakable<float> SpeedUpRadius;

	// Forces ghosts to spawn wherever they may.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarAlwaysSpawn;
}
