#pragma once

#include "CoreMinimal.h"
#include "GameplayEffect.h"
#include "Components/BoxComponent.h"
#include "CorvainGameInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/FocusAimComponent.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerFirstPersonModeComponent.h"
#include "UI/CutsceneFadeInWidget.h"
#include "UI/SkipControllerWidget.h"
#include "Game/Components/WeaponCollectible.h"
#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/GameMode.h"
#include "PlayerTestTypes.generated.h"

// The project's engine configuration: the collision profiles ("Player") the character uses.
void LoadPlayerTestConfig();

// Records the interaction calls; a press starts an interaction that needs RequiredDelay seconds
// when something is focused, a release ends it.
UCLASS()
class URecordingInteractionManager : public UInteractionManagerComponent
{
	GENERATED_BODY()

public:
	virtual void LocalDoInteract(bool bPressed, EInteractMode Mode) override;
	virtual void LocalDoDiscover(bool bPressed) override;

	void SetRequiredDelay(float Delay) { InteractTimerTotal = Delay; }
	void SetInteractionInProgress(bool bInProgress) { CurrentInteractMode = bInProgress ? EInteractMode::Primary : EInteractMode::None; }

	bool bSomethingFocused = true;
	// Set, a press or release of interact also takes the manager's own road (a hold through the
	// focused interactable), after it is recorded.
	bool bInteractForReal = false;
	// "I+P" interact pressed (primary), "I-S" released (secondary), "D+" / "D-" discovery.
	TArray<FString> Calls;
};

// A focus aim a test switches.
UCLASS()
class UTestFocusAimComponent : public UFocusAimComponent
{
	GENERATED_BODY()

public:
	void SetFocusAiming(bool bFocusAiming) { bForcedFocusAiming = bFocusAiming; }
	virtual bool IsFocusAiming() const override { return bForcedFocusAiming; }

private:
	bool bForcedFocusAiming = false;
};

// The player character with the recording interaction manager and its protected steps open.
UCLASS()
class APlayerTestCharacter : public APlayerCharacter
{
	GENERATED_BODY()

public:
	APlayerTestCharacter();
	explicit APlayerTestCharacter(const FObjectInitializer& ObjectInitializer);

	URecordingInteractionManager* Recorder() const { return Cast<URecordingInteractionManager>(InteractionManager); }
	using APlayerCharacter::OnRep_LobbyDeviceSpawn;
	using APlayerCharacter::OnRep_InitialSetupData;
	using APlayerCharacter::SaveGameReset;
	using APlayerCharacter::PlayerInteract;
	using APlayerCharacter::SelectAndConsume;
	using APlayerCharacter::ConsumeReleased;
	using APlayerCharacter::HandleMenuOpened;
	using APlayerCharacter::OnRep_ServerRoomIndex;
	using APlayerCharacter::BiomeStateChanged;
	using APlayerCharacter::HandleKilledActor;
	using APlayerCharacter::HandleMetaModifierAdded;
	using APlayerCharacter::OnMaxHealthChanged;
	using APlayerCharacter::OnRep_DownedState;
	using APlayerCharacter::OnInteractPressed;
	using APlayerCharacter::UpdateAimTrigger;
	using APlayerCharacter::UpdateFireTrigger;
	using APlayerCharacter::SprintPressed;
	using APlayerCharacter::SprintReleased;
	using APlayerCharacter::MovePressed;
	using APlayerCharacter::MoveHold;
	using APlayerCharacter::MoveReleased;
	using APlayerCharacter::StartScanning;
	using APlayerCharacter::StopScanning;
	using APlayerCharacter::PingPressed;
	using APlayerCharacter::PingReleased;

	void SetLeftTriggerDefaults(UInputTriggerSettingsDataAsset* WithAltFire, UInputTriggerSettingsDataAsset* WithoutAltFire)
	{
		DefaultTriggerSettingsLeftWithAltFire = WithAltFire;
		DefaultTriggerSettingsLeftWithoutAltFire = WithoutAltFire;
	}
	// Gives the character a focus aim in the given state.
	void SetFocusAimingForTest(bool bFocusAiming);

	void StartPhotoModeCountdown() { HandlePhotoModeChanged(true); }

	// While bRecordHooks is set, each predicted-movement hook appends its name when it runs.
	bool bRecordHooks = false;
	mutable TArray<FName> HookCalls;
	// Runs as a correction replay begins; the live sprint wish and hazard state are kept as the replay left them.
	TFunction<void()> OnReplayStarting;
	bool bSprintWishAfterReplay = false;
	bool bAffectedByHazardAfterReplay = false;
	virtual void StoreMoveState(FSavedMove_PlayerCharacter* SavedMove) override;
	virtual void ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove) override;
	virtual void ApplyMoveFlags(uint32 Flags) override;
	virtual void PrepareStateBeforeReplay() override;
	virtual void RestoreStateAfterReplay() override;
	virtual void StoreExtMoveData(FPlayerCharacterExtMoveData& ExtMoveData) override;
	virtual void ApplyExtMoveData(const FPlayerCharacterExtMoveData& ExtMoveData) override;
	virtual void UpdateStateBeforeMovement(float DeltaSeconds) override;
	virtual float GetCharacterMaxSpeed() const override;
	virtual void PostCharacterMovementUpdate(float DeltaSeconds, FVector OldLocation, FVector OldVelocity) override;

private:
	void RecordHook(const TCHAR* Name) const
	{
		if (bRecordHooks)
		{
			HookCalls.Add(FName(Name));
		}
	}
};

// A test character that can answer with another movement component than its own, or none.
UCLASS()
class APlayerTestOtherMovementCharacter : public APlayerTestCharacter
{
	GENERATED_BODY()

public:
	virtual UPawnMovementComponent* GetMovementComponent() const override { return bUseOther ? Other : APlayerTestCharacter::GetMovementComponent(); }

	bool bUseOther = false;
	UPROPERTY(Transient)
	UPawnMovementComponent* Other = nullptr;
};

// A player gun that records what it was asked: "Start", "Stop", "Failed", "Minigame", "Reload".
// It may be held back (not ready), reload, or aim through walls.
UCLASS()
class APlayerTestGun : public APlayerGun
{
	GENERATED_BODY()

public:
	virtual void StartFiring_Implementation() override { Calls.Add(TEXT("Start")); }
	virtual void StopFiring_Implementation() override { Calls.Add(TEXT("Stop")); }
	virtual void FailedFire_Implementation() override { Calls.Add(TEXT("Failed")); }
	virtual void PlayReloadMinigame_Implementation() override { Calls.Add(TEXT("Minigame")); }
	virtual void StartReloading_Implementation(bool bImmediate, float Percentage) override { Calls.Add(TEXT("Reload")); }
	virtual bool CheckIfReadyToFire_Implementation() override { return bReady && Super::CheckIfReadyToFire_Implementation(); }
	virtual bool IsCurrentlyReloading_Implementation() const override { return bReloading; }
	virtual bool GetAimTraceIgnoresWalls_Implementation() const override { return bIgnoresWalls; }
	// How often Call was recorded.
	int32 Count(const TCHAR* Call) const;

	TArray<FString> Calls;
	bool bReady = true;
	bool bReloading = false;
	bool bIgnoresWalls = false;
};

// The same gun in the super-weapon slot.
UCLASS()
class APlayerTestSuperGun : public APlayerTestGun
{
	GENERATED_BODY()

public:
	APlayerTestSuperGun() { WeaponCategory = EWeaponCategory::SuperWeapon; }
};

// A weapon pickup that puts the held weapon down, and one that replaces (destroys) it.
UCLASS()
class APlayerTestPickup : public AWeaponCollectible
{
	GENERATED_BODY()
};

UCLASS()
class APlayerTestReplacingPickup : public AWeaponCollectible
{
	GENERATED_BODY()

public:
	APlayerTestReplacingPickup() { bDestroyExistingWeaponWhenCollected = true; }
};

// Guns that come from those pickups.
UCLASS()
class APlayerTestPickupGun : public APlayerTestGun
{
	GENERATED_BODY()

public:
	APlayerTestPickupGun() { CollectibleClass = APlayerTestPickup::StaticClass(); }
};

UCLASS()
class APlayerTestReplacingGun : public APlayerTestGun
{
	GENERATED_BODY()

public:
	APlayerTestReplacingGun() { CollectibleClass = APlayerTestReplacingPickup::StaticClass(); }
};

class UPlayerTetheringComponent;

// What a HUD hub said of tethering: the state of the component each event carried, for the
// controller's own tethering and for the client's.
UCLASS()
class UPlayerTestTetherHubRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnOwn(UPlayerTetheringComponent* TetheringComponent);
	UFUNCTION()
	void OnClient(UPlayerTetheringComponent* TetheringComponent);

	TArray<uint8> Own;
	TArray<uint8> Client;
};

// An enemy that counts as a boss, for the kill statistics.
UCLASS()
class APlayerTestBoss : public AEnemyBase
{
	GENERATED_BODY()

public:
	virtual bool IsBoss_Implementation() const override { return true; }
};

// Static blocking geometry: a box of the given half extent.
UCLASS()
class APlayerTestBlock : public AActor
{
	GENERATED_BODY()

public:
	APlayerTestBlock();

		static APlayerTestBlock* Spawn(UWorld* World, const FVector& Center, const FVector& HalfExtent);

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A game character that moves without a controller, with the game's movement base.
UCLASS()
class AMovementBaseTestCharacter : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	explicit AMovementBaseTestCharacter(const FObjectInitializer& ObjectInitializer);

	UCorvainMovementComponent* Movement() const { return Cast<UCorvainMovementComponent>(GetCharacterMovement()); }
};

// A movement base whose engine custom physics and second custom mode are counted.
UCLASS()
class UCountingCorvainMovementComponent : public UCorvainMovementComponent
{
	GENERATED_BODY()

public:
	int32 SecondaryCalls = 0;

protected:
	virtual void HandleSecondaryCustomMovement(float DeltaTime, int32 Iterations) override
	{
		++SecondaryCalls;
		Super::HandleSecondaryCustomMovement(DeltaTime, Iterations);
	}
};

// An engine match with the game's game state, player state and controller, and the test
// character as every player's pawn.
UCLASS()
class APlayerTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	APlayerTestGameMode();
};

// The game's instance with a save game and nothing of the game's start-up.
UCLASS()
class UPlayerTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
	void DropSaveGame() { SaveGame = nullptr; }
	void SetPlayerAssetManager(UPlayerAssetManager* Manager) { PlayerAssetManager = Manager; }
	// The platform's activities as the game's start-up makes them, recording the trophies.
	UActivitiesManager* CreateActivitiesManager();
	// The social manager the platform start-up makes; characters that begin play after it bind to it.
	UCorvainSocialManager* CreateSocialManager();
};

// Held effects of the alternate fire's three pushes, told apart by class.
UCLASS()
class UAltFireTestModeEffect : public UGameplayEffect
{
	GENERATED_BODY()

public:
	UAltFireTestModeEffect() { DurationPolicy = EGameplayEffectDurationType::Infinite; }
};

UCLASS()
class UAltFireTestExitEffect : public UAltFireTestModeEffect
{
	GENERATED_BODY()
};

UCLASS()
class UAltFireTestCooldownEffect : public UAltFireTestModeEffect
{
	GENERATED_BODY()
};

// What an alternate fire broadcast, in order, as text ("used 1 2.00", "active 0", "ready 1", "slow 1").
UCLASS()
class UAltFireEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(class UAltFireComponent* AltFire);

	UFUNCTION()
	void Used(bool bSuccess, float Cooldown) { Events.Add(FString::Printf(TEXT("used %d %.2f"), bSuccess ? 1 : 0, Cooldown)); }
	UFUNCTION()
	void ActiveChanged(bool bActive) { Events.Add(FString::Printf(TEXT("active %d"), bActive ? 1 : 0)); }
	UFUNCTION()
	void Ready(bool bActive) { Events.Add(FString::Printf(TEXT("ready %d"), bActive ? 1 : 0)); }
	UFUNCTION()
	void SlowChanged(bool bActive) { Events.Add(FString::Printf(TEXT("slow %d"), bActive ? 1 : 0)); }

	TArray<FString> Events;
};

// Counts the events of a player character it listens to.
UCLASS()
class UPlayerEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(APlayerCharacter* Character);

	UFUNCTION()
	void GroundMovementChanged(EGroundMovementType NewMovementType, EGroundMovementType OldMovementType) { GroundChanges.Add(NewMovementType); }
	UFUNCTION()
	void FellOutOfWorld(const UDamageType* DmgType) { ++Falls; }
	UFUNCTION()
	void MeshResourceEnabled(bool bNewValue) { MeshResourceEvents.Add(bNewValue); }
	UFUNCTION()
	void ItemBought(UObject* Dealer, UClass* ItemClass, int32 Price) { Purchases.Add(Price); }
	UFUNCTION()
	void ActorKilled(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit) { ++ActorsKilled; }
	UFUNCTION()
	void ActorStaggered(APlayerCharacter* Player, AActor* StaggeredActor, const FCorvainDamageEvent& DamageEvent) { ++ActorsStaggered; }
	UFUNCTION()
	void DownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress) { DownedEvents.Add(bIsDowned); }

	UFUNCTION()
	void FireTriggerStateChanged(int32 NewTriggerState) { FireTriggerStates.Add(NewTriggerState); }
	UFUNCTION()
	void AimTriggerStateChanged(int32 NewTriggerState) { AimTriggerStates.Add(NewTriggerState); }
	UFUNCTION()
	void SprintInput(bool bNewValue) { SprintInputs.Add(bNewValue); }
	UFUNCTION()
	void PlayerLanded(const FHitResult& Hit, FVector Velocity, bool bHardLand) { Landings.Add(bHardLand); }

	TArray<int32> FireTriggerStates;
	TArray<int32> AimTriggerStates;
	TArray<bool> SprintInputs;
	TArray<bool> Landings;
	TArray<EGroundMovementType> GroundChanges;
	int32 Falls = 0;
	int32 ActorsKilled = 0;
	int32 ActorsStaggered = 0;
	TArray<bool> MeshResourceEvents;
	TArray<int32> Purchases;
	TArray<bool> DownedEvents;
};

// The skip prompt as content derives it, put on screen by hand; counts its skips.
UCLASS()
class UTestSkipControllerWidget : public USkipControllerWidget
{
	GENERATED_BODY()

public:
	void Construct() { NativeConstruct(); }
	int32 Skips = 0;
	UFUNCTION()
	void HandleSkip(USkipControllerWidget* SkipController) { ++Skips; }
};

UCLASS()
class UTestCutsceneFadeInWidget : public UCutsceneFadeInWidget
{
	GENERATED_BODY()
};

// What first-person mode announced, in order ("activated", "deactivated").
UCLASS()
class UFirstPersonTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void ActivateCompleted(UPlayerFirstPersonModeComponent* FirstPersonModeComp) { Heard.Add(TEXT("activated")); }
	UFUNCTION()
	void DeactivateCompleted(UPlayerFirstPersonModeComponent* FirstPersonModeComp) { Heard.Add(TEXT("deactivated")); }

	TArray<FString> Heard;
};
