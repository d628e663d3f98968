#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Game/Spawning/MaterializerInterface.h"
#include "Templates/SubclassOf.h"
#include "ZRNActor.h"
#include "EnemyMaterializerBase.generated.h"

class AEffectContainer;
class UDespawnableActorComponent;
class UKZWParticleComponent;
class UMaterialInterface;
class UPointLightComponent;
class URoomLockdownControlComponent;
class URoomTrackerComponent;
class USceneComponent;
class USkeletalMeshComponent;
class UStaticMeshComponent;
class APlayerState;

DECLARE_DYNAMIC_DELEGATE_OneParam(FOnMaterializeCompleteSignature, AActor*, SpawnedActor);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnActorMaterializedCompleteSignature, AActor*, SpawnedActor);

/**
 * A portal in a room that brings one enemy in later: after a random delay (once a player is in
 * its room), or once the room's enemy count has dropped to a threshold. Until then it previews the
 * enemy inside it; when it fires it spawns the enemy (through the room overseer when it stands in
 * a room), decides whether it is elite, hands it a copy of its lockdown settings, may force it to
 * aggro, and destroys itself half a second later, also when the spawn failed. Only the authority
 * spawns; clients see the portal and run its countdown.
 */
UCLASS(Blueprintable)
class QUILLARK_API AEnemyMaterializerBase : public AZRNActor, public IMaterializerInterface
{
	GENERATED_BODY()

public:
	AEnemyMaterializerBase();

	virtual void PostActorCreated() override;
	virtual void PostLoad() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	// Server only: nothing without a spawn class or authority.
	UFUNCTION(BlueprintCallable, Category = "Materializer")
	void MaterializeActor(FOnMaterializeCompleteSignature OnMaterializeComplete);
	UFUNCTION(BlueprintCallable, Category = "Materializer")
	void TimedMaterialize();
	// Fires once the room's share of enemies still alive or waiting (portals not counted) is at
	// most MaterializeRoomClearedPercentage; content binds it by name.
	UFUNCTION(BlueprintCallable, Category = "Materializer")
	void RoomPercentageMaterialize();
	UFUNCTION()
	void OnEnemyCountChanged(int32 RoomIndex, int32 NewEnemyCount);
	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Materializer")
	void ShowDebugStatus();

	// Every tick of a counting Timer portal, and of a RoomClearedPercentage one (9999, 0).
	UFUNCTION(BlueprintNativeEvent, Category = "Materializer")
	void UpdateVisuals(float DeltaTime, float TimeForActorToMaterialize, float TimeLeftUntilActorMaterialize);
	virtual void UpdateVisuals_Implementation(float DeltaTime, float TimeForActorToMaterialize, float TimeLeftUntilActorMaterialize) {}
	UFUNCTION(BlueprintImplementableEvent, Category = "Materializer")
	void OnActorMaterialized(AActor* MaterializedActor);

	virtual void SetupMaterializerSpawnInfo_Implementation(const FCategoryMaterializerSpawnInfo& SpawnInfo) override;

	bool HasMaterialized() const { return bHasMaterialized; }
	float GetMaterializeDelay() const { return MaterializeDelay; }
	float GetTimeLeftUntilMaterialize() const { return TimeLeftUntilMaterialize; }
	int32 GetEnemiesLeftToMaterialize() const { return EnemiesLeftToMaterialize; }
	USkeletalMeshComponent* GetPreviewMesh() const { return SkeletalMesh_cpp; }
	UStaticMeshComponent* GetPortalMesh() const { return PortalMesh_cpp; }
	URoomLockdownControlComponent* GetRoomLockdownComponent() const { return RoomLockDownComponent_cpp; }
	URoomTrackerComponent* GetRoomTrackerComponent() const { return RoomTrackerComponent_cpp; }
	UDespawnableActorComponent* GetDespawnComponent() const { return DespawnComponent; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	EMaterializeTriggerMethod MaterializeMethod = EMaterializeTriggerMethod::Timer;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	TSubclassOf<AActor> SpawnActorClass;
	// The spawned enemy is always elite.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	bool bIsEliteEnemy = false;
	UPROPERTY(EditAnywhere, Category = "Materializer")
	TSubclassOf<AEffectContainer> IdleEffectContainer_cpp;
	UPROPERTY(EditAnywhere, Category = "Materializer")
	TSubclassOf<AEffectContainer> MaterializeEffectContainer_cpp;
	// Bounds of the Timer mode's random delay, in seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	float MaterializeMinTime = 15.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	float MaterializeMaxTime = 30.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	float MaterializeRoomClearedPercentage = 50.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	int32 EnemiesLeftToMaterialize = 0;
	// The Timer mode waits until a player is in the portal's room.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	bool bOnlySpawnIfPlayerIsInRoom = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	bool bForceAggroOnEnemyWhenSpawned = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	UMaterialInterface* MaterializerMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Materializer")
	UMaterialInterface* MaterializerEliteMaterial = nullptr;

	// Never set or read natively: a materialization's callback is MaterializeActor's argument.
	UPROPERTY()
	FOnMaterializeCompleteSignature OnMaterializeComplete;
	UPROPERTY(BlueprintAssignable, Category = "Materializer")
	FOnActorMaterializedCompleteSignature OnActorMaterializedComplete;

protected:
	// The routine behind every entry point, once they checked class and authority.
	void SpawnMaterializedActor(const FOnMaterializeCompleteSignature& OnComplete);
	AActor* SpawnDirectly(const FVector& RootLocation, const FRotator& Rotation, bool bElite, bool bAutoLockdown, bool bLockdownWhenPlayerSeen);
	AActor* SpawnThroughRoomOverseer(int32 RoomIndex, const FVector& Location, const FRotator& Rotation, bool bElite, bool bAutoLockdown,
		bool bLockdownWhenPlayerSeen);
	void FinishMaterialization(AActor* SpawnedActor, const FOnMaterializeCompleteSignature& OnComplete);
	void StartMaterializeTimer();
	void SubscribeToRoomEnemyCount();
	void UpdatePreviewMesh();
	bool CanMaterialize() const;
	int32 GetRoomIndex() const;

	// The room the portal stands in; its room counts it while it waits.
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	URoomTrackerComponent* RoomTrackerComponent_cpp = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	USceneComponent* CenterLocationComponent_cpp = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	URoomLockdownControlComponent* RoomLockDownComponent_cpp = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	USceneComponent* RootSceneComponent_cpp = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	USkeletalMeshComponent* SkeletalMesh_cpp = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	UKZWParticleComponent* KZWParticleComponent_cpp = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	UPointLightComponent* MaterializerLight_cpp = nullptr;
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	UStaticMeshComponent* PortalMesh_cpp = nullptr;
	// Keeps the portal with its room until it has fired.
	UPROPERTY(VisibleAnywhere, Category = "Materializer")
	UDespawnableActorComponent* DespawnComponent = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Materializer")
	float TimeLeftUntilMaterialize = 0.f;
	FTimerHandle MaterializeTimerHandle;
	// 0 until the countdown starts.
	UPROPERTY(Transient)
	float MaterializeDelay = 0.f;
	UPROPERTY(Transient)
	bool bHasMaterialized = false;
	UPROPERTY(Transient)
	float DestroyDelay = 0.f;
};
