/*
 * Applies a gun's input settings to the player who collects it and answers aiming, lock-on and
 * trait queries. Collecting runs the base weapon's binding first and then the gun's own settings;
 * dropping takes the opposite order, because the base clears the holder. Lock-on is handed to
 * bound delegates, and the return value says whether there were any.
 */
#include "Game/Weapons/PlayerGun.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponNames.h"

APlayerGun::APlayerGun()
	: APlayerGun(FObjectInitializer::Get())
{
}

APlayerGun::APlayerGun(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

float APlayerGun::GetAimAssistAutoHitAlpha_Implementation() const
{
	return GetAimAssistAllowed() ? 1.f : 0.f;
}

void APlayerGun::OnCollected(APlayerCharacter* Player)
{
	Super::OnCollected(Player);
	if (bApplyTriggerSettings && IsValid(Player))
	{
		Player->SetTriggerSettings(ETriggerButton::Right, TriggerSettings);
	}
	// Independent of the trigger flag above: a gun may bring either set of settings, both or
	// neither.
	if (!bHasAltFireSettings || !IsValid(Player))
	{
		return;
	}
	UAltFireComponent* AltFire = Player->GetAltFireComponent();
	if (ensureMsgf(AltFire != nullptr, TEXT("The player %s has no alternate fire component, which its constructor makes"), *Player->GetName()))
	{
		AltFire->SetSettings(AltFireSettings);
	}
}

void APlayerGun::GetAltFireTraitType_Implementation(FString& Type, int32& Level) const
{
	// Clears both outputs so a caller reusing its variables does not keep an earlier gun's type
	// and level.
	Type.Reset();
	Level = 0;
}

void APlayerGun::OnDropped()
{
	// Read the holder before Super::OnDropped, whose implementation sets CachedOwnerCharacter to
	// null; afterwards the trigger reset could find nobody.
	APlayerCharacter* Holder = Cast<APlayerCharacter>(CachedOwnerCharacter);
	if (bApplyTriggerSettings && IsValid(Holder))
	{
		Holder->ResetTriggerSettings(ETriggerButton::Right);
	}
	Super::OnDropped();
}

FVector APlayerGun::GetBulletOutLocation_Implementation() const
{
	if (GunMesh->DoesSocketExist(WeaponNames::Muzzle))
	{
		return GunMesh->GetSocketLocation(WeaponNames::Muzzle);
	}
	const USceneComponent* Root = GetRootComponent();
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

bool APlayerGun::OnLockOnBegin()
{
	if (!OverrideOwnerLockOnStartBehaviorDelegate.IsBound())
	{
		return false;
	}
	OverrideOwnerLockOnStartBehaviorDelegate.Broadcast();
	return true;
}

bool APlayerGun::OnLockOnEnd()
{
	if (!OverrideOwnerLockOnEndBehaviorDelegate.IsBound())
	{
		return false;
	}
	OverrideOwnerLockOnEndBehaviorDelegate.Broadcast();
	return true;
}

bool APlayerGun::CanAdvanceTraits(APlayerCharacter* Player) const
{
	// Without the validity test, a null player would match a gun that has not been set up for
	// anyone.
	return IsValid(Player) && Player == HasBeenSetupForPlayer;
}
