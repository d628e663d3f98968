#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// The enemy core's tuning, registered at load; the tweakables file and the server configuration may
// override every value except the four cheat switches. Bool tweakables carry the unused range
// -1000 to 1000.
namespace EnemyTweakables
{
	// Read by the health component's damage road.
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCapDamageCap;
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCapDamageMultiplierAboveCap;
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCapDebugDrawOffset;
	extern QUILLARK_API TZRNTweakable<float> SoftDamageCapTimeInterval;
	extern QUILLARK_API TZRNTweakable<float> DamageMultiplierWhenStaggered;
	extern QUILLARK_API TZRNTweakable<float> MeleeDamageMultiplierWhenStaggered;
	extern QUILLARK_API TZRNTweakable<float> MeleeDamageMultiplierWhenStaggeredDissipation;
	// Switches the located damage multipliers (weak points) on.
	extern QUILLARK_API TZRNTweakable<bool> WeakPoints;
	extern QUILLARK_API TZRNTweakable<bool> SimpleDamageShapes;

	// Movement and presentation of other subsystems' enemy-side components.
	extern QUILLARK_API TZRNTweakable<float> FlyingFollowAlternateDirectionAngle;
	extern QUILLARK_API TZRNTweakable<float> FlyingFollowRaycastMultiplier;
	extern QUILLARK_API TZRNTweakable<float> FlyingFollowStuckDistanceThreshold;
	extern QUILLARK_API TZRNTweakable<float> FlyingGroundRaycastDistance;
	extern QUILLARK_API TZRNTweakable<float> SoftCollisionsEnemyPushForce;
	extern QUILLARK_API TZRNTweakable<float> SpawnDuration;
	// Seconds a corpse waits for its death animation's request to end before it goes without it.
	extern QUILLARK_API TZRNTweakable<float> DeathAnimRequestFallbackTime;
	extern QUILLARK_API TZRNTweakable<bool> AlwaysEnableSkeletalMeshCollisions;

	// The enemy tick manager.
	extern QUILLARK_API TZRNTweakable<bool> TickManagerUseTickManager;
	extern QUILLARK_API TZRNTweakable<bool> TickManagerEnableTick;
	extern QUILLARK_API TZRNTweakable<float> TickManagerTickTimeCap;
	extern QUILLARK_API TZRNTweakable<float> TickManagerTickTimeCapQV5;
	extern QUILLARK_API TZRNTweakable<float> TickManagerTickPriorityThreshold;
	extern QUILLARK_API TZRNTweakable<int32> TickManagerCharMoverSimIter;
	extern QUILLARK_API TZRNTweakable<float> TickManagerCharMoverSimStep;
	extern QUILLARK_API TZRNTweakable<float> TickManagerMinPriorityDistanceThreshold;
	extern QUILLARK_API TZRNTweakable<float> TickManagerMaxPriorityDistanceThreshold;
	extern QUILLARK_API TZRNTweakable<float> TickManagerMinDistancePriorityMultiplier;
	extern QUILLARK_API TZRNTweakable<float> TickManagerOutOfViewconePriorityMultiplier;
	extern QUILLARK_API TZRNTweakable<float> TickManagerStopTickingDistanceThreshold;
	extern QUILLARK_API TZRNTweakable<int32> TickManagerDebugFramerateCap;
	extern QUILLARK_API TZRNTweakable<int32> TickManagerDebugNumFramesToTrack;

	// The enemy actor.
	extern QUILLARK_API TZRNTweakable<bool> AllowUseControllerDesiredRotationHack;
	extern QUILLARK_API TZRNTweakable<float> AudioOcclusionRefreshInterval;
	extern QUILLARK_API TZRNTweakable<float> DodgeWindow;
	extern QUILLARK_API TZRNTweakable<float> DodgeWindowCritical;
	extern QUILLARK_API TZRNTweakable<bool> EnableDamageFlash;
	extern QUILLARK_API TZRNTweakable<bool> FloatingDamageNumbers;
	extern QUILLARK_API TZRNTweakable<float> ForceAggroPercent;
	extern QUILLARK_API TZRNTweakable<bool> ShowPaths;
	extern QUILLARK_API TZRNTweakable<float> TicketInterval;
	extern QUILLARK_API TZRNTweakable<float> TicketMaxUnusedTicketTime;
	extern QUILLARK_API TZRNTweakable<int32> HitReactionsMaxPerFrame;
	extern QUILLARK_API TZRNTweakable<int32> HitReactionsMinFramesBetween;

	// The walking enemies' ledge avoidance and the wander behaviour's candidate marks.
	extern QUILLARK_API TZRNTweakable<float> LedgeAvoidanceMaxDirectionDot;
	extern QUILLARK_API TZRNTweakable<float> LedgeAvoidanceMaxDist;
	extern QUILLARK_API TZRNTweakable<float> LedgeAvoidanceTraceSegmentSize;
	extern QUILLARK_API TZRNTweakable<bool> WanderShowTargets;

	// Cheat switches: only code and the debug tools change them.
	extern QUILLARK_API TZRNTweakable<bool> DemigodMode;
	extern QUILLARK_API TZRNTweakable<bool> ForceAggro;
	extern QUILLARK_API TZRNTweakable<bool> ForceShieldsOnAll;
	extern QUILLARK_API TZRNTweakable<bool> GodMode;

	// The live value of a float tweakable held inside its registered range: the registry does not clamp
	// what the tweakables file or the server configuration sets.
	QUILLARK_API float GetClamped(const TZRNTweakable<float>& Tweakable);
	QUILLARK_API int32 GetClamped(const TZRNTweakable<int32>& Tweakable);
}
