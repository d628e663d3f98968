/*
 * Turns each shot by a random pitch and yaw within limits summed from the modifier and the
 * weapon's upgrades. GetCurrentSpread reports those limits for a lock-on state the caller
 * supplies, while ModifyShootingRot looks the state up on the gun's owner.
 */
#include "Game/Weapons/SimpleSpread.h"

#include "Game/Components/LockOnComponent.h"
#include "Game/Weapons/ModularGun.h"

namespace
{
	const FGunFiringRotModifierUpgrades* SimpleSpreadUpgrades(const APlayerWeapon* Weapon)
	{
		// The pointer leads into the weapon itself, so use it at once and do not store it.
		return IsValid(Weapon) ? &Weapon->ActiveUpgrades.FiringRotModifierUpgrades : nullptr;
	}

	bool IsActorLockedOn(const AActor* Actor)
	{
		const ULockOnComponent* LockOn = IsValid(Actor) ? Actor->FindComponentByClass<ULockOnComponent>() : nullptr;
		return IsValid(LockOn) && LockOn->IsLockedOnToTarget();
	}
}

FVector2D USimpleSpread::GetCurrentSpread(bool bIsLockedOn) const
{
	// Without a gun the modifier's own values stand; the sums are reported unclamped.
	const FGunFiringRotModifierUpgrades* Upgrades = SimpleSpreadUpgrades(OwnerGun);
	const float PitchDelta = Upgrades ? Upgrades->SimpleSpreadPitch : 0.f;
	const float YawDelta = Upgrades ? Upgrades->SimpleSpreadYaw : 0.f;
	const float AccurateDelta = Upgrades ? Upgrades->SimpleSpreadAccurateSpreadMultiplier : 0.f;
	const float Factor = bIsLockedOn ? FMath::Max(0.f, AccurateSpreadMultiplier + AccurateDelta) : 1.f;
	return FVector2D((SpreadPitch + PitchDelta) * Factor, (SpreadYaw + YawDelta) * Factor);
}

void USimpleSpread::ModifyShootingRot(FRotator& Rot)
{
	if (!IsValid(OwnerGun))
	{
		return;
	}
	const FGunFiringRotModifierUpgrades& Upgrades = OwnerGun->ActiveUpgrades.FiringRotModifierUpgrades;
	const float Accurate = FMath::Max(0.f, AccurateSpreadMultiplier + Upgrades.SimpleSpreadAccurateSpreadMultiplier);
	// A multiplier of exactly 1 changes nothing, so the component search on the owner is skipped.
	const float Factor = (Accurate != 1.f && IsActorLockedOn(OwnerGun->GetOwner())) ? Accurate : 1.f;
	if (Factor == 0.f)
	{
		return;
	}
	// Upgrades can push the sum below 0: 10 with -12 is held at 0 here and the pitch stays
	// unchanged.
	const float Pitch = FMath::Max(0.f, SpreadPitch + Upgrades.SimpleSpreadPitch) * Factor;
	// Maps the draw onto both sides of the aim: with a limit of 10, a draw of 0 turns by -10 and
	// 32767 by +10.
	Rot.Pitch += FMath::Rand() / 32767.f * 2.f * Pitch - Pitch;
	const float Yaw = FMath::Max(0.f, SpreadYaw + Upgrades.SimpleSpreadYaw) * Factor;
	Rot.Yaw += FMath::Rand() / 32767.f * 2.f * Yaw - Yaw;
}
