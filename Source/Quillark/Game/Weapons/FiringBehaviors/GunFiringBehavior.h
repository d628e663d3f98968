#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "Misc/CoreMiscDefines.h"
#include "GunFiringBehavior.generated.h"

// Decides when a modular gun shoots. The gun's per-frame drive tells it every frame whether the
// trigger is held (StartFiring) or not (StopFiring): both are level signals, repeated each frame.
// The behaviour keeps its own timers, spends ammunition on the clip and asks the gun for at most
// one shot a frame. Its timers are not replicated: every machine that drives the gun runs its own.
UCLASS(Abstract, ClassGroup = (Weapons))
class QUILLARK_API UGunFiringBehavior : public UGunComponent
{
	GENERATED_BODY()

public:
	UGunFiringBehavior();

	// Reaching one of these on a class that does not override it is a programming error.
	virtual void StartFiring() PURE_VIRTUAL(UGunFiringBehavior::StartFiring, );
	virtual void StopFiring() PURE_VIRTUAL(UGunFiringBehavior::StopFiring, );
	virtual bool IsCurrentlyFiring() const PURE_VIRTUAL(UGunFiringBehavior::IsCurrentlyFiring, return false;);
	virtual bool IsReloadingPrevented() const { return false; }
	// Shots per second, for the weapon-power estimate.
	virtual float GetAverageFireRate() const PURE_VIRTUAL(UGunFiringBehavior::GetAverageFireRate, return 0.f;);
	// The most shots a second the behaviour can fire, the gun's fire-rate modifier applied: the
	// shortest wait it keeps between two shots, and for a shot a press what the trigger can
	// deliver. Never more than a shot a frame at the fastest frame rate.
	virtual float GetPeakFireRate() const { return MostFramesPerSecond; }

	// The fastest the game's frames come: the frame rate its dynamic resolution aims for when no
	// limit is set. A behaviour fires at most one shot a frame.
	static constexpr float MostFramesPerSecond = 240.f;
	// A press of the trigger needs a frame of release before it (the drive calls StartFiring every
	// frame the trigger is held), so the input delivers at most a press every other frame.
	static constexpr float MostPressesPerSecond = MostFramesPerSecond / 2.f;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Spends one bullet on the live clip; true when the clip is empty afterwards, or missing.
	bool ConsumeFromClip() const;
	// The firing flag counts only while the gun's clip is not reloading.
	bool IsFiringAndNotReloading(bool bFiringFlag) const;
	// The gun's fire-rate modifier (1 without a gun).
	float GetFireRateModifier() const;
	// A random factor in [1 - Randomness, 1 + Randomness] from one 15-bit draw.
	static float DrawRateFactor(float Randomness);
	// Rate bounded by a shot a frame.
	static float AtMostAShotAFrame(float Rate) { return FMath::Min(Rate, MostFramesPerSecond); }
};
