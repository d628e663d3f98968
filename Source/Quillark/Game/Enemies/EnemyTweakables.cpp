/*
 * Defines the enemy tuning values and the two helpers that read a number inside its range. Each
 * definition gives a name, a default, a flag for outside overrides and a lower and upper bound.
 * The bounds bind a reader that goes through GetClamped; a plain Get can return a value beyond
 * them. The objects are built during static initialisation, in no fixed order against other source
 * files, so a static initialiser elsewhere must not rely on them.
 */
#include "Game/Enemies/EnemyTweakables.h"

namespace EnemyTweakables
{
	namespace
	{
		// Each definition passes a range, whatever its type, so the switches share this pair.
		// GetClamped has no bool overload, and a switch is read without regard to these numbers.
		constexpr float BoolMin = -1000.f;
		constexpr float BoolMax = 1000.f;
	}

	TZRNTweakable<float> SoftDamageCapDamageCap(TEXT("corvain__enemy__SoftDamageCap__DamageCap"), 10.f, true, 0.f, 20.f);
	// The upper bound of 1 means that a clamped multiplier can lower damage or leave it as it is,
	// but not raise it.
	TZRNTweakable<float> SoftDamageCapDamageMultiplierAboveCap(TEXT("corvain__enemy__SoftDamageCap__DamageMultiplierAboveCap"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<float> SoftDamageCapDebugDrawOffset(TEXT("corvain__enemy__SoftDamageCap__DebugDrawOffset"), 100.f, true, 0.f, 1000.f);
	TZRNTweakable<float> SoftDamageCapTimeInterval(TEXT("corvain__enemy__SoftDamageCap__TimeInterval"), 2.f, true, 0.f, 5.f);
	// Starts at 1, so a clamped value cannot turn the stagger bonus into a reduction: an override
	// of 0.5 reads as 1 and one of 7 reads as 5. The melee multiplier below has the same bounds.
	TZRNTweakable<float> DamageMultiplierWhenStaggered(TEXT("corvain__enemy__damage_multiplier_when_staggered"), 2.f, true, 1.f, 5.f);
	TZRNTweakable<float> MeleeDamageMultiplierWhenStaggered(TEXT("corvain__enemy__melee_damage_multiplier_when_staggered"), 2.f, true, 1.f, 5.f);
	TZRNTweakable<float> MeleeDamageMultiplierWhenStaggeredDissipation(
		TEXT("corvain__enemy__melee_damage_multiplier_when_staggered_dissipation"), 0.5f, true, 0.f, 1.f);
	TZRNTweakable<bool> WeakPoints(TEXT("corvain__enemy__weakpoints"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> SimpleDamageShapes(TEXT("corvain__enemy__Simple_Damage_Shapes"), true, true, BoolMin, BoolMax);

	// The range of this value and the next two reaches below zero, so clamping alone does not
	// promise a positive angle, multiplier or distance.
	TZRNTweakable<float> FlyingFollowAlternateDirectionAngle(TEXT("corvain__enemy__flying__follow__alternate_direction_angle"), 45.f, true, -1000.f, 1000.f);
	TZRNTweakable<float> FlyingFollowRaycastMultiplier(TEXT("corvain__enemy__flying__follow__raycast_multiplier"), 1.f, true, -1000.f, 1000.f);
	TZRNTweakable<float> FlyingFollowStuckDistanceThreshold(TEXT("corvain__enemy__flying__follow__stuck_distance_threshold"), 200.f, true, -1000.f, 1000.f);
	TZRNTweakable<float> FlyingGroundRaycastDistance(TEXT("corvain__enemy__flying__ground_raycast_distance"), 5000.f, true, 0.f, 100000.f);
	TZRNTweakable<float> SoftCollisionsEnemyPushForce(TEXT("corvain__enemy__soft_collisions__enemy_push_force"), 2000.f, true, 0.f, 10000.f);
	TZRNTweakable<float> SpawnDuration(TEXT("corvain__enemy__spawn_duration"), 2.f, true, 0.f, 10.f);
	TZRNTweakable<float> DeathAnimRequestFallbackTime(TEXT("corvain__enemy__death_anim_request_fallback_time"), 10.f, true, 0.f, 600.f);
	TZRNTweakable<bool> AlwaysEnableSkeletalMeshCollisions(TEXT("corvain__enemy__Always_Enable_Skeletal_Mesh_Collisions"), false, true, BoolMin, BoolMax);

	TZRNTweakable<bool> TickManagerUseTickManager(TEXT("corvain__enemy__TickManager__UseTickManager"), true, true, BoolMin, BoolMax);
	TZRNTweakable<bool> TickManagerEnableTick(TEXT("corvain__enemy__TickManager__EnableTick"), true, true, BoolMin, BoolMax);
	TZRNTweakable<float> TickManagerTickTimeCap(TEXT("corvain__enemy__TickManager__TickTimeCap"), 5.f, true, 0.f, 15.f);
	TZRNTweakable<float> TickManagerTickTimeCapQV5(TEXT("corvain__enemy__TickManager__TickTimeCapQV5"), 3.5f, true, 0.f, 15.f);
	TZRNTweakable<float> TickManagerTickPriorityThreshold(TEXT("corvain__enemy__TickManager__TickPriorityThreshold"), 0.005f, true, 0.f, 0.1f);
	// The lower bounds of the iteration count and of the step below are above zero, so neither can
	// be clamped to nothing.
	TZRNTweakable<int32> TickManagerCharMoverSimIter(TEXT("corvain__enemy__TickManager__CharMoverSimIter"), 2, true, 1.f, 8.f);
	TZRNTweakable<float> TickManagerCharMoverSimStep(TEXT("corvain__enemy__TickManager__CharMoverSimStep"), 0.2f, true, 0.05f, 0.4f);
	// By default this Min threshold (15000) lies above the Max threshold below (1500), so the pair
	// must not be read as an ascending range. Each is clamped alone, which does not keep their
	// order: overrides of 500 here and 1500 there both pass unchanged.
	TZRNTweakable<float> TickManagerMinPriorityDistanceThreshold(TEXT("corvain__enemy__TickManager__MinPriorityDistanceThreshold"), 15000.f, true, 0.f, 25000.f);
	TZRNTweakable<float> TickManagerMaxPriorityDistanceThreshold(TEXT("corvain__enemy__TickManager__MaxPriorityDistanceThreshold"), 1500.f, true, 0.f, 10000.f);
	TZRNTweakable<float> TickManagerMinDistancePriorityMultiplier(TEXT("corvain__enemy__TickManager__MinDistancePriorityMultiplier"), 0.2f, true, 0.f, 1.f);
	TZRNTweakable<float> TickManagerOutOfViewconePriorityMultiplier(TEXT("corvain__enemy__TickManager__OutOfViewconePriorityMultiplier"), 0.15f, true, 0.f, 1.f);
	TZRNTweakable<float> TickManagerStopTickingDistanceThreshold(TEXT("corvain__enemy__TickManager__StopTickingDistanceThreshold"), 25000.f, true, 0.f, 40000.f);
	// The lower bound has to be -1 for the default to survive GetClamped; with a bound of 0, the
	// default would read as 0.
	TZRNTweakable<int32> TickManagerDebugFramerateCap(TEXT("corvain__enemy__TickManager__Debug__FramerateCap"), -1, true, -1.f, 120.f);
	TZRNTweakable<int32> TickManagerDebugNumFramesToTrack(TEXT("corvain__enemy__TickManager__Debug__NumFramesToTrack"), 300, true, 1.f, 1200.f);

	TZRNTweakable<bool> AllowUseControllerDesiredRotationHack(TEXT("corvain__enemy__allow_use_controller_desired_rotation_hack"), true, true, BoolMin, BoolMax);
	TZRNTweakable<float> AudioOcclusionRefreshInterval(TEXT("corvain__enemy__audio_occlusion_refresh_interval"), 0.2f, true, 0.f, 5.f);
	TZRNTweakable<float> DodgeWindow(TEXT("corvain__enemy__dodge_window"), 0.45f, true, 0.f, 10.f);
	// Shares the 0 to 10 range of DodgeWindow and is clamped apart from it, so nothing here keeps
	// the critical window the shorter one.
	TZRNTweakable<float> DodgeWindowCritical(TEXT("corvain__enemy__dodge_window_critical"), 0.2f, true, 0.f, 10.f);
	TZRNTweakable<bool> EnableDamageFlash(TEXT("corvain__enemy__enable_damage_flash"), false, true, BoolMin, BoolMax);
	TZRNTweakable<bool> FloatingDamageNumbers(TEXT("corvain__enemy__floating_damage_numbers"), false, true, BoolMin, BoolMax);
	// Runs from 0 to 100, unlike the multipliers with a 0 to 1 range: an override of 0.3 passes
	// the clamp and means 0.3 percent, not 30.
	TZRNTweakable<float> ForceAggroPercent(TEXT("corvain__enemy__force_aggro_percent"), 30.f, true, 0.f, 100.f);
	TZRNTweakable<bool> ShowPaths(TEXT("corvain__enemy__show_paths"), false, true, BoolMin, BoolMax);
	TZRNTweakable<float> TicketInterval(TEXT("corvain__enemy__ticket__interval"), 0.75f, true, 0.f, 10.f);
	TZRNTweakable<float> TicketMaxUnusedTicketTime(TEXT("corvain__enemy__ticket__max_unused_ticket_time"), 0.1f, true, 0.f, 10.f);
	TZRNTweakable<int32> HitReactionsMaxPerFrame(TEXT("corvain__enemy__hit_reactions__max_per_frame"), 0, true, 0.f, 100.f);
	TZRNTweakable<int32> HitReactionsMinFramesBetween(TEXT("corvain__enemy__hit_reactions__min_frames_between"), 0, true, 0.f, 100.f);

	TZRNTweakable<float> LedgeAvoidanceMaxDirectionDot(TEXT("corvain__enemy__ledge_avoidance__max_direction_dot"), 0.99f, true, -1.f, 1.f);
	TZRNTweakable<float> LedgeAvoidanceMaxDist(TEXT("corvain__enemy__ledge_avoidance__max_dist"), 150.f, true, 0.1f, 1000.f);
	// Both this size and the distance above have lower bounds over zero, so dividing one clamped
	// value by the other is well defined. The defaults give 150 / 25 = 6 segments.
	TZRNTweakable<float> LedgeAvoidanceTraceSegmentSize(TEXT("corvain__enemy__ledge_avoidance__trace_segment_size"), 25.f, true, 1.f, 100.f);
	TZRNTweakable<bool> WanderShowTargets(TEXT("corvain__enemy__behavior__wander__0DEBUG_show_targets"), false, true, BoolMin, BoolMax);

	// The false in third place keeps these four switches out of reach of the file and server
	// overrides. A new cheat switch needs it too; a line copied from the groups above would carry
	// true.
	TZRNTweakable<bool> DemigodMode(TEXT("corvain__enemy__demigod_mode"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> ForceAggro(TEXT("corvain__enemy__force_aggro"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> ForceShieldsOnAll(TEXT("corvain__enemy__force_shields_on_all"), false, false, BoolMin, BoolMax);
	TZRNTweakable<bool> GodMode(TEXT("corvain__enemy__god_mode"), false, false, BoolMin, BoolMax);

	float GetClamped(const TZRNTweakable<float>& Tweakable)
	{
		// Read once, so that the finite test and the clamp judge the same number.
		const float Value = Tweakable.Get();
		// A non-finite override would pass both comparisons of a clamp unchanged: take the default.
		return FMath::IsFinite(Value) ? FMath::Clamp(Value, Tweakable.RangeMin, Tweakable.RangeMax) : Tweakable.GetDefault();
	}

	// Needs no finite test, since an integer has no NaN or infinity. An override of 20 for
	// TickManagerCharMoverSimIter reads as 8, and one of 0 reads as 1.
	int32 GetClamped(const TZRNTweakable<int32>& Tweakable)
	{
		// The casts drop any fraction of a bound. The integer tweakables above use whole-number
		// bounds, so their limits come through exactly; a bound of 1.5 would become 1.
		return FMath::Clamp(Tweakable.Get(), static_cast<int32>(Tweakable.RangeMin), static_cast<int32>(Tweakable.RangeMax));
	}
}
