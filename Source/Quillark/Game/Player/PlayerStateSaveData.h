#pragma once

#include "CoreMinimal.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/SafeLocationData.h"
#include "Game/Weapons/SerializedWeaponData.h"
#include "InventorySaveData.h"
#include "PlayerStateSaveData.generated.h"

// One meta-modifier of a suspended run: its code name and the object as its own serialisation wrote it.
USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedMetaModifierData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	FName CodeName;

	UPROPERTY(SaveGame)
	TArray<uint8> MetaModifierBlobData;
};

// The footstep counters of FPlayerFootstepData, without their reset values.
USTRUCT(BlueprintType)
struct QUILLARK_API FSerializedPlayerFootstepData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) float FootStepCounter_AF = 0.f;
	UPROPERTY(SaveGame) float FootStepCounter_SW = 0.f;
	UPROPERTY(SaveGame) float FootStepCounter_CI = 0.f;
	UPROPERTY(SaveGame) float FootStepCounter_CD = 0.f;
	UPROPERTY(SaveGame) float FootStepCounter_UR = 0.f;
	UPROPERTY(SaveGame) float FootStepCounter_IC = 0.f;
	UPROPERTY(SaveGame) float FootStepCounter_TT = 0.f;
	UPROPERTY(SaveGame) bool IsReseting = false;
};

// The player's part of a suspended run, written by the local player character when the run is
// suspended and read back by it when the run resumes (APlayerCharacter::SavePlayerStateSaveData
// and LoadPlayerStateSaveData).
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerStateSaveData
{
	GENERATED_BODY()

	// Bounds of what a load takes: a record beyond them is refused with a warning.
	static constexpr int32 MaxMetaModifiers = 256;
	static constexpr int32 MaxMetaModifierBlobBytes = 1 << 20;

	UPROPERTY(SaveGame)
	FHealthComponentSaveData HealthComponent;

	UPROPERTY(SaveGame)
	float MaxHealthUpgrade = 0.f;

	UPROPERTY(SaveGame)
	int32 ReloadMinigameInSuccessionCompleted = 0;

	UPROPERTY(SaveGame)
	FProficiencyComponentSaveData ProficiencyComponent;

	UPROPERTY(SaveGame)
	FAdrenalineComponentSaveData AdrenalineComponent;

	UPROPERTY(SaveGame)
	FObjectiveSystemComponentSaveData ObjectiveSystemComponent;

	UPROPERTY(SaveGame)
	TArray<FSerializedMetaModifierData> MetaModifiers;

	UPROPERTY(SaveGame)
	FSerializedWeaponData PlayerWeapon;

	UPROPERTY(SaveGame)
	FSerializedInventoryData InventoryData;

	// Written for the resume's teleport; the player's load does not read it.
	UPROPERTY(SaveGame, BlueprintReadOnly, Category = "SuspendAndResume")
	FSafeLocationData SafeLocationData;

	UPROPERTY(SaveGame)
	FSerializedPlayerFootstepData SerializedFootstepData;
};
