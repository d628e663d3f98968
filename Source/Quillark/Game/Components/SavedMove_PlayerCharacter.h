#pragma once

#include "CoreMinimal.h"
#include "Game/Components/PlayerCharacterExtMoveData.h"
#include "GameFramework/SavedMove_Character.h"
#include "UObject/WeakObjectPtr.h"

class UHookShotTargetComponent;

/*
 * One predicted move of the player: the engine's move plus the state of the player character,
 * its dash, hook shot and melee weapon, and the extra record sent with it.
 *
 * The character (through its hooks) writes the state in SetInitialPosition, the record after
 * SetMoveFor, and reads the state back in PrepMoveFor for a replay. Two moves combine only when
 * all that state is exactly equal (the aim traces and DashLevel aside) and the engine agrees.
 * GetCompressedFlags adds the player's bits 4 to 18 to the engine's four.
 */
struct QUILLARK_API FSavedMove_PlayerCharacter : public FSavedMove_Character
{
	// Bits of PlayerFlags: the character's (0 to 4) and the melee weapon's (5 to 9: in melee, start
	// toggle, button held, and the number of attacks of the melee so far, modulo 4).
	enum EPlayerFlags : uint32
	{
		PF_WantsToSprint = 1u << 0,
		PF_AffectedByHazard = 1u << 1,
		PF_HitReactionStarted = 1u << 2,
		PF_LootBoxOpenedStarted = 1u << 3,
		PF_DoorUnlockedStarted = 1u << 4,
		PF_MeleeActive = 1u << 5,
		PF_MeleeAttackToggle = 1u << 6,
		PF_MeleeButtonHeld = 1u << 7,
		PF_MeleeAttackNumber = 3u << 8,
		PF_All = 0x3FFu,
	};
	static constexpr uint32 PF_MeleeAttackNumberShift = 8;

	// Bits of AbilityFlags: the hook shot's (0 to 2) and the dash's (3 to 6).
	enum EAbilityFlags : uint32
	{
		AF_HookShotting = 1u << 0,
		AF_HookShotStartPending = 1u << 1,
		AF_WantsToEndHookshot = 1u << 2,
		AF_Dashing = 1u << 3,
		AF_DashCancelled = 1u << 4,
		AF_DashButtonDown = 1u << 5,
		AF_EndPhysicsPending = 1u << 6,
		AF_All = 0x7Fu,
	};

	// The player's bits of the 32-bit compressed move flags.
	enum EPlayerCompressedFlags : uint32
	{
		FLAG_DashButtonDown = 0x10,
		FLAG_DashCancelled = 0x20,
		FLAG_WantsToSprint = 0x40,
		FLAG_HookShotting = 0x80,
		FLAG_WantsToEndHookshot = 0x100,
		FLAG_Vaulting = 0x200,
		FLAG_MeleeActive = 0x400,
		FLAG_MeleeAttackToggle = 0x800,
		FLAG_AffectedByHazard = 0x1000,
		FLAG_HitReactionStarted = 0x2000,
		FLAG_LootBoxOpenedStarted = 0x4000,
		FLAG_DoorUnlockedStarted = 0x8000,
		FLAG_ReleasedJump = 0x10000,
		FLAG_MeleeAttackNumber = 0x60000,
		// The melee button still held: the host's copy releases a charged attack when it clears.
		FLAG_MeleeButtonHeld = 0x80000,
	};
	static constexpr uint32 FLAG_MeleeAttackNumberShift = 17;

	FPlayerCharacterExtMoveData ExtMoveData;
	uint32 PlayerFlags = 0;
	int32 MeleeStateValue = 0;
	TArray<int32> MeleeStateArray;
	bool bIsVaulting = false;
	FVector VaultStartLocation = FVector::ZeroVector;
	FVector VaultEndLocation = FVector::ZeroVector;
	// The vault's timing and height values.
	float VaultParams[3] = {0.f, 0.f, 0.f};
	bool bVaultFlag = false;
	TWeakObjectPtr<UHookShotTargetComponent> HookShotTarget;
	FVector HookShotEndLocation = FVector::ZeroVector;
	FVector HookShotInit = FVector::ZeroVector;
	float HookShotSpeed = 0.f;
	uint32 AbilityFlags = 0;
	int32 DashLevel = 0;
	FRotator DashRot = FRotator::ZeroRotator;
	float DashDoneDuration = 0.f;
	FVector DashLastLocation = FVector::ZeroVector;
	bool bReleasedJump = false;

	virtual ~FSavedMove_PlayerCharacter() override;
	virtual void Clear() override;
	virtual void SetMoveFor(ACharacter* C, float InDeltaTime, const FVector& NewAccel, FNetworkPredictionData_Client_Character& ClientData) override;
	virtual void SetInitialPosition(ACharacter* C) override;
	virtual bool CanCombineWith(const FSavedMovePtr& NewMove, ACharacter* InCharacter, float MaxDelta) const override;
	virtual void CombineWith(const FSavedMove_Character* OldMove, ACharacter* InCharacter, APlayerController* PC, const FVector& OldStartLocation) override;
	virtual void PrepMoveFor(ACharacter* C) override;
	virtual uint32 GetCompressedFlags() const override;

	// Equal in everything a combined move must share beyond the engine's own tests.
	bool HasSamePlayerStateAs(const FSavedMove_PlayerCharacter& Other) const;
};
