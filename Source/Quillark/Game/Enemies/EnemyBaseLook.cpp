// The enemy's looks: particle colours, footsteps and its turn.
#include "Game/Enemies/EnemyBase.h"

#include "AkComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace EnemyBaseLookNames
{
	const FString FootstepSwitchGroup(TEXT("Character"));
	const FString FootstepSwitchState(TEXT("Enemy_Light"));
	const FName ControllerDesiredRotationHackClass(TEXT("BP_SandFlyer_C"));
}

// Replaces the whole colour set rather than merging it, so an entry missing from ColorSet is gone
// afterwards. Guns are not touched here; a new bullet colour reaches them when ApplyParticleColors
// runs.
void AEnemyBase::SetParticleColors(const FEnemyParticleColorOverrideSettings& ColorSet)
{
	ParticleColors.Colors = ColorSet.Colors;
	ParticleColors.CustomColors = ColorSet.CustomColors;
	ParticleColors.bDisableMeleeParticles = ColorSet.bDisableMeleeParticles;
}

// OutColor is meaningful only when this returns true: an entry that exists but has bUseOverride
// off still writes its colour and returns false. CustomColorName counts only for the Custom type,
// where the first entry of that name wins.
bool AEnemyBase::TryGetParticleColorOverride(EEnemyParticleColorType Type, FColor& OutColor, FName CustomColorName) const
{
	if (Type == EEnemyParticleColorType::Custom)
	{
		const FCustomParticleColorOverride* Custom = ParticleColors.CustomColors.FindByPredicate(
			[CustomColorName](const FCustomParticleColorOverride& Entry) { return Entry.Name == CustomColorName; });
		if (Custom == nullptr)
		{
			return false;
		}
		OutColor = Custom->Color;
		return Custom->bUseOverride;
	}
	const FParticleColorOverride* Override = ParticleColors.Colors.Find(Type);
	if (Override == nullptr)
	{
		return false;
	}
	OutColor = Override->Color;
	return Override->bUseOverride;
}

void AEnemyBase::ApplyParticleColors()
{
	const FParticleColorOverride* Bullet = ParticleColors.Colors.Find(EEnemyParticleColorType::Bullet);
	if (Bullet == nullptr || !Bullet->bUseOverride)
	{
		return;
	}
	// The loop has no count to stop at, so the first index without a valid gun ends it. Guns that
	// are not player weapons are passed over without ending it.
	for (int32 Index = 0;; ++Index)
	{
		AGunBase* Gun = WeaponManagerComponent->GetWeapon(Index);
		if (!IsValid(Gun))
		{
			break;
		}
		if (APlayerWeapon* Weapon = Cast<APlayerWeapon>(Gun))
		{
			Weapon->bOverrideBulletColor = true;
			Weapon->BulletColorOverride = Bullet->Color;
		}
	}
}

void AEnemyBase::PlayFootstep_Implementation()
{
	if (GetHealthComponent()->IsAlive())
	{
		Sounds->SetSwitch(nullptr, EnemyBaseLookNames::FootstepSwitchGroup, EnemyBaseLookNames::FootstepSwitchState);
	}
}

// Matches the exact class name, so a Blueprint derived from that class is not affected.
void AEnemyBase::ApplyControllerDesiredRotationHack()
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (!EnemyTweakables::AllowUseControllerDesiredRotationHack.Get() || Movement == nullptr
		|| GetClass()->GetFName() != EnemyBaseLookNames::ControllerDesiredRotationHackClass)
	{
		return;
	}
	bControllerDesiredRotationHack = true;
	Movement->bUseControllerDesiredRotation = true;
	// Character movement prefers orienting to movement when both flags are set, so this one must
	// be off for the controller's rotation to be used.
	Movement->bOrientRotationToMovement = false;
}
