#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Social/SocialCorpseReplyData.h"
#include "Game/Social/SocialGhostInventoryState.h"
#include "Game/Social/SocialGhostMode.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "Game/Social/SocialGhostTrap.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialGhost.generated.h"

class AController;
class AEnemyBase;
class APlayerCharacter;
class AServerRelay;
class UActorAdornmentWidget;
class UAkAmbientSoundComponent;
class UCorvainSocialManager;
class UCurveFloat;
class UDiscoverableComponent;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class ULootComponent;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UMinimapObject;
class UNotificationWidget;
class UPoseableMeshComponent;
class UPrimitiveComponent;
class URoomLockdownControlComponent;
class USkeletalMeshComponent;
class USocialGhostLabelExtendedData;
class USocialGhostPlaybackComponent;
class USphereComponent;
struct FCorvainDamageEvent;
struct FInteractionArgs;
struct FLootSpawnNotification;
struct FSocialGhostReplay;
struct FStreamableHandle;
enum class EBiome : uint8;
enum class ERoomActivationEventType : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSocialGhostNotifiedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSocialGhostModeChangedSignature, ESocialGhostMode, OldMode, ESocialGhostMode, NewMode);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialGhostLootSpawnedSignature, AActor*, Collectible);

/*
 * Another player's ghost in the world: one downloaded death, played back in the room it
 * happened in as a translucent figure, with the body lying where the recording ends. The host
 * runs its encounter (analysed, chased, then avenged, looted or its zombie killed); a co-op
 * client pulls the replay's bytes in pieces through its relay and follows the host's mode and
 * playback position.
 */
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhost : public AActor
{
	GENERATED_BODY()

public:
	// The largest piece of the replay one request asks for.
	static constexpr uint32 ChunkSize = 8192;
	// A client takes no replay longer than this from its host.
	static constexpr uint32 MaxReplayDataLength = 1024 * 1024;

	ASocialGhost();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void PostInitializeComponents() override;

	// The replay's bytes and the room transform it plays in, at once; bPreview for ghosts that
	// only show a recording (the recorder's debug visualiser).
	void SetReplay(const TArray<uint8>& Bytes, const FTransform& RootTransform, bool bPreview);

	ESocialGhostMode GetMode() const { return Mode; }
	// The body carries a zombie: the roll succeeded and this is not the player's first ghost.
	bool HasZombie() const { return bHasZombie && !bFirstGhost; }
	bool IsFullyReplicated() const;
	FVector GetGhostLocation() const;
	UFUNCTION(BlueprintPure, Category = "Ghost")
	FVector GetVisualLookAtLocation() const;
	FTransform CalculateSpawnTransform() const;
	FTransform CalculateDeathTransform() const;
	ULevel* GetContainingLevel(bool bUnused = false) const;
	bool IsContainingLevelLoaded() const;
	FText GetCauseOfDeathDescription(ESocialGhostCauseOfDeath Cause) const;

	// Decodes ReplayData and starts showing it; nothing for bytes that do not decode.
	void TryApplyReplayData();
	void ChangeMode(ESocialGhostMode NewMode);
	void CompleteChase();
	// Destroys a ghost whose start or end stands where a ghost cannot; once per actor.
	void ValidatePlacement();
	void SwapMaterialToGhost();
	void SwapMaterialToNormal();

	// The host's answer to a client's request for bytes [Offset, Offset + Length) of the replay,
	// sent on Requester's relay.
	void ChunkRequested(uint32 Offset, uint32 Length, AServerRelay* Requester = nullptr);
	// A client's piece of the replay from its host.
	void ChunkRecieved(uint32 Offset, uint32 Length, const TArray<uint8>& Data);

	// ---- The encounter's outcomes, filled by the encounter's own work.
	UFUNCTION()
	void OnInteract(AController* Controller);
	UFUNCTION()
	void OnSecondaryInteract(AController* Controller);
	UFUNCTION()
	void HandleGetInteractArgs(AController* Controller);
	UFUNCTION()
	void HandleSpawnLootInternal(ULootComponent* LootComp, const FLootSpawnNotification& Notification);
	void SpawnAvengeEnemy(APlayerCharacter* Player);
	UFUNCTION(BlueprintCallable, Category = "Ghost")
	void OnAvengeEnemySpawned(AEnemyBase* Enemy);
	void OnAvengeEnemyDied(AEnemyBase* Enemy);
	void DismissAvenge(APlayerCharacter* Player);
	void ResetAvenge();
	void SpawnZombie();
	UFUNCTION(BlueprintCallable, Category = "Ghost")
	void OnZombieKilled();
	UFUNCTION(BlueprintCallable, Category = "Ghost")
	void SetNewZombieRef(AEnemyBase* Zombie);
	// Bound to the zombie's health: its death is the zombie killed.
	UFUNCTION()
	void OnZombieDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	void SpawnReward(APlayerCharacter* Player);
	void Disappear();
	UFUNCTION(NetMulticast, Reliable)
	void MulticastAdjustClarity(APlayerCharacter* InteractionInstigator, float Amount);
	void MulticastAdjustClarity_Implementation(APlayerCharacter* InteractionInstigator, float Amount);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSpawnLoot(APlayerCharacter* InteractionInstigator);
	void MulticastSpawnLoot_Implementation(APlayerCharacter* InteractionInstigator);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSpawnTrap(APlayerCharacter* InteractionInstigator, int32 InTrapRandomIndex);
	void MulticastSpawnTrap_Implementation(APlayerCharacter* InteractionInstigator, int32 InTrapRandomIndex);

	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnRoomActivated(int32 InRoomIndex, ERoomActivationEventType ActivationEventType);
	void OnLoadedAsset(TSoftClassPtr<ASocialGhostTrap> Asset);
	UFUNCTION()
	void OnRep_ReplayPosition();

	// ---- Components.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UPoseableMeshComponent* MeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	USkeletalMeshComponent* DeathMeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UPoseableMeshComponent* CorpseMeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	USocialGhostPlaybackComponent* PlaybackComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	URoomLockdownControlComponent* LockdownComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	USphereComponent* InteractCollision = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UDiscoverableComponent* DiscoverableComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UHUDLabel* HUDLabel = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UHUDDetailsComponent* HUDDetails = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UAkAmbientSoundComponent* AmbientSoundComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	ULootComponent* LootComponent = nullptr;

	// ---- Edit-time settings.
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	UMaterialInterface* GhostMaterial = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	UMaterialInterface* GhostPropMaterial = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	UObject* AvengeSpawnQuery = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextAvenge;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextDismiss;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextLoot;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextAnalyze;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextAvengeInProgress;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextDescription;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextAnalyzeDescription;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FText TextAnalyzeTitle;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FString OverrideUsername;
	// Must keep its Generic entry: every other cause falls back to it.
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TMap<ESocialGhostCauseOfDeath, FText> TextCauseOfDeath;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSoftClassPtr<ASocialGhostRoomSpawner> AvengeEnemyRoomSpawner;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSubclassOf<UActorAdornmentWidget> AvengeEnemyAdornment;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	UCurveFloat* ClarityLootDropProbabilityCurve = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TArray<TSoftClassPtr<ASocialGhostTrap>> PotentialTraps;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FName CenterBoneName = TEXT("pelvis");
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FName LootDropBoneName = TEXT("spine_03");
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FName DisappearEffectName = TEXT("Social.Ghost.Disappear.Spawner");
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FName DisappearEffectMeshResources = TEXT("GhostSkeletalMesh");
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSubclassOf<UNotificationWidget> PresenceNotification;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSubclassOf<UNotificationWidget> AvengeCompleteNotification;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSubclassOf<UNotificationWidget> AvengeSpawnNotification;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSoftClassPtr<AEnemyBase> ZombieActor;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	int32 ClarityAvengeQuantity = 1;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	int32 ClarityLootQuantity = -1;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FVector ScanOffset = FVector::ZeroVector;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FVector ZombieScanOffset = FVector::ZeroVector;

	// ---- Runtime state.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Ghost")
	FString Username;
	// The dead player's account, whom replies go to.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Ghost")
	FString AccountId;
	// The corpse's service id: the key of its seen mark.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	FString CorpseId;
	// The room that holds the ghost, -1 for none.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	int32 RoomIndex = -1;
	// The local player had never seen a ghost: this one brings no zombie.
	UPROPERTY(BlueprintReadOnly, Category = "Ghost")
	bool bFirstGhost = false;
	UPROPERTY(Transient)
	UCorvainSocialManager* SocialManager = nullptr;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Ghost")
	int32 GhostNumber = 0;
	UPROPERTY()
	TArray<uint8> ReplayData;
	UPROPERTY(Replicated)
	uint32 ReplayDataLength = 0;
	uint32 ReplayDataRecieved = 0;
	bool bChunkRequestPending = false;
	UPROPERTY(Replicated)
	ESocialGhostMode ReplicatedMode = ESocialGhostMode::Unset;
	ESocialGhostMode Mode = ESocialGhostMode::Unset;
	UPROPERTY(Replicated)
	FTransform ReplayRootTransform;
	UPROPERTY(ReplicatedUsing = OnRep_ReplayPosition)
	float ReplayPosition = 0.f;
	UPROPERTY(ReplicatedUsing = OnRep_ReplayPosition)
	float ReplayPlayRate = 0.f;
	float ClientTimeSincePositionUpdate = 0.f;
	float TargetPlayRate = 0.f;
	float CurrentPlayRate = 0.f;
	float MaxPlayRateReached = 0.f;
	float StoppedTime = 0.f;
	UPROPERTY()
	bool bPreviewPlayback = false;
	UPROPERTY(Transient)
	APlayerCharacter* AvengeInstigator = nullptr;
	// Sent as the zombie roll combined with the first-ghost rule, so every machine agrees.
	UPROPERTY(Replicated)
	bool bHasZombie = false;
	UPROPERTY(Transient)
	AEnemyBase* ZombieCorpse = nullptr;
	TSharedPtr<FStreamableHandle> ZombieLoadHandle;
	bool bZombieLoadPending = false;
	// Drawn on the host and sent once, so every machine preloads the same trap; -1 for none.
	UPROPERTY(Replicated)
	int32 TrapRandomIndex = -1;
	bool bPresenceNotified = false;
	bool bLabelShowsDescription = false;
	bool bLabelHasName = false;
	bool bPlacementValidated = false;
	UPROPERTY(Transient)
	USocialGhostLabelExtendedData* LabelExtendedData = nullptr;
	UPROPERTY(Transient)
	UMaterialInstanceDynamic* GhostDynamicMaterial = nullptr;
	// The material every attached mesh of the figure shows.
	UPROPERTY(Transient)
	UMaterialInstanceDynamic* GhostPropDynamicMaterial = nullptr;
	UPROPERTY(Transient)
	TArray<UPrimitiveComponent*> SwappedMaterialComponents;
	UPROPERTY(Transient)
	TArray<UMaterialInterface*> PreSwapMaterials;
	UPROPERTY(Transient)
	TArray<UClass*> LazyLoadedClasses;

	UPROPERTY(BlueprintAssignable, Category = "Ghost")
	FSocialGhostNotifiedSignature OnPlayerNotified;
	UPROPERTY(BlueprintAssignable, Category = "Ghost")
	FSocialGhostModeChangedSignature OnModeChanged;
	UPROPERTY(BlueprintAssignable, Category = "Ghost")
	FSocialGhostLootSpawnedSignature OnLootSpawned;

	// The chance that looting gives loot rather than a trap, from the local clarity rounded to the
	// nearest whole number; 0.5 without a curve (with bWarn, said on screen).
	float GetLootProbability(bool bWarn) const;
	// The host's trap roll for looting, with the tweakables that force it either way.
	bool ShouldSpawnTrap() const;
	// The reply to this ghost's owner, with the replay's corpse id.
	FSocialCorpseReplyData MakeReply(ECorpseReplyType Type) const;
	// The pickup of the replay's main weapon, null when it has none that drops.
	static TSubclassOf<AActor> FindWeaponDrop(const FSocialGhostReplay& Replay);

private:
	void TickChunkTransfer();
	void FollowFigure();
	void TickServer(float DeltaSeconds);
	// False when the chase ended the tick.
	bool TickChase(float DeltaSeconds);
	void TickClient(float DeltaSeconds);
	void TickPresence();
	void TickScanLook();
	void ApplyModeEntry(ESocialGhostMode NewMode);
	void ShowFigure();
	void TakeOverZombieBody();
	void RequestZombieLoad();
	void SetLocalInteractionsEnabled(bool bEnabled);
	void FillInteractDescription(FInteractionArgs& Args);
	// The controller's player state has the clarity looting from the avenge choice costs.
	bool CanAffordLoot(const AController* Controller) const;
	void SpawnTrapActor(APlayerCharacter* Player, int32 Index);
	// The analytics position of Player (of the ghost without one) and of the room.
	void GetPositionAttributes(const APlayerCharacter* Player, int32 Room, FString& OutWorld, FString& OutLevel, FString& OutLevelPosition) const;
	void WarnOfRefusedChunk(uint32 Offset, uint32 Length, const TCHAR* Why);
	void LogMode(ESocialGhostMode OldMode, ESocialGhostMode NewMode) const;

	// Pieces received, for the transfer's log line.
	int32 ChunksRecieved = 0;
	bool bLoggedOversizedReplay = false;
	bool bReplayDecodeTried = false;
	// Real time the chase started, for its log line.
	double ChaseStartTime = 0.0;
	// What the host answered each client lately: an honest client asks once a round trip, for
	// the whole replay once.
	struct FChunkWindow
	{
		double LastFrame = -1.0;
		double WindowStart = -1.0;
		uint32 BytesInWindow = 0;
	};
	TMap<TWeakObjectPtr<const AServerRelay>, FChunkWindow> ChunkWindows;
	FLogRateLimiter RefusedChunkWarning;
	FLogRateLimiter OversizedReplayWarning;
};
