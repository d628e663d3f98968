#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/GameplayAbility_Melee.h"
#include "Game/Enemies/MeleeReactionInterface.h"
#include "Game/Environment/ConnectedActor.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "UObject/Object.h"
#include "MeleeTestTypes.generated.h"

class UAnimMontage;
class UCharacterMovementComponent;
class UMeleeAttack;
class UTimeDilationComponent;

// Content's melee weapon: the base with its defaults.
UCLASS()
class AMeleeTestWeapon : public AMeleeWeaponBase
{
	GENERATED_BODY()
};

// A test weapon with two damage shapes of radius 30 at its root.
UCLASS()
class AMeleeTestSword : public AMeleeTestWeapon
{
	GENERATED_BODY()

public:
	AMeleeTestSword();
};

// Small attacks of our own: a move montage of 0.2 s whose "Loop" section (from 0.1 s) loops, and
// a strike montage of 1 s with a damage window 0.2..0.4, a combo window 0.5..0.8, the allow-exit
// notify at 0.9 and a "MoveDistance" curve from 0 to 1 over 0.1..0.3.
namespace MeleeTestContent
{
	UAnimMontage* MakeMoveMontage(UObject* Outer);
	UAnimMontage* MakeStrikeMontage(UObject* Outer);
	// A named notify window (Duration > 0) or notify (0) on the montage.
	void AddNamedNotify(UAnimMontage* Montage, FName Name, float Start, float Duration);
	UMeleeAttack* MakeAttack(UObject* Outer, const TCHAR* Name);
	// Three attacks in each of the idle, moving and air sets.
	void FillSets(AMeleeWeaponBase* Weapon);
}

// Writes down what a melee weapon broadcasts, in order.
// A shield in front of its bearer: a ball of radius 30 that blocks everything.
UCLASS()
class AMeleeTestShield : public AActor, public IConnectedActor
{
	GENERATED_BODY()

public:
	AMeleeTestShield();
	virtual AActor* GetConnectedActor_Implementation() const override { return Bearer; }

	UPROPERTY()
	AActor* Bearer = nullptr;
};

// A ball of radius 30 that reacts to blades, with its own time dilation.
UCLASS()
class AMeleeTestReactingTarget : public AMeleeTestShield, public IMeleeReactionInterface
{
	GENERATED_BODY()

public:
	AMeleeTestReactingTarget();

	UPROPERTY()
	UTimeDilationComponent* TimeDilation = nullptr;
};

UCLASS()
class UMeleeEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Listen(AMeleeWeaponBase* Weapon);

	UFUNCTION()
	void HeardBegin(AMeleeWeaponBase* Weapon) { Events.Add(TEXT("Begin")); }
	UFUNCTION()
	void HeardEnd(AMeleeWeaponBase* Weapon);
	UFUNCTION()
	void HeardCooldownEnd(AMeleeWeaponBase* Weapon) { Events.Add(TEXT("CooldownEnd")); }
	UFUNCTION()
	void HeardReloadDone() { Events.Add(TEXT("ReloadDone")); }
	// The damage of each melee hit's event.
	UFUNCTION()
	void HeardDamage(AActor* Actor, const FCorvainDamageEvent& Event) { Damages.Add(Event.Descriptor.Damage); }
	UFUNCTION()
	void HeardStopMontage(float BlendOutTime, bool bInterrupt) { StopBlendOuts.Add(BlendOutTime); }
	// A player's landings, hard or not.
	UFUNCTION()
	void HeardLanded(const FHitResult& Hit, FVector Velocity, bool bHardLand) { Events.Add(bHardLand ? TEXT("HardLanded") : TEXT("Landed")); }

	int32 Count(const TCHAR* Event) const;

	TArray<FString> Events;
	TArray<float> Damages;
	TArray<float> StopBlendOuts;
	// With a movement watched, its velocity at each end.
	UPROPERTY()
	UCharacterMovementComponent* WatchedMovement = nullptr;
	TArray<FVector> VelocitiesAtEnd;
};

// The melee ability as content binds it: pressed by the "Melee" input.
UCLASS()
class UMeleeTestAbility : public UGameplayAbility_Melee
{
	GENERATED_BODY()

public:
	UMeleeTestAbility() { InputBind = ECorvainGameplayAbilityInputBind::Ability3; }
};
