#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialGhostInventoryState.h"
#include "Game/Social/SocialGhostManagerData.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialGhostManager.generated.h"

class ALevelGenRoomStreamingActor;
class APlayerCharacter;
class UBiomeManager;
class UCorvainSocialManager;
class ULevel;
class ULevelGenMapIngame;
class UUserWidget;
struct FCorvainDamageEvent;
enum class EBiomeState : uint8;

/*
 * Everything about ghosts for the game instance: notices the local player's death and has its
 * last seconds captured a moment later, keeps other players' ghosts streaming into the rooms
 * ahead and their replies coming and going. The social manager makes it, initialises it once
 * and ticks it while the level is ready; nothing of the tick runs while the online service is
 * not connected, and the first connected tick stops after filling the local cache. A suspended
 * run keeps and restores its room bookkeeping whole.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialGhostManager : public UObject
{
	GENERATED_BODY()

public:
	// The social manager's ghost manager, or null.
	static USocialGhostManager* Get(const UObject* WorldContextObject);

	virtual void Initialize(UCorvainSocialManager* InSocialManager);
	virtual void Tick(float DeltaTime);
	virtual void InitializePostGameState() {}
	virtual void DoImgui() {}

	UFUNCTION()
	void OnConnected();
	UFUNCTION()
	void OnDisconnected();
	// Takes the loaded ghost class when it is an actor class.
	UFUNCTION()
	void OnLoadedGhostClass();
	UFUNCTION()
	void OnLoadedGhostReplyClass() {}
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void OnMapReady(ULevelGenMapIngame* Map);
	UFUNCTION()
	void OnRoomShown(ALevelGenRoomStreamingActor* StreamingRoom);
	// The player's death starts the countdown to the capture (not under a challenge or with
	// recording off); its handling being done lets the capture run on the next tick.
	UFUNCTION()
	void OnPlayerDeath(APlayerCharacter* Character, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnPlayerDeathComplete(APlayerCharacter* Character, const FCorvainDamageEvent& DamageEvent);
	// The game-over screen was dismissed: a pending capture runs now, connected or not.
	UFUNCTION(BlueprintCallable, Category = "Ghosts")
	void NotifyDeathComplete();
	// On: submissions as often as each death; off: the registered defaults again.
	void SetRecordingModeEnabled(bool bEnabled);

	void SaveGhostData(FSocialGhostManagerData& OutData) const;
	void LoadGhostData(const FSocialGhostManagerData& Data);

	bool IsConnected() const { return bConnected; }
	bool AreGhostsUnlocked() const { return bGhostsUnlocked; }
	bool IsCapturePending() const { return bCapturePending; }
	float GetCaptureCountdown() const { return CaptureCountdown; }
	// What the player's death left for the capture.
	ESocialGhostCauseOfDeath GetCauseOfDeath() const { return DeathCause; }
	const FSocialGhostInventoryState& GetInventoryAtDeath() const { return DeathInventory; }
	EBiome GetBiomeAtDeath() const { return DeathBiome; }
	// "Ghosts: connected C, unlocked U, capture idle|pending T s, ghost class <name>|none".
	FString DescribeStatus() const;

	// The save game's flag that unlocks ghosts.
	static const FName NAME_GhostsUnlockFlag;

	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	TSubclassOf<UUserWidget> GhostAvengedNotification;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	TSubclassOf<UUserWidget> GhostLootedNotification;
	UPROPERTY(Transient)
	TSubclassOf<AActor> GhostReplyActorClass;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	TSoftClassPtr<AActor> GhostReplyActorClassReference;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	TMap<EBiome, double> BiomeCorpseRetentionImportance;
	// Seconds between the death and the capture.
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	float ReplayTimeAfterDeathCapture = 5.5f;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	float ReplyNotificationCooldown = 10.0f;
	// Seconds before the death a replay must hold to be uploaded, and the most it keeps.
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	float MinGameplayReplayLength = 2.0f;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	float MaxGameplayReplayLength = 4.0f;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	float MinReplayAreaMaxDimension = 750.0f;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	int32 MinTimeBetweenGhostSpawns = 60;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	int32 MinDistanceBetweenGhostSpawns = 80000;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	int32 MaxGhostsPerBiome = 0;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	int32 PlayDirectionTrendHistory = 600;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	float MaxTimeBetweenZombieSpawns = 3600.0f;
	UPROPERTY(Transient)
	TSubclassOf<AActor> GhostActorClass;
	UPROPERTY(EditDefaultsOnly, Category = "Ghosts")
	TSoftClassPtr<AActor> GhostActorClassReference;
	UPROPERTY(Transient)
	TSet<ULevel*> CachedLevelsWithValidSpawners;
	UPROPERTY(Transient)
	UCorvainSocialManager* SocialManager = nullptr;
	UPROPERTY(Transient)
	UBiomeManager* RegisteredBiomeManager = nullptr;
	UPROPERTY(Transient)
	APlayerCharacter* RegisteredPlayer = nullptr;

	UPROPERTY()
	TArray<int32> VisitedRoomIndices;
	UPROPERTY()
	TArray<int32> SpawnedGhostRoomIndices;
	UPROPERTY()
	TArray<FVector> GhostSpawnLocations;

protected:
	// The capture and upload of the player's replay; the ghost capture's to fill in.
	virtual void CaptureReplay() {}
	// The steps of the ghost features still to come, in the tick's order.
	virtual void CheckRewardUnlockState() {}
	virtual void TickGhostReplyGathering(float DeltaTime) {}
	virtual void TickGhostStreaming(float DeltaTime) {}
	virtual void TickGhostReplySubmission(float DeltaTime) {}
	virtual void TickGhostReplyNotifications(float DeltaTime) {}
	// The levels of the current map whose ghost spawners may be used.
	virtual void RefreshLevelsWithValidSpawners() {}

private:
	void RunPendingCapture();
	void TickUnlock();
	void TickZombieClock(float DeltaTime);
	void TickBiomeManagerBinding();
	void TickPlayerBinding();
	// False the first time it is reached (the tick stops there), true from then on.
	bool TickGhostLocalCacheFilling();
	bool IsChallengeModeActive() const;

	bool bConnected = false;
	bool bGhostsUnlocked = false;
	bool bCapturePending = false;
	float CaptureCountdown = -1.f;
	ESocialGhostCauseOfDeath DeathCause = ESocialGhostCauseOfDeath::None;
	FSocialGhostInventoryState DeathInventory;
	EBiome DeathBiome = EBiome::NoBiome;
	EBiome CurrentBiome = EBiome::NoBiome;
	bool bFirstTickDone = false;
	float GhostQueryCooldown = 0.f;
	float GhostSpawnCooldown = 0.f;
	int32 RequestsInProgress = 0;
	bool bSubmissionInFlight = false;
	float SubmissionCooldown = 0.f;
};
