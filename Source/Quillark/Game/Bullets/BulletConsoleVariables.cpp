/*
 * Defines the console variables and tweakables that tune and debug bullets, their audio and beams.
 * Most are TAutoConsoleVariable objects, which register their name when this unit's statics are
 * constructed and unregister it when they are destroyed. Names that other units may register as
 * well go through FSharedConsoleVariable, which looks the name up first and registers it only when
 * it is absent. The light preset is a plain integer that the console writes to directly. Nothing
 * here acts on the values; code that includes the header reads them.
 */
#include "Game/Bullets/BulletConsoleVariables.h"

namespace
{
	IConsoleVariable* FindBulletVariable(const TCHAR* Name)
	{
		// The false switches off the console manager's tracking of frequent lookups, as each
		// shared variable looks its name up just once, in its constructor.
		return IConsoleManager::Get().FindConsoleVariable(Name, false);
	}
}

// The default and help text count only when this object is the first to register the name. If the
// variable already exists with the value false, a DefaultValue of true changes nothing.
FSharedConsoleVariable::FSharedConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help)
	: Variable(FindBulletVariable(Name))
{
	if (!Variable)
	{
		Variable = IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help);
		bOwner = true;
	}
}

// Same steps as the bool constructor, but DefaultValue selects the float overload of
// RegisterConsoleVariable, so a variable made here holds a float. One found under the name keeps
// the type it was registered with.
FSharedConsoleVariable::FSharedConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help)
	: Variable(FindBulletVariable(Name))
{
	if (!Variable)
	{
		Variable = IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help);
		bOwner = true;
	}
}

FSharedConsoleVariable::~FSharedConsoleVariable()
{
	// An object that merely found the variable must leave it registered, since the one that made
	// it is responsible for removing it.
	if (bOwner && Variable)
	{
		IConsoleManager::Get().UnregisterConsoleObject(Variable);
	}
}

namespace BulletConsoleVariables
{
	// Help texts used by several variables. They have to be declared above the first variable that
	// names them.
	static const TCHAR* const SharedStatsHelp = TEXT("Shows numbers like the total active bullets");
	static const TCHAR* const SharedCullingDistanceHelp = TEXT("Distance between priority bullets used by the culling system");
	static const TCHAR* const SharedCullingSettingsHelp = TEXT("Toggles whether the bullet audio culling system uses the setting in the debug manager or accepts values from the console. Note that switching to console will not start with the values you have set in the audio manager so make sure to set them in the console when first switching!");

	TAutoConsoleVariable<bool> CVarBulletMeshShadows(TEXT("Corvain.BulletManager.BulletMeshShadows"), false,
		TEXT("Toggles whether bullet instanced mesh shadows are enabled. Only takes effect when the instanced mesh is initialized."));
	TAutoConsoleVariable<bool> CVarDrawDistanceBuckets(TEXT("Corvain.BulletManager.DrawDistanceBuckets"), false,
		TEXT("Shows the number of bullets in each distance bucket."));
	TAutoConsoleVariable<bool> CVarDrawStats(TEXT("Corvain.BulletManager.DrawStats"), false, SharedStatsHelp);
	TAutoConsoleVariable<bool> CVarForceHighLightIntensity(TEXT("Corvain.BulletManager.ForceHighLightIntensity"), false,
		TEXT("Forces all bullet pointlights to have intensity of 10000"));
	TAutoConsoleVariable<bool> CVarHighlightBulletsWithLights(TEXT("Corvain.BulletManager.HighlightBulletsWithLights"), false,
		TEXT("Draws a debug sphere around bullets that have lights attached."));
	TAutoConsoleVariable<bool> CVarLimitHighVelocityBullets(TEXT("Corvain.BulletManager.LimitHighVelocityBullets"), true, SharedStatsHelp);
	TAutoConsoleVariable<bool> CVarLimitRaycasts(TEXT("Corvain.BulletManager.LimitRaycasts"), true,
		TEXT("Whether to limit the number of raycasts which can be performed each frame"));
	// The PerFrame limits count bullets or raycasts, not time, so the time they allow still
	// depends on what each item costs.
	TAutoConsoleVariable<int32> CVarMaxAudioCullsPerFrame(TEXT("Corvain.BulletManager.MaxAudioCullsPerFrame"), 50,
		TEXT("The maximum number of bullets that can process audio culling per frame."));
	TAutoConsoleVariable<int32> CVarMaxLightUpdatesPerFrame(TEXT("Corvain.BulletManager.MaxLightUpdatesPerFrame"), 50,
		TEXT("The maximum number of bullets that can process lights per frame."));
	TAutoConsoleVariable<int32> CVarMaxRaycastsPerFrame(TEXT("Corvain.BulletManager.MaxRaycastsPerFrame"), 200,
		TEXT("The maximum number of bullet raycasts that can be performed per frame."));
	TAutoConsoleVariable<int32> CVarMaxTravelSoundUpdatesPerFrame(TEXT("Corvain.BulletManager.MaxTravelSoundUpdatesPerFrame"), 50,
		TEXT("The maximum number of bullets that can process travel sounds per frame."));
	TAutoConsoleVariable<bool> CVarPrintVelocity(TEXT("Corvain.BulletManager.PrintVelocity"), false, SharedStatsHelp);
	TAutoConsoleVariable<bool> CVarRaycastTrackerLogging(TEXT("Corvain.BulletManager.RaycastTrackerLogging"), false,
		TEXT("Logs the state of bullet raycasts each frame"));
	// From here to CVarVelocityThreshold, the defaults of the audio culling variables equal the
	// initial values in FBulletAudioSettings, for instance 300, 2000 and 100 for the culling
	// distances and 4 for the leaders. Change both places together to keep them equal.
	TAutoConsoleVariable<float> CVarBulletActivationDeadzoneRadius(TEXT("Corvain.BulletManager.BulletActivationDeadzoneRadius"), 0.f,
		TEXT("Distance from the listener bullets need to be to become audible"));
	// A percentage according to its help text, while CVarCullingDistanceMargin below is described
	// as a distance.
	TAutoConsoleVariable<float> CVarCullingPriorityMargin(TEXT("Corvain.BulletManager.CullingPriorityMargin"), 0.f, TEXT("Percentage of distance"));
	TAutoConsoleVariable<float> CVarCullingDistance(TEXT("Corvain.BulletManager.CullingDistance"), 300.f, SharedCullingDistanceHelp);
	TAutoConsoleVariable<float> CVarCullingDistanceHighVelocity(TEXT("Corvain.BulletManager.CullingDistanceHighVelocity"), 2000.f, SharedCullingDistanceHelp);
	TAutoConsoleVariable<float> CVarCullingDistanceMargin(TEXT("Corvain.BulletManager.CullingDistanceMargin"), 100.f, SharedCullingDistanceHelp);
	// One thirtieth of a second, about 33.3 ms: a 50 ms frame would be cut to that. By the help
	// text the cap needs UseFixedStep, which is 0 by default.
	TAutoConsoleVariable<float> CVarDeltaTimeCap(TEXT("Corvain.BulletManager.DeltaTimeCap"), 1.f / 30.f,
		TEXT("if bigger then 0 then delta time will never be bigger then this number, works only if UseFixedStep is not 0"));
	TAutoConsoleVariable<int32> CVarDrawBulletActivationDeadzone(TEXT("Corvain.BulletManager.DrawBulletActivationDeadzone"), 0, TEXT("Draws deadzone radius"));
	TAutoConsoleVariable<int32> CVarDrawQuadIdentifier(TEXT("Corvain.BulletManager.DrawQuadIdentifier"), 0,
		TEXT("Ture = Draws colour of the quad its it. False = Draws green for accepted bullets."));
	// Starts at 1, while the other Draw variables here start switched off.
	TAutoConsoleVariable<int32> CVarDrawRejectionRadius(TEXT("Corvain.BulletManager.DrawRejectionRadius"), 1, TEXT("Toggles Drawing rejection raduis debug spheres"));
	TAutoConsoleVariable<float> CVarRTPCInterpolationTimeHighVelocity(TEXT("Corvain.BulletManager.RTPCInterpolationTimeHighVelocity"), 1000.f, TEXT(""));
	TAutoConsoleVariable<float> CVarCullingInnerRadius(TEXT("Corvain.BulletManager.CullingInnerRadius"), 2000.f, TEXT(""));
	TAutoConsoleVariable<float> CVarRTPCInterpolationTime(TEXT("Corvain.BulletManager.RTPCInterpolationTime"), 2000.f, TEXT(""));
	// This and the int32 switches below use 0 and 1 instead of a bool, so code reading them gets
	// an integer.
	TAutoConsoleVariable<int32> CVarLetLeadersCrossQuads(TEXT("Corvain.BulletManager.LetLeadersCrossQuads"), 0, TEXT(""));
	TAutoConsoleVariable<int32> CVarLimitLeaders(TEXT("Corvain.BulletManager.LimitLeaders"), 1, TEXT("Whether to limit the number of audible bullets per quad"));
	// By the help text the limit applies per event and per quad: with the default 4, two events in
	// the same quad allow up to 8 audible bullets there.
	TAutoConsoleVariable<int32> CVarMaxBulletLeaders(TEXT("Corvain.BulletManager.MaxBulletLeaders"), 4, TEXT("Maximum number of audible bullets per event per quad"));
	TAutoConsoleVariable<int32> CVarUpdateAllBullets(TEXT("Corvain.BulletManager.UpdateAllBullets"), 0, SharedCullingSettingsHelp);
	TAutoConsoleVariable<int32> CVarUseAudioCulling(TEXT("Corvain.BulletManager.UseAudioCulling"), 1, TEXT("Toggles whether bulletmanager uses the audio culling system"));
	TAutoConsoleVariable<int32> CVarUseAudioEventCulling(TEXT("Corvain.BulletManager.UseAudioEventCulling"), 1,
		TEXT("Toggles whether bulletmanager takes uses audio events to further granulate the culling. If ON settings regarding max number of audible emitters will apply per audio event per quad."));
	// By its help text, this picks between the audio manager's settings and the console's.
	// Switching to the console copies nothing over, so the console values should be set first.
	TAutoConsoleVariable<int32> CVarUseAudioManagerSettingsForCulling(TEXT("Corvain.BulletManager.UseAudioManagerSettingsForCulling"), 1, SharedCullingSettingsHelp);
	TAutoConsoleVariable<int32> CVarUseFixedStep(TEXT("Corvain.BulletManager.UseFixedStep"), 0, TEXT("Toggles whether bulletmanager uses fixed time or variable time"));
	TAutoConsoleVariable<int32> CVarUseQuadCulling(TEXT("Corvain.BulletManager.UseQuadCulling"), 1,
		TEXT("Toggles whether bulletmanager splits the bullets into quadrents. If ON settings regarding the max number of audible emitters will apply per quad."));
	TAutoConsoleVariable<float> CVarVelocityThreshold(TEXT("Corvain.BulletManager.VelocityThreshold"), 2000.f, TEXT(""));
	TAutoConsoleVariable<bool> CVarCollisionEffectAlsoOnDamage(TEXT("Corvain.BulletManager.CollisionEffectAlsoOnDamage"), false,
		TEXT("Spawn bullet collision effect also on damage collisions. For testing purposes."));
	TAutoConsoleVariable<bool> CVarAsyncRaycasts(TEXT("Corvain.BulletManager.AsyncRaycasts"), true,
		TEXT("Whether to use the async raycast system for detecting bullet collisions."));
	// This and the next variable sit outside the Corvain.BulletManager group, so a console search
	// for that prefix does not list them.
	TAutoConsoleVariable<float> CVarFluidMinimumDistance(TEXT("Corvain.Weapons.FluidMinimumDistance"), 30.f,
		TEXT("The minimum distance a bullet must travel before applying a fresh fluid force"));
	TAutoConsoleVariable<bool> CVarBeamsEnableShortCollisionDebug(TEXT("Corvain.Beams.EnableShortCollisionDebug"), false,
		TEXT("Show special debug info for beams that collide within a short distance of their origin"));

	// Other units may have registered these two names already; true and 50 take effect only if
	// this unit comes first.
	FSharedConsoleVariable CVarUseRTPCCulling(TEXT("Corvain.BulletManager.UseRTPCCulling"), true, TEXT(""));
	FSharedConsoleVariable CVarQuadMargin(TEXT("Corvain.BulletManager.QuadMargin"), 50.f, TEXT(""));

	// The reference below is bound to this integer, so a console change lands here directly and
	// readers need no console lookup. Its initial -1 is also the variable's starting value.
	int32 GForceLightPreset = -1;
	static FAutoConsoleVariableRef CVarForceLightPreset(TEXT("Corvain.BulletManager.ForceLightPreset"), GForceLightPreset,
		TEXT("Use any value in EBulletLightPreset, if -1 then doesn't force"));

	// Tweakables are a separate type from console variables, and their names are lower case with
	// double underscores instead of dots.
	TZRNTweakable<bool> LockOnEnableEnvCollisions(TEXT("corvain__weapons__bullets__lock_on__enable_env_collisions"), true, true, -1000.f, 1000.f);
	TZRNTweakable<bool> ApplyOwnerVelToBulletLoc(TEXT("corvain__weapons__bullets__apply_owner_vel_to_bullet_loc"), true, true, -1000.f, 1000.f);
	// Starts at 3, and shares its name stem with the switch above.
	TZRNTweakable<float> ApplyOwnerVelToBulletLocMult(TEXT("corvain__weapons__bullets__apply_owner_vel_to_bullet_loc_mult"), 3.f, true, 0.f, 5.f);
}
