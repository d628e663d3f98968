/*
 * Declares the console settings for bullets, bullet audio and beams, and the wrapper for variables
 * registered by more than one unit. The objects are defined once in the matching source file, so
 * including this header registers nothing. The wrapper keeps the console's own variable pointer,
 * so its getters return the current value without another lookup by name. As the objects are built
 * during static initialisation, another unit's static initialisers must not count on them being
 * ready.
 */
#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "ZRNTweakable.h"

/*
 * A console variable that several translation units register under one name. The console keeps
 * one variable per name: the first registration makes it, the later ones find it and read the
 * same value. Only the one that made it unregisters it.
 */
class QUILLARK_API FSharedConsoleVariable
{
public:
	// The literal's type picks the overload. An int or double default such as 50 or 50.0 is
	// ambiguous between bool and float and does not compile, so write true or 50.f.
	FSharedConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help);
	FSharedConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help);
	// A copy would carry bOwner along and unregister the same variable a second time.
	FSharedConsoleVariable(const FSharedConsoleVariable&) = delete;
	FSharedConsoleVariable& operator=(const FSharedConsoleVariable&) = delete;
	~FSharedConsoleVariable();

	// Without a variable the getters answer false and 0 rather than the default passed to the
	// constructor.
	bool GetBool() const { return Variable && Variable->GetBool(); }
	float GetFloat() const { return Variable ? Variable->GetFloat() : 0.f; }
	// May be null, and the caller must not delete it.
	IConsoleVariable* GetVariable() const { return Variable; }

private:
	// Belongs to the console manager; this class holds it without deleting it.
	IConsoleVariable* Variable = nullptr;
	// True only in the object whose constructor registered the variable; the destructor relies on
	// it.
	bool bOwner = false;
};

/** The bullet manager's, the bullet audio's and the beams' console variables and tweakables. */
namespace BulletConsoleVariables
{
	// Each declaration must repeat the type used in the source file: a switch defined as int32
	// there cannot be declared as bool here.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarBulletMeshShadows;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarDrawDistanceBuckets;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarDrawStats;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarForceHighLightIntensity;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarHighlightBulletsWithLights;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarLimitHighVelocityBullets;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarLimitRaycasts;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarMaxAudioCullsPerFrame;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarMaxLightUpdatesPerFrame;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarMaxRaycastsPerFrame;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarMaxTravelSoundUpdatesPerFrame;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarPrintVelocity;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarRaycastTrackerLogging;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarBulletActivationDeadzoneRadius;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarCullingPriorityMargin;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarCullingDistance;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarCullingDistanceHighVelocity;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarCullingDistanceMargin;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarDeltaTimeCap;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarDrawBulletActivationDeadzone;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarDrawQuadIdentifier;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarDrawRejectionRadius;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarRTPCInterpolationTimeHighVelocity;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarCullingInnerRadius;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarRTPCInterpolationTime;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarLetLeadersCrossQuads;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarLimitLeaders;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarMaxBulletLeaders;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarUpdateAllBullets;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarUseAudioCulling;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarUseAudioEventCulling;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarUseAudioManagerSettingsForCulling;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarUseFixedStep;
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarUseQuadCulling;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarVelocityThreshold;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarCollisionEffectAlsoOnDamage;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarAsyncRaycasts;
	extern QUILLARK_API TAutoConsoleVariable<float> CVarFluidMinimumDistance;
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarBeamsEnableShortCollisionDebug;

	// "Corvain.BulletManager.UseRTPCCulling" and "Corvain.BulletManager.QuadMargin", shared by
	// every unit that reads them.
	extern QUILLARK_API FSharedConsoleVariable CVarUseRTPCCulling;
	// Registered with a float default, so read it with GetFloat; GetBool would reduce it to on or
	// off.
	extern QUILLARK_API FSharedConsoleVariable CVarQuadMargin;

	// Bound to "Corvain.BulletManager.ForceLightPreset": -1 forces nothing, any other value is
	// taken as a light preset.
	extern QUILLARK_API int32 GForceLightPreset;

	// Locked-on bullets react to walls.
	extern QUILLARK_API TZRNTweakable<bool> LockOnEnableEnvCollisions;
	// The multiplier below is a separate tweakable, so changing it does not turn this switch on or
	// off.
	extern QUILLARK_API TZRNTweakable<bool> ApplyOwnerVelToBulletLoc;
	extern QUILLARK_API TZRNTweakable<float> ApplyOwnerVelToBulletLocMult;
}
