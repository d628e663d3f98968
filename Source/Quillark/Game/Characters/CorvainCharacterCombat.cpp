// The character's knockback, immobilizing hazards, meta-modifier numbers and per-shot effects.

#include "Game/Characters/CorvainCharacter.h"

#include "CollisionQueryParams.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Controller.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSelfDamageFromShooting.h"
#include "Game/Enemies/ImmobilizingHazard.h"
#include "Math/UnrealMathUtility.h"
#include "TimerManager.h"

namespace
{
	// The recoil push lasts this long.
	constexpr float RecoilKnockbackTime = 0.03f;
	// How far down the ground is looked for under a firing character.
	constexpr float RecoilGroundTraceLength = 10000.f;
	// Full vertical push up to this height above ground, none from this plus the fade length.
	constexpr float RecoilFullPushHeight = 300.f;
	constexpr float RecoilPushFadeLength = 600.f;
	// Above this height the push leaves gravity alone.
	constexpr float RecoilGravityKeptHeight = 600.f;
	constexpr ECollisionChannel RecoilTraceChannel = ECC_GameTraceChannel8;

	// Asks the class rather than casting to the C++ interface, so a hazard that implements the
	// interface in Blueprint counts too. The Execute_ calls further down rely on this check.
	bool IsImmobilizingHazard(const UObject* Hazard)
	{
		return IsValid(Hazard) && Hazard->GetClass()->ImplementsInterface(UImmobilizingHazard::StaticClass());
	}
}

// True means the knockback was sent out, not that the character moves: one with bCanBeKnockedback
// off drops it in MulticastStartKnockback_Implementation.
bool ACorvainCharacter::RequestKnockback(float Time, FVector Velocity, bool MaintainGravity)
{
	if (!HealthComponent->IsAlive())
	{
		return false;
	}
	MulticastStartKnockback(Time, Velocity, MaintainGravity);
	return true;
}

void ACorvainCharacter::MulticastStartKnockback_Implementation(float Time, FVector Velocity, bool MaintainGravity)
{
	if (!bCanBeKnockedback)
	{
		return;
	}
	// Listeners run before the state below changes, so they still see the previous bIsKnockback
	// and CurrentKnockbackVelocity.
	OnKnockbackStart.Broadcast(Time, Velocity);
	AController* OwnController = GetController();
	// The controller counts ignore requests. A knockback that arrives during another must not add
	// a second one, because EndKnockback takes back just one and move input would stay blocked.
	if (!bIsKnockback && IsValid(OwnController))
	{
		OwnController->SetIgnoreMoveInput(true);
		OwnController->StopMovement();
	}
	// A newer knockback replaces the running one instead of adding to it, and its time restarts on
	// the same timer handle: 0.03 s requested 0.3 s into a 0.5 s knockback ends it at 0.33 s.
	CurrentKnockbackVelocity = Velocity;
	bIsKnockback = true;
	bKnockbackKeepsGravity = MaintainGravity;
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// A knockback of no time ends at once: no timer would ever end it.
	if (Time <= 0.f)
	{
		// A timer left from an earlier knockback would otherwise call EndKnockback again later and
		// announce a second end.
		World->GetTimerManager().ClearTimer(KnockbackTimerHandle);
		EndKnockback();
		return;
	}
	// The timer holds the character weakly: a destroyed character's timer never fires.
	World->GetTimerManager().SetTimer(KnockbackTimerHandle, this, &ACorvainCharacter::EndKnockback, Time, false);
}

void ACorvainCharacter::EndKnockback()
{
	AController* OwnController = GetController();
	// Tested before the flag is cleared, so input is given back only when a knockback was running.
	if (IsValid(OwnController) && bIsKnockback)
	{
		OwnController->SetIgnoreMoveInput(false);
	}
	bIsKnockback = false;
	// Listeners already see bIsKnockback false. CurrentKnockbackVelocity keeps its last value, so
	// it means something only while the flag is set.
	OnKnockbackEnd.Broadcast();
}

// One hazard holds the character at a time, but a destroyed one fails IsValid and no longer keeps
// others from catching it. The hazard interface is not required here; it matters only for the
// effects.
bool ACorvainCharacter::CanBeCaughtByImmobilizingHazard(UObject* Hazard) const
{
	if (!bAllowHazardPull || IsValid(CurrentAffectingHazard))
	{
		return false;
	}
	return IsValid(Hazard);
}

// An unset class is acceptable and simply shows no effect.
void ACorvainCharacter::SpawnHazardEffect(TSubclassOf<AEffectContainer> EffectClass)
{
	UClass* Class = EffectClass.Get();
	if (IsValid(Class) && Class->IsChildOf(AEffectContainer::StaticClass()))
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(Class, this, false);
	}
}

bool ACorvainCharacter::HandleEnteredImmobilizingHazard(UObject* Hazard)
{
	if (!CanBeCaughtByImmobilizingHazard(Hazard))
	{
		return false;
	}
	CurrentAffectingHazard = Hazard;
	bIsAffectedByHazard = true;
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (IsLocallyControlled() && Movement != nullptr)
	{
		// Replaces walking or falling until HandleLeftImmobilizingHazard restores the default
		// mode. Only the peer that controls the character switches it.
		Movement->SetMovementMode(MOVE_Custom, 0);
	}
	if (IsImmobilizingHazard(Hazard))
	{
		SpawnHazardEffect(IImmobilizingHazard::Execute_GetAttachEffect(Hazard));
	}
	return true;
}

void ACorvainCharacter::HandleLeftImmobilizingHazard(UObject* Hazard)
{
	// Null releases the character from whichever hazard holds it; a hazard other than the current
	// one is ignored, so it cannot free the character from the real holder.
	if (Hazard != nullptr && Hazard != CurrentAffectingHazard)
	{
		return;
	}
	if (IsImmobilizingHazard(CurrentAffectingHazard))
	{
		// Asks the stored hazard, since the argument may be null, and so has to come before the
		// pointer is cleared.
		SpawnHazardEffect(IImmobilizingHazard::Execute_GetDetachEffect(CurrentAffectingHazard));
	}
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (IsLocallyControlled() && Movement != nullptr)
	{
		Movement->SetDefaultMovementMode();
		// Speed left from the time in the hazard must not carry over into normal movement.
		Movement->Velocity = FVector::ZeroVector;
	}
	bIsAffectedByHazard = false;
	CurrentAffectingHazard = nullptr;
}

void ACorvainCharacter::RefreshMetaModifiers()
{
	MetaModifiersInternal.Reset();
	MetaModifierConnectionComponent->GetConnectedMetaModifiers(MetaModifiersInternal);
}

void ACorvainCharacter::HandleMetaModifiersUpdated()
{
	// Starting again from 1 makes repeated calls harmless. Modifiers add their distance from 1
	// rather than multiply: 1.2 and 1.3 give 1.5, not 1.56.
	MovementSpeedMetaMultiplier = 1.f;
	SprintSpeedMetaMultiplier = 1.f;
	MovementAccelerationMultiplier = 1.f;
	MovementDecelerationMultiplier = 1.f;
	RefreshMetaModifiers();
	for (const UMetaModifierComponent* Modifier : MetaModifiersInternal)
	{
		MovementSpeedMetaMultiplier += Modifier->MovementSpeedMultiplier - 1.f;
		SprintSpeedMetaMultiplier += Modifier->SprintSpeedMultiplier - 1.f;
		MovementAccelerationMultiplier += Modifier->MovementAccelerationMultiplier - 1.f;
		MovementDecelerationMultiplier += Modifier->MovementDecelerationMultiplier - 1.f;
	}
	// Clamped only after the whole sum, so the order of modifiers does not matter: 0.4 and 0.3
	// reach -0.3 and end at 0, while a further 1.5 brings them to 0.2.
	MovementSpeedMetaMultiplier = FMath::Max(MovementSpeedMetaMultiplier, 0.f);
	SprintSpeedMetaMultiplier = FMath::Max(SprintSpeedMetaMultiplier, 0.f);
	MovementAccelerationMultiplier = FMath::Max(MovementAccelerationMultiplier, 0.f);
	MovementDecelerationMultiplier = FMath::Max(MovementDecelerationMultiplier, 0.f);
}

void ACorvainCharacter::HandleMetaModifierConnectionsChanged(UMetaModifierConnectionComponent* ConnectionComp)
{
	// Refreshed first, so listeners receive the new list and can read the new multipliers.
	HandleMetaModifiersUpdated();
	OnMetaModifiersChanged.Broadcast(MetaModifiersInternal);
}

void ACorvainCharacter::HandleMetaModifierChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier)
{
	// A change within a modifier recomputes the numbers without broadcasting
	// OnMetaModifiersChanged.
	HandleMetaModifiersUpdated();
}

void ACorvainCharacter::AttachMetaModifier(UMetaModifierComponent* MetaModifier, FName CodeName, FText VisibleName)
{
	if (IsValid(MetaModifier))
	{
		// The names are set first so that the modifier already carries them while Attach runs.
		MetaModifier->CodeName = CodeName;
		MetaModifier->Name = VisibleName;
		MetaModifier->Attach();
	}
}

bool ACorvainCharacter::HasMetaModifier(FName CodeName) const
{
	return MetaModifierConnectionComponent->GetMetaModifier(CodeName) != nullptr;
}

void ACorvainCharacter::GetMetaModifiersOfType(EMetaModifierType MetaModifierType, TArray<UMetaModifierComponent*>& OutModifiers) const
{
	OutModifiers.Reset();
	TArray<UMetaModifierBaseComponent*> OfType;
	MetaModifierConnectionComponent->GetMetaModifiersOfType(MetaModifierType, OfType);
	for (UMetaModifierBaseComponent* Modifier : OfType)
	{
		// Modifiers that are only of the base component type are left out of the result.
		if (UMetaModifierComponent* MetaModifier = Cast<UMetaModifierComponent>(Modifier))
		{
			OutModifiers.Add(MetaModifier);
		}
	}
}

// ModToIgnore lets a modifier ask whether any other one forbids healing; null ignores none. With
// no modifiers healing is allowed.
bool ACorvainCharacter::IsHealingAllowed(UMetaModifierComponent* ModToIgnore) const
{
	return !MetaModifiersInternal.ContainsByPredicate([ModToIgnore](const UMetaModifierComponent* Modifier) {
		return IsValid(Modifier) && Modifier != ModToIgnore && Modifier->bNoHealing;
	});
}

// Worked out at each call, unlike the movement multipliers that HandleMetaModifiersUpdated stores.
float ACorvainCharacter::GetItemDropRateModifier() const
{
	return MetaModifierConnectionComponent->SumMetaModifierComponents([](const UMetaModifierComponent* M) { return M->ItemDropRateModifier; });
}

float ACorvainCharacter::GetEnemyAltDropChanceModifier() const
{
	return MetaModifierConnectionComponent->SumMetaModifierComponents([](const UMetaModifierComponent* M) { return M->EnemyAltDropGroupChanceModifier; });
}

float ACorvainCharacter::GetEnemyKillCoinDropMultiplier() const
{
	return MetaModifierConnectionComponent->AccumulateModifierMultiplier([](const UMetaModifierComponent* M) { return M->EnemyKillCoinDropMultiplier; });
}

void ACorvainCharacter::OnSingleBulletFired()
{
	// The push goes first because RequestKnockback refuses a dead character, and the self-damage
	// may kill.
	InflictImpulseOnFireBullet();
	InflictSelfDamageOnFireBullet();
}

void ACorvainCharacter::InflictImpulseOnFireBullet()
{
	// A copy, because a knockback notifies listeners, and one that refreshes the modifiers would
	// change the member array during the loop.
	const TArray<UMetaModifierComponent*> Modifiers = MetaModifiersInternal;
	for (const UMetaModifierComponent* Modifier : Modifiers)
	{
		const float Scale = IsValid(Modifier) ? Modifier->ImpulseScaleOnWeaponFire : 0.f;
		// The absolute value lets negative scales through; they push along the aim instead of
		// against it.
		if (FMath::Abs(Scale) <= 1e-8f)
		{
			continue;
		}
		const FVector Aim = GetAimDirRot().Vector();
		const FVector Start = GetActorLocation();
		FHitResult Ground;
		const UWorld* World = GetWorld();
		// A line from inside the capsule must not find the capsule as the ground.
		FCollisionQueryParams Params;
		Params.AddIgnoredActor(this);
		// With no ground found within the trace length, the push stays horizontal and keeps
		// gravity.
		float Vertical = 0.f;
		bool bMaintainGravity = true;
		if (World != nullptr && World->LineTraceSingleByChannel(Ground, Start, Start - FVector(0.f, 0.f, RecoilGroundTraceLength), RecoilTraceChannel, Params))
		{
			const float Height = FVector::Dist(Start, Ground.ImpactPoint);
			// At height 600 this gives 1 - 300 / 600 = 0.5. With Scale 1000 and the aim straight
			// down (Z = -1), Vertical becomes +500, a lift. From 900 up it gives 0, which the next
			// line raises to 0.01.
			const float Full = 1.f - FMath::Min(FMath::Max(Height - RecoilFullPushHeight, 0.f) / RecoilPushFadeLength, 1.f);
			Vertical = -(FMath::Max(Full, 0.01f) * Scale * Aim.Z);
			bMaintainGravity = Height > RecoilGravityKeptHeight;
		}
		RequestKnockback(RecoilKnockbackTime, FVector(-Scale * Aim.X, -Scale * Aim.Y, Vertical), bMaintainGravity);
	}
}

void ACorvainCharacter::InflictSelfDamageOnFireBullet()
{
	if (MetaModifiersInternal.Num() == 0)
	{
		return;
	}
	// Read once, so every modifier's share is taken from the same health whatever their order.
	// Without a usable health component only flat amounts count.
	const float CurrentHealth = IsValid(HealthComponent) && !HealthComponent->IsBeingDestroyed() ? HealthComponent->GetHealth() : 0.f;
	float Sum = 0.f;
	UMetaModifierComponent* LastRolled = nullptr;
	for (UMetaModifierComponent* Modifier : MetaModifiersInternal)
	{
		if (!IsValid(Modifier) || !(Modifier->SelfDamageChanceOnFireBullet > 0.f || Modifier->SelfDamagePercentOnFireBullet > 0.f))
		{
			continue;
		}
		const float Roll = static_cast<float>(FMath::Rand()) / 32767.f;
		// A roll equal to the chance still hits: with a chance of 0.25, 0.2 and 0.25 hit and 0.3
		// misses.
		if (!(Roll > Modifier->SelfDamageChanceOnFireBullet))
		{
			// The percent is a fraction: health 200, percent 0.05 and amount 3 add 13.
			Sum += CurrentHealth * Modifier->SelfDamagePercentOnFireBullet + Modifier->SelfDamageAmountOnFireBullet;
			LastRolled = Modifier;
		}
	}
	if (!(Sum > 0.f) || LastRolled == nullptr || LastRolled->IsBeingDestroyed())
	{
		return;
	}
	FCorvainDamageDescriptor Descriptor;
	// All hits of one shot go out as a single damage application, passed along with the last
	// modifier that hit and its owner.
	Descriptor.Damage = Sum;
	Descriptor.DamageTypeClass = UCorvainDamageTypeSelfDamageFromShooting::StaticClass();
	UCorvainDamageUtil::InternalApplySimpleCorvainDamage(this, LastRolled->GetOwner(), LastRolled, Descriptor, FVector::ZeroVector);
}
