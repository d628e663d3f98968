#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Social/SocialCorpseReplyData.h"
#include "Game/Social/SocialGhostInventoryState.h"
#include "Game/Social/SocialGhostRoomSpawner.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "SocialGhostReply.generated.h"

class AController;
class AEnemyBase;
class APlayerCharacter;
class UActorAdornmentWidget;
class UCorvainSocialManager;
class UCurveFloat;
class UHUDDetailsComponent;
class UHUDLabel;
class UInteractableComponent;
class UMaterialInterface;
class UMinimapObject;
class UNotificationWidget;
class UPoseableMeshComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class USocialGhostLabelExtendedData;
class USocialGhostPlaybackComponent;
class USphereComponent;
struct FInteractionArgs;
enum class EBiome : uint8;
enum class ECollectibleUserPolicy : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSocialGhostReplyNotifiedSignature);

/*
 * One of the player's own deaths shown with what another player did to it: the body lies posed
 * at the end of the recording in a corpse material, and interacting collects the consequence, a
 * loot drop for an avenged death or an enemy for a looted one. The replay and reply travel by
 * plain replication; nothing in the game places one, the debug command does.
 */
UCLASS(Blueprintable)
class QUILLARK_API ASocialGhostReply : public AActor
{
	GENERATED_BODY()

public:
	// A client takes no replay longer than this from its host.
	static constexpr int32 MaxReplayDataLength = 1024 * 1024;

	ASocialGhostReply();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void PostInitializeComponents() override;

	// The replay's bytes and the room transform it is shown in; the flag is kept and unused.
	void SetReplay(const TArray<uint8>& Bytes, const FTransform& RootTransform, bool bFlag);
	FVector GetGhostLocation() const;
	FText GetCauseOfDeathDescription(ESocialGhostCauseOfDeath Cause) const;
	// Poses the body at the end of ReplayData; bytes that do not decode leave it unposed.
	void TryApplyReplayData();
	void SwapMaterialToDecomposed();

	UFUNCTION()
	void OnInteract(AController* Controller);
	UFUNCTION()
	void HandleGetInteractArgs(AController* Controller);
	void SpawnEnemy(APlayerCharacter* Player);
	UFUNCTION(BlueprintCallable, Category = "Ghost")
	void OnEnemySpawned(AEnemyBase* Enemy);
	void SpawnReward(APlayerCharacter* Player);
	// No enemy's death notice reaches a reply: a caller that wants it completed calls this.
	void OnAvengeEnemyDied(AEnemyBase* Enemy);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSpawnLoot(APlayerCharacter* InteractionInstigator);
	void MulticastSpawnLoot_Implementation(APlayerCharacter* InteractionInstigator);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastAdjustClarity(APlayerCharacter* InteractionInstigator, float Amount);
	void MulticastAdjustClarity_Implementation(APlayerCharacter* InteractionInstigator, float Amount);

	UFUNCTION()
	void OnRep_ReplayData();
	UFUNCTION()
	void OnRep_ReplayPosition();
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	void OnLoadedAsset(TSoftClassPtr<AActor> Asset);

	// ---- Components, as the ghost's.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UPoseableMeshComponent* MeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	USkeletalMeshComponent* DeathMeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UPoseableMeshComponent* CorpseMeshComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	USocialGhostPlaybackComponent* PlaybackComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UInteractableComponent* Interactable = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	USphereComponent* InteractCollision = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UHUDLabel* HUDLabel = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Ghost")
	UHUDDetailsComponent* HUDDetails = nullptr;

	// ---- Edit-time settings.
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	UMaterialInterface* CorpseMaterial = nullptr;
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
	FName CenterBoneName = TEXT("pelvis");
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FName DisappearEffectName = TEXT("Social.Ghost.Disappear.Spawner");
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	FName DisappearEffectMeshResources = TEXT("GhostSkeletalMesh");
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSubclassOf<UNotificationWidget> PresenceNotification;
	UPROPERTY(EditDefaultsOnly, Category = "Ghost")
	TSubclassOf<UNotificationWidget> AvengeSpawnNotification;

	// ---- Runtime state.
	UPROPERTY(Transient)
	UCorvainSocialManager* SocialManager = nullptr;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Ghost")
	int32 GhostNumber = 0;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Ghost")
	FSocialCorpseReplyData ReplyData;
	UPROPERTY(ReplicatedUsing = OnRep_ReplayData)
	TArray<uint8> ReplayData;
	UPROPERTY(Replicated)
	FTransform ReplayRootTransform;
	// The dead player's account.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Ghost")
	FString AccountId;
	// The reply's enemy was beaten: no more presence notices.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Ghost")
	bool Completed = false;
	UPROPERTY(Transient)
	APlayerCharacter* InteractInstigator = nullptr;
	UPROPERTY(Transient)
	USocialGhostLabelExtendedData* LabelExtendedData = nullptr;
	bool bPresenceNotified = false;
	bool bLabelShowsDescription = false;
	bool bLabelHasName = false;
	bool bReplayFlag = false;
	UPROPERTY(Transient)
	TArray<UPrimitiveComponent*> SwappedMaterialComponents;
	UPROPERTY(Transient)
	TArray<UMaterialInterface*> PreSwapMaterials;
	UPROPERTY(Transient)
	TArray<UClass*> LazyLoadedClasses;
	// Never broadcast.
	UPROPERTY(BlueprintAssignable, Category = "Ghost")
	FSocialGhostReplyNotifiedSignature OnPlayerNotified;

private:
	void TickPresence();
	void FillInteractDescription(FInteractionArgs& Args);
	void SpawnCollectible(UClass* Class, ECollectibleUserPolicy UserPolicy);

	float TimeSincePositionUpdate = 0.f;
	FLogRateLimiter OversizedReplayWarning;
};
