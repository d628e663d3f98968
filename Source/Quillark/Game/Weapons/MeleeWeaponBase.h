#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "UObject/WeakObjectPtr.h"
#include "MeleeWeaponBase.generated.h"

class AMeleeWeaponBase;
class APlayerCharacter;
struct FHitResult;
struct FSavedMove_PlayerCharacter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMeleeEventSignature, AMeleeWeaponBase*, MeleeWeapon);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FMeleeCancelSignature);

/*
 * The player's melee weapon: a melee is started by the player's melee ability on the machine that
 * controls the owner, runs there and is mirrored on the other peers through remote-only
 * multicasts; the host follows a remote owner through the melee bits of its moves.
 *
 * What is here: the requests (start, combo press, button release, cancel), the attack gate
 * (cooldown, air attacks per flight), the cooldown with its events, the commitment time that asks
 * the input queue to retry, and the melee's share of the predicted move state. Attack sets,
 * target choice, montages, hits and the approach movement are not here yet: a melee stands for
 * one attack that starts with it (cooldown, commitment, air count) and runs until EndMelee or
 * CancelMelee ends it, as the attack montage's end will.
 *
 * Events on the weapon's machine: MeleeBeginDelegate at every start; MeleeEndDelegate at every
 * EndMelee and again when the cooldown runs out, after OnReloadDone and MeleeCooldownEndDelegate;
 * MeleeCheckAbilityQueueDelegate when the commitment time runs out.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API AMeleeWeaponBase : public APlayerWeapon
{
	GENERATED_BODY()

public:
	AMeleeWeaponBase();
	explicit AMeleeWeaponBase(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void OnCollected(APlayerCharacter* Player) override;
	virtual void OnDropped_Implementation() override;
	// A melee weapon never fires as a gun.
	virtual bool CheckIfReadyToFire_Implementation() override { return false; }

	// ---- Requests of the melee ability

	// Only for a locally controlled owner: tells the other peers (remote-only multicast) and starts
	// the melee here. False, and nothing done, otherwise.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	bool RequestMeleeStart(int32 AbilityLevel);
	// A further press during a melee queues one more combo attack, up to the combo length.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void OnComboButtonPressed();
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void OnMeleeButtonReleased();
	// Ends a running melee (MeleeCancelSignature, then EndMelee interrupting); nothing otherwise.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void CancelMelee(float BlendOutDuration);
	// Broadcasts MeleeEndDelegate; the locally controlled owner's machine also resets the melee and
	// tells the other peers. A negative blend-out leaves the animation running.
	UFUNCTION(BlueprintCallable, Category = "Melee")
	void EndMelee(float BlendOutDuration, bool bInterruptMontage);

	// ---- Queries

	// On the ground, or fewer air attacks than MaxAirAttacksPerFlight since the last landing.
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool CanDoAttack() const;
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool IsInMelee() const { return bIsInMelee; }
	UFUNCTION(BlueprintPure, Category = "Melee")
	bool IsOnCooldown() const { return CoolDownRemaining > 0.f; }
	// 1 while combos are switched off; 3 with the overdrive tag; else MaxComboLength.
	UFUNCTION(BlueprintPure, Category = "Melee")
	int32 GetMaxComboLength() const;
	// CoolDown, never below 0.
	UFUNCTION(BlueprintPure, Category = "Melee")
	float GetAdjustedCooldown() const;
	int32 GetQueuedComboPresses() const { return QueuedComboPresses; }
	int32 GetAirAttackCount() const { return AirAttackCount; }

	// ---- The melee's share of the owner's predicted moves

	// Before each movement step; the approach movement comes with the attack data.
	void UpdateStateBeforeMovement(float DeltaTime) {}
	// Bits 5 to 7 of the move's player flags (in melee, start toggle, button held) and the queued
	// combo presses.
	void StoreMoveState(FSavedMove_PlayerCharacter* SavedMove) const;
	void ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove);
	// On the host only: follows the client's melee bits 0x400 (in melee) and 0x800 (start toggle)
	// of a received move.
	void ApplyMoveFlags(uint32 Flags);
	void PrepareStateBeforeReplay();
	void RestoreStateAfterReplay();

	// ---- Remote calls: skipped where bRemoteOnly and the owner is locally controlled

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStartMelee(int32 AbilityLevel, bool bRemoteOnly);
	void MulticastStartMelee_Implementation(int32 AbilityLevel, bool bRemoteOnly);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastEndMelee(bool bRemoteOnly, float BlendOutDuration, bool bInterruptMontage);
	void MulticastEndMelee_Implementation(bool bRemoteOnly, float BlendOutDuration, bool bInterruptMontage);

	// ---- Settings

	// Base cooldown started by every attack, seconds.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float CoolDown = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float DefaultCancelBlendOutDuration = 0.07f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	int32 MaxComboLength = 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	int32 MaxAirAttacksPerFlight = 1;
	// Lifetime of a queued combo press while the combo queue timer is on, seconds.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	float ComboInputQueueTime = 0.5f;
	// Shows the weapon when a melee starts and hides it when it ends.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Melee")
	bool bAutomaticVisibility = true;

	// ---- State

	// Time left before the next attack may start, seconds.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Melee")
	float CoolDownRemaining = 0.f;
	// -1 from a start until its first attack and after the end; 0 at construction.
	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Melee")
	int32 CurrentAttackIndex = 0;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Melee")
	int32 MeleeAbilityLevel = 1;

	// ---- Events

	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeBeginDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeEndDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeCooldownEndDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeEventSignature MeleeCheckAbilityQueueDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Melee")
	FMeleeCancelSignature MeleeCancelSignature;

protected:
	void StartMelee(int32 AbilityLevel);
	// The attack a melee starts with: air count, cooldown, commitment.
	void StartAttack();
	void FinalizeEndMelee(float BlendOutDuration, bool bInterruptMontage);
	void TickCooldown(float DeltaSeconds);

	UFUNCTION()
	void PlayerLanded(const FHitResult& LandedHit, FVector Velocity, bool bHardLand);

private:
	// The collecting player; re-resolved from the actor owner by the multicasts when it is gone.
	APlayerCharacter* ResolveOwnerPlayer();
	bool IsOwnerLocallyControlled() const;
	bool IsOwnerOnGround() const;

	TWeakObjectPtr<APlayerCharacter> OwnerPlayer;
	bool bIsInMelee = false;
	// Flips at every start, so the host tells a new melee from the running one.
	bool bMeleeStartToggle = false;
	bool bMeleeButtonHeld = false;
	bool bComboButtonPressed = false;
	bool bAttackStartedInAir = false;
	int32 AirAttackCount = 0;
	int32 QueuedComboPresses = 0;
	float ComboQueueTimer = 0.f;
	float CommitmentTimeRemaining = 0.f;

	// The live melee state kept over a client's replay of its moves.
	struct FReplaySnapshot
	{
		bool bIsInMelee = false;
		bool bMeleeStartToggle = false;
		bool bMeleeButtonHeld = false;
		int32 CurrentAttackIndex = 0;
		int32 QueuedComboPresses = 0;
	};
	FReplaySnapshot ReplaySnapshot;
};
