#pragma once

// The player character's designer settings and runtime records of a few topics, each grouped in
// its own struct so that the character's class keeps one member a topic.

#include "CoreMinimal.h"
#include "Game/Player/PlayerCharacterTypes.h"
#include "PlayerCharacterSettings.generated.h"

class APlayerCharacter;
class APlayerCharacterReviveInteractor;
class ATeleport;
class UAkAudioEvent;
class UGameplayEffect;
class UAimProfileData;
class UInputTriggerSettingsDataAsset;

// How the drops at the ledges around the character are looked for.
USTRUCT()
struct QUILLARK_API FPlayerLedgeDropSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Player") bool bUpdateOnlyOnGround = true;
	UPROPERTY(EditDefaultsOnly, Category = "Player") int32 SectionCount = 2;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float ArcAngle = 360.f;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float MinDistance = 40.f;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float MaxDistance = 500.f;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float HeightTraceLength = 1000.f;
};

// What downing and reviving apply, and the interactor a downed character offers its partner.
USTRUCT()
struct QUILLARK_API FPlayerReviveSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Revive") TArray<TSubclassOf<UGameplayEffect>> DownedGameplayEffects;
	UPROPERTY(EditDefaultsOnly, Category = "Revive") TArray<TSubclassOf<UGameplayEffect>> RevivingAllyGameplayEffects;
	UPROPERTY(EditAnywhere, Category = "Revive") float InvulnerabilityTimeAfterRevive = 3.f;
	UPROPERTY(EditAnywhere, Category = "Revive") TSubclassOf<APlayerCharacterReviveInteractor> ReviveInteractorClass;
};

// Who revives whom, and how far along: this character reviving its partner, or being revived.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerReviveStatus
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Revive") float ReviveProgress = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") float ReviveProgressRate = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") bool bIsRevivingCharacter = false;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") APlayerCharacter* CharacterToRevive = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") bool bIsBeingRevived = false;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") APlayerCharacter* BeingRevivedByCharacter = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Revive") APlayerCharacterReviveInteractor* ReviveInteractor = nullptr;
};

// The trigger settings the character starts from, by side and by where the alternate fire lies.
USTRUCT()
struct QUILLARK_API FPlayerDefaultTriggerSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* Left = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* Right = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* LeftWithAltFire = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* LeftWithoutAltFire = nullptr;
};

// What a teleport plays on the character, and the class of its own tether teleporter.
USTRUCT()
struct QUILLARK_API FPlayerTeleportSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Teleport") TSubclassOf<UGameplayEffect> TeleportGameplayEffect;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport") UAkAudioEvent* TeleportDepartureSoundEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport") UAkAudioEvent* TeleportArrivalSoundEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport") TSoftClassPtr<ATeleport> TetherTeleportClass;
};

// The montages the character waits to play once its movement allows: a loot box opened, a door
// unlocked, an enemy's grab begun.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerPendingMontages
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bLootBoxOpenPending = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bDoorUnlockPending = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bIsEnemyGrabStartPending = false;
};

// The check that brings back a character stuck out of reach of the ground.
USTRUCT()
struct QUILLARK_API FPlayerStuckCheckSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, EditConst, Category = "Player") float DelayStuckRespawn = 2.f;
	UPROPERTY(EditAnywhere, EditConst, Category = "Player") bool EnableStuckCheck = true;
};

// What a hazard's hold and a scan apply, and whether the environment is scanned at all.
USTRUCT()
struct QUILLARK_API FPlayerHoldEffectSettings
{
	GENERATED_BODY()

	// Applied while a hazard holds the character, and while it scans.
	UPROPERTY(EditDefaultsOnly, Category = "Player") TArray<TSubclassOf<UGameplayEffect>> ImmobilizedEnemyGameplayEffects;
	UPROPERTY(EditDefaultsOnly, Category = "Player") TArray<TSubclassOf<UGameplayEffect>> ScanningGameplayEffects;
	UPROPERTY(EditDefaultsOnly, Category = "Player") bool bShouldEnvironmentScan = true;
};

// The aim settings: the class's default, an override that wins over it, and the active one.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerAimProfiles
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Aiming") UAimProfileData* DefaultAimProfile = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Aiming") UAimProfileData* OverrideAimProfile = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Aiming") UAimProfileData* CurrentAimProfile = nullptr;
};

// The upgrade slots of the default weapons, and whether the main one is given at spawn.
USTRUCT()
struct QUILLARK_API FPlayerWeaponSlotDefaults
{
	GENERATED_BODY()

	UPROPERTY() bool bGiveDefaultPrimaryWeaponOnSpawn = true;
	UPROPERTY(EditDefaultsOnly, Category = "Player") int32 DefaultGunUpgradeSlots = 1;
	UPROPERTY(EditDefaultsOnly, Category = "Player") int32 DefaultMeleeWeaponUpgradeSlots = 3;
};

// The sprint: what allows it and how the move stick's double press starts it, and whether it runs.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerSprintState
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, Category = "Player") float MoveDoublePressThreshold = 1.5f;
	UPROPERTY(BlueprintReadWrite, Category = "Player") bool bMoveDoublePressActive = true;
	UPROPERTY(BlueprintReadWrite, Category = "Player") bool bIsSprintingAllowed = true;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bIsSprinting = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bSprintButtonHeld = false;
};

// When and where the current jump started, and how long the character has been falling.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerJumpRecord
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Player|Jump") float JumpStartTime = -1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Player|Jump") FVector JumpStartLocation = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Player|Jump") float FallDuration = 0.f;
};

// What the movement input asks for: the ground movement type, whether there is input, and the
// rotations the body turns towards; the normal of the last movement collision.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerMovementIntent
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Player") EGroundMovementType TargetGroundMovementType = EGroundMovementType::Idle;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bHasGroundMovementInput = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") FVector MovementCollisionNormal = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Player") FRotator DesiredRotation = FRotator::ZeroRotator;
	UPROPERTY(BlueprintReadOnly, Category = "Player") FRotator MovementTargetRotation = FRotator::ZeroRotator;
};
