/*
 * Computes a weapon's bullet spread every tick and applies it to a shot's direction. A shot only
 * raises a flag; the next tick turns it into added spread, and ticks without one let that spread
 * recover. The sum is then scaled by aiming, proficiency, movement and aim profile into
 * CurrentSpread, which ModifyShootingRot uses as a random cone.
 */
#include "Game/Weapons/AdvancedSpread.h"

#include "Game/Aiming/AimProfileData.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerTweakables.h"
#include "Game/Weapons/PlayerWeapon.h"

UAdvancedSpread::UAdvancedSpread()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UAdvancedSpread::BeginPlay()
{
	Super::BeginPlay();
	if (IsValid(OwnerWeapon))
	{
		OwnerWeapon->OnShotFired.AddUniqueDynamic(this, &UAdvancedSpread::OnShotFired);
	}
}

void UAdvancedSpread::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Tested for null only, so the binding is also removed from a weapon already marked for
	// destruction, which IsValid would skip.
	if (OwnerWeapon != nullptr)
	{
		OwnerWeapon->OnShotFired.RemoveDynamic(this, &UAdvancedSpread::OnShotFired);
	}
	Super::EndPlay(EndPlayReason);
}

void UAdvancedSpread::OnShotFired(AGunBase* Gun)
{
	bReactToFire = true;
}

void UAdvancedSpread::ReadOwnerFactors(float& OutAccuracy, float& OutMovement, float& OutAimProfile) const
{
	OutAccuracy = 1.f;
	OutMovement = 1.f;
	OutAimProfile = 1.f;
	const APlayerCharacter* Player = Cast<APlayerCharacter>(OwnerWeapon->GetOwner());
	if (!IsValid(Player))
	{
		return;
	}
	const bool bLockedOn = Player->LockOnComponent->IsLockedOnToTarget();
	const bool bFocusAiming = IsValid(Player->FocusAimComponent) && Player->FocusAimComponent->IsFocusAiming();
	if (bLockedOn || bFocusAiming)
	{
		const float AccurateDelta = OwnerWeapon->ActiveUpgrades.FiringRotModifierUpgrades.SimpleSpreadAccurateSpreadMultiplier;
		// The upgrade is added to the multiplier, so a large negative one could pass zero; the
		// clamp stops it there.
		OutAccuracy = FMath::Max(0.f, AccurateSpreadMultiplier + AccurateDelta);
	}

	const float Speed = Player->GetRealizedVelocity().Size();
	const FVector2D Range = PlayerTweakables::AimingSpreadMovementVelocityRange.Get();
	float Alpha;
	// Guards the division when both ends of the range coincide; the speed then acts as a plain
	// threshold. Otherwise a range of 100 to 500 at speed 200 gives 0.25, and multipliers 1 to 2
	// give 1.25.
	if (FMath::Abs(Range.Y - Range.X) > 1e-8f)
	{
		Alpha = (Speed - Range.X) / (Range.Y - Range.X);
	}
	else
	{
		Alpha = Range.Y <= Speed ? 1.f : 0.f;
	}
	Alpha = FMath::Clamp(Alpha, 0.f, 1.f);
	OutMovement = (MovementSpreadMultiplierRange.X + Alpha * (MovementSpreadMultiplierRange.Y - MovementSpreadMultiplierRange.X))
		* PlayerTweakables::AimingSpreadMovementGlobalMultiplier.Get();

	// A player without an aim profile aims at the plain factor.
	if (const UAimProfileData* Profile = Player->GetCurrentAimProfile())
	{
		OutAimProfile = bFocusAiming ? Profile->AimSettingsFocusAim.AimSpreadMultiplier : Profile->AimSettingsNormal.AimSpreadMultiplier;
	}
}

void UAdvancedSpread::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsValid(OwnerWeapon))
	{
		return;
	}
	const float UpgradePitch = OwnerWeapon->ActiveUpgrades.FiringRotModifierUpgrades.SimpleSpreadPitch;
	const float Proficiency = OwnerWeapon->GetProficiencyWeaponModifier(-1);
	float Accuracy, Movement, AimProfile;
	ReadOwnerFactors(Accuracy, Movement, AimProfile);

	if (bReactToFire)
	{
		bReactToFire = false;
		// The cap applies to the shooting part alone: base 1 and maximum 4 with no upgrade leave
		// room for 3.
		SpreadFromShooting = FMath::Min(FMath::Max(0.f, UpgradePitch + MaxShotSpread - BulletSpread), SpreadFromShooting + SpreadPerShot);
	}
	else if (ShotSpreadResetTime > 0.f)
	{
		const float ResetTime = FMath::Max(ShotSpreadResetTime * Proficiency, 0.001f);
		// The rate follows the remaining spread, so recovery slows as it nears zero: 3 with a
		// reset time of 0.5 drops to 2.4 after 0.1 s, then to 1.92.
		SpreadFromShooting = FMath::FInterpConstantTo(SpreadFromShooting, 0.f, DeltaTime, SpreadFromShooting / ResetTime);
	}
	else
	{
		SpreadFromShooting = FMath::FInterpConstantTo(SpreadFromShooting, 0.f, DeltaTime, ShotRefreshSpeed);
	}
	CurrentSpread = (BulletSpread + SpreadFromShooting) * Accuracy * Proficiency * Movement * AimProfile;
}

void UAdvancedSpread::ModifyShootingRot(FRotator& Rot)
{
	// VRandCone takes a half-angle in radians, so CurrentSpread is the degrees a shot may stray to
	// any side.
	Rot = FMath::VRandCone(Rot.Vector(), CurrentSpread * (PI / 180.f)).Rotation();
	Rot.Roll = 0.f;
}
