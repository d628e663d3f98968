#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/ImmobilizingHazard.h"
#include "ImmobilizingHazardEnemy.generated.h"

class ACorvainCharacter;
class APlayerCharacter;

/**
 * An enemy that grabs a player, pulls it to its mouth and bites it at a fixed rhythm until it has
 * bitten MaxHits times, the player escapes or the player dies; then it waits before it grabs again.
 * Content tries the grab on the host; the held character replicates, the host keeps the rhythm and
 * the release, every machine computes the pull and the player's own machine applies it; the host
 * applies the bites (a client's player's too, whatever that client's machine does).
 */
UCLASS(Blueprintable)
class QUILLARK_API AImmobilizingHazardEnemy : public AEnemyBase, public IImmobilizingHazard
{
	GENERATED_BODY()

public:
	AImmobilizingHazardEnemy();
	explicit AImmobilizingHazardEnemy(const FObjectInitializer& ObjectInitializer);

	virtual void Tick(float DeltaSeconds) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// False, changing nothing, while holding someone, on cooldown, or when the player is immune,
	// invulnerable or cannot be caught now.
	UFUNCTION(BlueprintCallable, Category = "Hazard")
	bool TryCatchCharacter(APlayerCharacter* Character);
	UFUNCTION(BlueprintPure, Category = "Hazard")
	ACorvainCharacter* GetCaughtCharacter() const { return CaughtCharacter; }
	// The actor's location plus its rotation applied to MouthLocationOffset.
	UFUNCTION(BlueprintPure, Category = "Hazard")
	FVector GetMouthLocation() const;
	UFUNCTION(BlueprintPure, Category = "Hazard")
	bool IsGrabOnCooldown() const { return GrabCooldown > 0.f; }
	float GetGrabCooldown() const { return GrabCooldown; }
	int32 GetHitsDealt() const { return HitsDealt; }

	virtual TSubclassOf<AEffectContainer> GetAttachEffect_Implementation() const override { return AttachEffect; }
	virtual TSubclassOf<AEffectContainer> GetDetachEffect_Implementation() const override { return DetachEffect; }
	virtual bool IsAlive_Implementation() const override;
	virtual void HandleCaughtCharacterEscaped_Implementation() override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	FVector MouthLocationOffset = FVector::ZeroVector;
	// Units a second.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float PullSpeed = 400.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float DamageInterval = 2.1f;
	// Seconds within reach before the first bite.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float DamageStartDelay = 0.5f;
	// Reach of the bite from the mouth; the pull stops within it (and one unit more).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float MaxDamageDistance = 100.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	int32 MaxHits = 3;
	// Content's: the release after the last bite waits GrabCooldownAfterSuccessfulGrab as well.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float GrabCooldownAfterMaxHits = 2.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	float GrabCooldownAfterSuccessfulGrab = 3.f;
	// Applied in order at every bite.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	TArray<FCorvainDamageDescriptor> Damage;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	TSubclassOf<AEffectContainer> AttachEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	TSubclassOf<AEffectContainer> CauseDamageEffect;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Hazard")
	TSubclassOf<AEffectContainer> DetachEffect;

	// 0 while nobody is held; how far the pull has come since the grab.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Hazard")
	float PullProgress = 0.f;

private:
	UFUNCTION(NetMulticast, Reliable)
	void MulticastDamageCharacter(ACorvainCharacter* Character);
	void MulticastDamageCharacter_Implementation(ACorvainCharacter* Character);
	UFUNCTION()
	void OnRep_CaughtCharacter(ACorvainCharacter* OldCharacter);

	// The pull of this frame; the distance to the mouth left over beyond the bite's reach.
	float PullCaughtCharacter(float DeltaSeconds);
	void UpdateBites(float DeltaSeconds, float Excess);
	void ReleaseDeadCharacter();
	// Forgets the held character on the host and tells the clients at once.
	void ClearCaughtCharacter();

	UPROPERTY(ReplicatedUsing = OnRep_CaughtCharacter, Transient)
	ACorvainCharacter* CaughtCharacter = nullptr;

	float GrabDistance = -1.f;
	float GrabCooldown = 0.f;
	float DamageTimer = -1.f;
	int32 HitsDealt = 0;
	float TimeHeldWithinReach = 0.f;
};
