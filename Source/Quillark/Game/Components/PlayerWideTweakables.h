/*
 * Declares one shared object per setting without creating any of them. Because they are extern,
 * code that includes this header refers to the same objects, and a setting that is used needs
 * exactly one definition of the same type or the program does not link. The export macro on each
 * lets other modules link to them too. No order is set here between these objects and other
 * globals, so a global's initializer elsewhere should not count on one being constructed already.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Player-wide tuning: the ability input queue, invulnerability after hits, the health cap, the
// debug toggles content reads by name, respawn timings, the vault detection and warp choice,
// and the hold time that cancels pings. Registered at load, read at each use.
namespace PlayerWideTweakables
{
	extern QUILLARK_API TZRNTweakable<float> AbilitiesInputQueueDuration;
	extern QUILLARK_API TZRNTweakable<float> DamageInvulnerabilityTime;
	// Light, medium and heavy are separate objects beside the plain time above; nothing in the
	// declarations derives one from another, so a change to one leaves the other three as they
	// were.
	extern QUILLARK_API TZRNTweakable<float> DamageInvulnerabilityTimeLight;
	extern QUILLARK_API TZRNTweakable<float> DamageInvulnerabilityTimeMedium;
	extern QUILLARK_API TZRNTweakable<float> DamageInvulnerabilityTimeHeavy;
	extern QUILLARK_API TZRNTweakable<float> MaxHealthMax;
	extern QUILLARK_API TZRNTweakable<bool> InfiniteAmmo;
	extern QUILLARK_API TZRNTweakable<bool> GodMode;
	extern QUILLARK_API TZRNTweakable<bool> DemigodMode;
	extern QUILLARK_API TZRNTweakable<bool> DuodemigodMode;
	extern QUILLARK_API TZRNTweakable<bool> HideGodMode;
	extern QUILLARK_API TZRNTweakable<bool> OneshotMode;
	extern QUILLARK_API TZRNTweakable<FLinearColor> FullscreenTint;
	extern QUILLARK_API TZRNTweakable<float> RespawnImmobilityTime;
	extern QUILLARK_API TZRNTweakable<float> RespawnInvulnerabilityTime;
	extern QUILLARK_API TZRNTweakable<float> MotionWarpDebugDrawDuration;
	extern QUILLARK_API TZRNTweakable<float> MotionWarpDebugDrawThickness;
	extern QUILLARK_API TZRNTweakable<bool> VaultDebugDisableVault;
	extern QUILLARK_API TZRNTweakable<bool> VaultGroundVaultingEnabled;
	// Min and max are independent values. Nothing here keeps the minimum below the maximum, so
	// tune the two together.
	extern QUILLARK_API TZRNTweakable<float> VaultDetectZVelMin;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectZVelMax;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectMaxRealizedVelZ;
	extern QUILLARK_API TZRNTweakable<int32> VaultDetectSearchIterations;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectSearchAngle;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectTraceDistance;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectMinSize;
	// Falling and grounded each have their own maximum and minimum height, four values in two
	// pairs. When one end of a pair moves, compare it with the other end of the same pair, not
	// with the neighbouring line.
	extern QUILLARK_API TZRNTweakable<float> VaultDetectHeightFallingMax;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectHeightGroundedMax;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectHeightFallingMin;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectHeightGroundedMin;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectMaxWallFaceAngle;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectMinWallNormalHeadingDelta;
	extern QUILLARK_API TZRNTweakable<float> VaultDetectTopAngleReject;
	extern QUILLARK_API TZRNTweakable<float> VaultWarpStartPointIntoFuture;
	extern QUILLARK_API TZRNTweakable<float> VaultWarpVelZForHardVault;
	// The high and medium limits are also set separately, so their order relative to each other
	// rests on the values given.
	extern QUILLARK_API TZRNTweakable<float> VaultWarpHeightForHighVault;
	extern QUILLARK_API TZRNTweakable<float> VaultWarpHeightForMediumVault;
	extern QUILLARK_API TZRNTweakable<float> PingCancelDelay;
	extern QUILLARK_API TZRNTweakable<float> PingTraceLength;
	extern QUILLARK_API TZRNTweakable<int32> MaxSimultaneousPings;
	extern QUILLARK_API TZRNTweakable<float> TeleportDepartTime;
	extern QUILLARK_API TZRNTweakable<float> TeleportDepartDelayUntilHideMesh;
	extern QUILLARK_API TZRNTweakable<float> TeleportArriveTime;
	extern QUILLARK_API TZRNTweakable<float> TeleportArriveDelayUntilShowEffect;
	extern QUILLARK_API TZRNTweakable<float> TeleportArriveDelayUntilShowMesh;
}
