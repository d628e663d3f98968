#pragma once

#include "CoreMinimal.h"

#include <string>
#include "CorvainGameMode.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Bullets/BulletType.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Damage/ContactHazardBase.h"
#include "Game/Damage/HazardBase.h"
#include "GameplayEffect.h"
#include "Game/Damage/DamageSpline.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/ModularGun.h"
#include "DamageTestTypes.generated.h"

class UPlayerSanityComponent;

class UBoxComponent;
class UDamageShapeBlockerComponent;
class UDamageShapeComponent;
class UDamageMultiplierManagerComponent;
class UDamageTargetListenerComponent;
class ASanityState;
class UInventory;
class UReloadingClip;

// A plain character that takes damage, with a multiplier manager and a listener of its own.
UCLASS()
class ADamageTestCharacter : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	ADamageTestCharacter();

	UPROPERTY()
	UDamageMultiplierManagerComponent* Multipliers = nullptr;

	UPROPERTY()
	UDamageTargetListenerComponent* Listener = nullptr;
};

// An enemy whose clients predict the hits they deal it.
UCLASS()
class ADamageTestEnemy : public AEnemyBase
{
	GENERATED_BODY()

public:
	ADamageTestEnemy();
};

// A plain bullet: one damage entry, no pierce, no bounce, no blast.
UCLASS()
class UDamageTestBullet : public UBulletType
{
	GENERATED_BODY()

public:
	UDamageTestBullet();
};

// A bullet that hits for 1000 of the base type.
UCLASS()
class UDamageTestHeavyBullet : public UBulletType
{
	GENERATED_BODY()

public:
	UDamageTestHeavyBullet();
};

// A rifle that fires at most 8 shots a second, one plain bullet each, from a plain barrel.
UCLASS()
class ADamageTestRifle : public AModularGun
{
	GENERATED_BODY()

public:
	ADamageTestRifle();
};

// The test rifle firing heavy bullets: a co-op client's hits of any size the cases need.
UCLASS()
class ADamageTestHeavyRifle : public ADamageTestRifle
{
	GENERATED_BODY()

public:
	ADamageTestHeavyRifle();
};

// The test rifle with a 30-round magazine.
UCLASS()
class ADamageTestClipRifle : public ADamageTestRifle
{
	GENERATED_BODY()

public:
	ADamageTestClipRifle();

	UPROPERTY()
	UReloadingClip* Magazine = nullptr;
};

// A gun that fires bursts of 3 shots at 5 a second, 0.4 s apart, a new burst at each press; no
// clip, so a burst ends after its first shot.
UCLASS()
class ADamageTestBurstGun : public AModularGun
{
	GENERATED_BODY()

public:
	ADamageTestBurstGun();
};

// The game's mode with plain player characters; the match starts when the test says so.
UCLASS()
class ADamageCoopGameMode : public ACorvainGameMode
{
	GENERATED_BODY()

public:
	ADamageCoopGameMode();
};

// A static box that blocks everything.
UCLASS()
class ADamageTestBlock : public AActor
{
	GENERATED_BODY()

public:
	ADamageTestBlock();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// Records the delegate calls of health components and listeners in the order they came.
UCLASS()
class UDamageTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) { Record(TEXT("DamageTaken"), DamageEvent); }
	UFUNCTION()
	void OnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) { Record(TEXT("Death"), DamageEvent); }
	UFUNCTION()
	void OnTargetDamaged(AActor* Actor, const FCorvainDamageEvent& DamageEvent) { Record(TEXT("TargetDamaged"), DamageEvent); }
	UFUNCTION()
	void OnTargetDamagedClientSim(AActor* Actor, const FCorvainDamageEvent& DamageEvent) { Record(TEXT("TargetDamagedClientSim"), DamageEvent); }
	UFUNCTION()
	void OnTargetKilled(AActor* Actor, const FCorvainDamageEvent& DamageEvent) { Record(TEXT("TargetKilled"), DamageEvent); }
	UFUNCTION()
	void OnDamageAbsorbed(AActor* Actor, const FCorvainDamageEvent& DamageEvent) { Record(TEXT("Absorbed"), DamageEvent); }
	UFUNCTION()
	void OnHealed(float Amount, EHealType HealType) { Calls.Add(FString::Printf(TEXT("Healed %.2f"), Amount)); }
	UFUNCTION()
	void OnRevive(UHealthComponent* HealthComponent) { Calls.Add(TEXT("Revive")); }
	UFUNCTION()
	void OnInventoryCursesFull(UInventory* Inventory) { Calls.Add(TEXT("CursesFull")); }
	UFUNCTION()
	void OnSanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, const ASanityState* NewSanityState)
	{
		Calls.Add(FString::Printf(TEXT("Sanity %.2f %.3f%s"), DeltaSanity, SanityPercent, bSanityStateChanged ? TEXT(" limit") : TEXT("")));
	}
	UFUNCTION()
	void OnSanityMaxChanged(UPlayerSanityComponent* SanityComp) { Calls.Add(TEXT("SanityMax")); }
	UFUNCTION()
	void OnHitboxDamage(AActor* DamagedActor) { Calls.Add(FString::Printf(TEXT("Hitbox %s"), *GetNameSafe(DamagedActor))); }

	// Binds every health delegate of Health and every listener delegate of Listener that is set.
	void Watch(UHealthComponent* Health, UDamageTargetListenerComponent* Listener);

	// The calls so far, comma-separated.
	std::string Joined() const { return TCHAR_TO_UTF8(*FString::Join(Calls, TEXT(","))); }

	TArray<FString> Calls;
	TArray<FCorvainDamageEvent> Events;

private:
	void Record(const TCHAR* What, const FCorvainDamageEvent& DamageEvent)
	{
		Calls.Add(What);
		Events.Add(DamageEvent);
	}
};

// A melee damage type of 10 damage.
UCLASS()
class UDamageTestClawType : public UCorvainDamageType
{
	GENERATED_BODY()

public:
	UDamageTestClawType() { Damage = 10.f; }
};

// A pickup of no kind in particular: the collectible base made concrete.
UCLASS()
class ADamageTestPickup : public ACollectibleBase
{
	GENERATED_BODY()
};

// A melee weapon whose idle attack deals one hit of 10.
UCLASS()
class ADamageTestSword : public AMeleeWeaponBase
{
	GENERATED_BODY()

public:
	ADamageTestSword();
};

// A silhouette whose spline and settings a test draws, as content does in its class defaults.
UCLASS()
class ADamageTestSpline : public ADamageSpline
{
	GENERATED_BODY()

public:
	// Draws Points (world space) and rebuilds the slices.
	void Draw(const TArray<FVector>& Points, bool bClosed, float InRadius, int32 InNumSlices, float InTrailLength = 0.f);
	void Cut(int32 InNumSegments, float InSegmentLength, float InSpace)
	{
		NumSegments = InNumSegments;
		SegmentLength = InSegmentLength;
		Segment2SegmentSpace = InSpace;
	}
	USplineComponent* GetMutableSpline() const { return Spline; }
};

// A damage-shape type whose settings a test writes on its instance (content sets them in its
// class defaults).
UCLASS()
class UDamageTestShapeType : public UDamageShapeType
{
	GENERATED_BODY()
};

// An effect that lasts until it is taken off.
UCLASS()
class UDamageTestHeldEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UDamageTestHeldEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

// Another, for a hazard's always-effects.
UCLASS()
class UDamageTestAlwaysEffect : public UDamageTestHeldEffect
{
	GENERATED_BODY()
};

// A hazard whose effect settings and bookkeeping a test reaches.
UCLASS()
class ADamageTestHazard : public AHazardBase
{
	GENERATED_BODY()

public:
	bool Apply(AActor* Actor) { return ApplyGameplayEffectsToActor(Actor); }
	void Remove(AActor* Actor) { RemoveGameplayEffectsFromActor(Actor); }
	void PopAll() { PopAllGameplayEffectsAddedByThisHazard(); }
	bool Holds(AActor* Actor) const { return DoesPlayerHaveGameplayEffectsAddedByThisHazard(Actor); }
	int32 NumAddedEffects() const { return AddedEffects.Num(); }

	UFUNCTION()
	void OnAdded(UObject* AddedTo, const TArray<TSubclassOf<UGameplayEffect>>& EffectsAdded) { Added.Add(EffectsAdded.Num()); }
	UFUNCTION()
	void OnRemoved(ABasePlayerCharacter* PlayerCharacter) { ++Removed; }
	void Listen()
	{
		OnEffectsAdded.AddUniqueDynamic(this, &ADamageTestHazard::OnAdded);
		OnEffectsRemovedFromPlayer.AddUniqueDynamic(this, &ADamageTestHazard::OnRemoved);
	}

	TArray<TSubclassOf<UGameplayEffect>>& Effects() { return GameplayEffectsToApply; }
	TArray<TSubclassOf<UGameplayEffect>>& AlwaysEffects() { return GameplayEffectsToApplyAlways; }
	FGameplayTagContainer& ProtectingTags() { return PlayerProtectedIfHasTags; }
	UZRNCameraPreset*& Preset() { return CameraPresetToApply; }
	float& Timer() { return AutoDestroyTimer; }
	bool& RemoveOnDeactivation() { return bRemoveGameplayEffectsOnDeactivation; }

	TArray<int32> Added;
	int32 Removed = 0;
};

// A contact hazard with a 100-unit box every character overlaps, its arrow along +X.
UCLASS()
class ADamageTestContactHazard : public AContactHazardBase
{
	GENERATED_BODY()

public:
	ADamageTestContactHazard();

	bool IsOnRightSide(const AActor* Actor) const { return IsActorTouchingTheRightSideOfThisHazard(Actor); }
	void BeginOverlapOf(AActor* Actor) { OnActorBeginOverlap_Internal(this, Actor); }
	float HeldDelay() const { return InitialContactTickDelay; }
	bool IsTicking() const;
	bool Holds(AActor* Actor) const { return DoesPlayerHaveGameplayEffectsAddedByThisHazard(Actor); }
	bool& RightSideOnly() { return bOnlyApplyEffectsOnTheRightSide; }
	TArray<TSubclassOf<UGameplayEffect>>& Effects() { return GameplayEffectsToApply; }

	UFUNCTION()
	void OnTick(ABasePlayerCharacter* PlayerCharacter) { ++Ticks; }

	UPROPERTY()
	UBoxComponent* Box = nullptr;

	int32 Ticks = 0;
};

// Counts the blocker hits a damage shape and a blocker announce.
UCLASS()
class UDamageShapeHitRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnHit(UDamageShapeComponent* ShapeComp, UDamageShapeBlockerComponent* Blocker) { Hits.Add(Blocker); }

	TArray<UDamageShapeBlockerComponent*> Hits;
};
