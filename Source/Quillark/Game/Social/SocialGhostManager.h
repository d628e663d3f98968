#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialGhostInventoryState.h"
#include "Game/Social/SocialGhostManagerData.h"
#include "Game/Social/SocialPendingReply.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialGhostManager.generated.h"

class ALevelGenRoomStreamingActor;
class APlayerCharacter;
class ASocialGhost;
class ASpawnerSphereActor;
class USocialGhostRecorderComponent;
class UBiomeManager;
class UCorvainSocialManager;
class ULevel;
class ULevelGenMapIngame;
class UUserWidget;
struct FCorvainDamageEvent;
struct FSocialCorpse;
struct FSocialGhostReplay;
struct FSocialRecentCorpseData;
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
	virtual void BeginDestroy() override;
	// The ghost page of the social debug window.
	virtual void DoImgui();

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
	// The captured deaths sent to the services and not yet answered, and those the services
	// stored: what a run that ends in a death waits for before it leaves.
	int32 GetCorpseUploadsInFlight() const { return CorpseUploadsInFlight; }
	int32 GetCorpsesUploaded() const { return CorpsesUploaded; }
	// What the player's death left for the capture.
	ESocialGhostCauseOfDeath GetCauseOfDeath() const { return DeathCause; }
	const FSocialGhostInventoryState& GetInventoryAtDeath() const { return DeathInventory; }
	EBiome GetBiomeAtDeath() const { return DeathBiome; }
	// "Ghosts: connected C, unlocked U, capture idle|pending T s, ghost class <name>|none".
	FString DescribeStatus() const;

	// The save game's flags that unlock ghosts and their rewards.
	static const FName NAME_GhostsUnlockFlag;
	static const FName NAME_RewardsUnlockFlag;
	// The spawner sphere category of the enemies a ghost's avenge fight brings.
	static const FName NAME_AvengeSpawnerCategory;

	// ---- Capture and upload (SocialGhostManagerCapture.cpp).
	// The player's death as a ghost: the recorder's last seconds, thinned, cut to the standing
	// seconds before the death, checked for place and size, reported and uploaded. Any failed
	// check ends it without a ghost.
	virtual void CaptureReplay();
	static ESocialGhostCauseOfDeath DetermineCauseOfDeath(const FCorvainDamageEvent& DamageEvent);
	// Flat ground (normal within 0.95 of up) under the place, ground within 30 units all round at
	// 90 units and room above it. The debug arguments change no result.
	bool IsDeathLocationSuitableForGhost(const FTransform& Transform, bool bDebugDraw = false, float DebugDuration = 0.f) const;
	// The local queue of replays to submit (no caller in the game; the death path submits
	// directly): one a room, the newest kept, then culled to the submission size.
	void QueueReplayForUpload(const FSocialGhostReplay& Replay);
	void TickGhostSubmission(float DeltaTime);

	// ---- Cache and retention (SocialGhostManagerStreaming.cpp).
	void StreamInNextGhost();
	// The replays best kept first: the R earliest deaths (when the list is full), then the
	// biomes taking turns by weight, each giving its earliest deaths first.
	TArray<const FSocialGhostReplay*> GenerateReplayRetentionList(const TArray<FSocialGhostReplay>& Replays) const;
	// N for the first of the ranking down to 1 for the last; 0 for a replay not in it.
	double ScoreCorpseReplayForRetaining(int32 Index, const TArray<FSocialGhostReplay>& Replays) const;
	void CullLocalCorpseList();
	// Tallies a snapshot of the service's recent corpses for the debug window.
	void RecordRecentCorpseData(const FSocialRecentCorpseData& Data);

	// ---- Placement (SocialGhostManagerPlacement.cpp).
	// The rooms that may take a ghost next, best first; why each other candidate was refused
	// goes to RoomRejectionReasons.
	TArray<int32> GetPotentialRooms(bool bAllRooms);
	void CacheLevelsWithValidSpawners();
	TSet<ULevel*> GetLevelsWithValidSpawners() const { return CachedLevelsWithValidSpawners; }
	TArray<ASpawnerSphereActor*> GetSocialSpawnersInCurrentRoom() const;
	bool IsRoomUsableForGhosts(int32 RoomIndex) const;
	bool IsCurrentRoomUsableForGhosts() const;
	bool IsSpawnLocationSuitableForGhost(const FTransform& Transform, bool bDebugDraw = false, float DebugDuration = 0.f) const
	{
		return IsDeathLocationSuitableForGhost(Transform, bDebugDraw, DebugDuration);
	}
	UFUNCTION(BlueprintPure, Category = "Ghosts")
	bool CanSpawnGhosts(bool bIgnoreUnlocks) const;
	float GetProbabilityOfZombieSpawn() const;
	bool DetermineZombieSpawn();

	// ---- Spawning (SocialGhostManagerSpawning.cpp).
	void TryRetrieveAndSpawnFitGhostInPotentitalRooms(const TArray<int32>& Rooms);
	bool TrySpawnGhostsInPotentitalRooms(const TArray<int32>& Rooms);
	void SpawnGhostsInRoom(int32 RoomIndex);
	void SpawnGhost(int32 RoomIndex, FSocialCorpse& Corpse);
	void MarkGhostAsSeen(const FString& CorpseId);
	void NotifyGhostInvalidPlacement(ASocialGhost* Ghost);
	void CheckUnlockState();
	void TickTrendingDirection();

	float GetGhostQueryCooldown() const { return GhostQueryCooldown; }
	float GetGhostSpawnCooldown() const { return GhostSpawnCooldown; }
	int32 GetRequestsInProgress() const { return RequestsInProgress; }
	bool AreRewardsUnlocked() const { return bRewardsUnlocked; }
	bool IsSubmissionInFlight() const { return bSubmissionInFlight; }
	float GetSubmissionCooldown() const { return SubmissionCooldown; }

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

	// Failed fit queries by room index; a listed room takes no ghost for the rest of the biome.
	TMap<int32, int32> RoomBlacklist;
	// Why the last GetPotentialRooms refused each room it refused.
	TMap<int32, FString> RoomRejectionReasons;
	// The debug window's zombie chance: 0 as computed, 1 never, any other always.
	int32 ZombieSpawnOverride = 0;
	// The player's recent travel: a ring of unit directions, one a tick that it moved.
	TArray<FVector> TrendSamples;
	int32 TrendSampleCount = 0;
	FVector TrendSampleSum = FVector::ZeroVector;
	FVector TrendingDirection = FVector::ZeroVector;
	// Request counts for the debug window.
	int32 UpdateCount = 0;
	int32 DataRequestCount = 0;
	int32 DataRequestFailureCount = 0;
	// The recent-corpse tally: rooms by display name, counts by room and by biome, the room
	// names by count (highest first), the (player, room) entries and corpses per player.
	TMap<FString, FString> RecentCorpseRoomsByPlayer;
	TMap<FString, int32> RecentCorpseRoomCounts;
	TMap<FString, int32> RecentCorpseBiomeCounts;
	TArray<FString> RecentCorpseRoomsByCount;
	int32 RecentCorpseEntryCount = 0;
	float RecentCorpseAverage = 0.f;

	// ---- Debug windows and testing mode (SocialGhostManagerDebug.cpp).
	// The translucent overlay, drawn from the ImGui host's frames while shown.
	UFUNCTION()
	void DoImguiOverlay();
	// On: fast submissions, queries and spawns without the design limits, every seen ghost
	// eligible again; off: the registered defaults and the class's own limits again.
	void SetTestingModeEnabled(bool bEnabled);
	// Reads a file of the service's recent-corpse snapshot lines into the recent-corpse tally.
	void AnalyzeSnapshot(const FString& Path);
	void PrettyPrintRecentCorpseData() const;
	// Brings the avenge enemy of the ghost class into the player's room: empty when something
	// spawned (or not on a generated map), else why not.
	FString DebugSpawnAvengeEnemyInCurrentRoom(bool bDummySpawns, ASpawnerSphereActor* Spawner);
	// A snapshot file analysed at start-up; empty, so none is.
	static const FString SnapshotPath;
	bool bShowOverlay = false;
	bool bTestingModeEnabled = false;
	bool bRecordingModeEnabled = false;
	// The page's filter field and the text last taken from it.
	char UsernameFilterBuffer[256] = {};
	FString UsernameFilter;
	int32 PeakReplaySize = 0;

	// ---- Replies (SocialGhostManagerReplies.cpp).
	// Queues a reply to the owner of the corpse it answers; the submission step sends it.
	void SendGhostReply(const FString& TargetAccountId, const FSocialCorpseReplyData& Reply);
	// Replies waiting to be sent, oldest first; not saved, so lost when the game ends.
	UPROPERTY()
	TArray<FSocialPendingReply> PendingReplies;
	// Time until the next reply is shown.
	float ReplyNotificationTimer = 0.f;
	// A send or a listing is outstanding, and the time until the next may go.
	bool bReplySubmissionInFlight = false;
	float ReplySubmissionCooldown = 0.f;
	bool bReplyGatheringInFlight = false;
	float ReplyGatheringCooldown = 0.f;
	// A listing's most replies taken in one gathering, and from one sender in it.
	static constexpr int32 MaxRepliesPerGathering = 100;
	static constexpr int32 MaxRepliesPerSender = 3;
	// Takes a listing's replies into the save game: only those naming one of the player's own
	// uploaded corpses, not yet answered, at most three a sender and a hundred in all. The number
	// stored; OutSettled gets the messages of the replies stored and of those answered already,
	// the only ones the service may drop (a refused or unread reply stays for a later listing).
	int32 StoreListedReplies(const TArray<FSocialCorpseReplyData>& Listed, TArray<FString>& OutSettled);
	// Replies refused since start-up: foreign corpses or a sender's excess.
	int32 RefusedReplyCount = 0;

protected:
	void CheckRewardUnlockState();
	// Lists the replies addressed to the player now and then and stores those it may take.
	virtual void TickGhostReplyGathering(float DeltaTime);
	// Keeps a listing's replies, then deletes from the service the messages of those settled.
	void OnRepliesListed(const TArray<FSocialCorpseReplyData>& Listed);
	virtual void TickGhostStreaming(float DeltaTime);
	// Sends the oldest queued reply, one a cooldown; a failed send is not tried again.
	virtual void TickGhostReplySubmission(float DeltaTime);
	// Shows the oldest reply not acted on yet, at most one a tick and one a cooldown, with its
	// reward; loot replies are passed over unshown.
	virtual void TickGhostReplyNotifications(float DeltaTime);
	// A room's level: the loaded level of the first level its streaming actor streams; null for a
	// room outside the current map or without one.
	virtual ULevel* GetRoomLevel(int32 RoomIndex) const;
	// The recorder on the registered player, or null.
	USocialGhostRecorderComponent* GetRecorder() const;
	// The capture's trim loop over the room-relative replay: true when it is one to upload.
	bool TrimReplay(FSocialGhostReplay& Replay, const FTransform& RoomTransform) const;

private:
	// Debug helpers.
	void DrawPageControls();
	void DrawUsernameFilter();
	void DrawActiveGhosts();
	void DrawPotentialRooms();
	void DrawRejectedRooms();
	void DrawLocalCorpseCache();
	void DrawRemoteCorpseCache();
	void DrawReplies();
	void DrawOverlayCounters();
	void DrawOverlayRooms(const TArray<int32>& Potential);
	void DrawOverlayPlayerState();
	void DrawOverlayReplay();
	void DrawOverlayRetention();
	void SendDebugReply(ECorpseReplyType Type);
	// Reply helpers.
	// Keeps the ids replies to these replays will name.
	void RememberUploadedCorpses(const TArray<FSocialGhostReplay>& Replays);
	void NotifyReply(FSocialCorpseReplyData& Reply, const FString& Username);
	void CollectAvengeReward();
	FString DescribeCurrentRoom() const;
	// The thinned, serialised size of the player's replay, measured at most four times a second.
	int32 MeasureCurrentReplaySize();
	FDelegateHandle OverlayDrawHandle;
	int32 MeasuredReplaySize = 0;
	double ReplaySizeMeasuredAt = -1.0;

	void RunPendingCapture();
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
	int32 CorpseUploadsInFlight = 0;
	int32 CorpsesUploaded = 0;
	bool bRewardsUnlocked = false;

	// Capture helpers.
	bool CanCapture() const;
	bool GetCaptureRoomTransform(FTransform& OutTransform) const;
	void WriteDummyCorpse(FSocialGhostReplay& Replay) const;
	void SendRecordEvent(const FSocialGhostReplay& Replay) const;
	void RecordRoomSubmitted(int64 RoomId);
	// Placement helpers.
	bool IsGeneratedMap() const;
	int32 GetLocalPlayerRoom() const;
	// The first rule that refuses the room, empty when none does.
	FString FindRejection(int32 Room, bool bGenerated, bool bIgnoreLimits) const;
	void SortByTrend(TArray<int32>& Rooms) const;
	FVector GetRoomOrigin(int32 RoomIndex) const;
	FTransform GetRoomWorldTransform(int32 RoomIndex) const;
	UWorld* GetManagerWorld() const;
};
