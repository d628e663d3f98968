#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRNActorComponent.h"
#include "ProgressionLockComponent.generated.h"

class UCorvainSaveGame;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UMeshComponent;
class UProgressionLockSettings;
class USkeletalMeshComponent;
class UStaticMeshComponent;

// A governed actor whose root simulates physics: its meshes and the lock meshes drawn for them,
// pairwise, so that the copies follow it.
struct FProgressionLockMeshTracker
{
	TWeakObjectPtr<AActor> Actor;
	TArray<TWeakObjectPtr<UMeshComponent>> SourceMeshes;
	TArray<TWeakObjectPtr<UMeshComponent>> LockMeshes;
};

/*
 * Keeps a group of actors shut until a persistent gameplay flag is set: active means open. The
 * group is gathered breadth-first from MainProgressionActor, each governed actor's lockable
 * component asking content for more; each gets a lockable component that follows the lock's
 * state. While locked, the lock draws copies of the governed meshes in LockMaterial (pooled on
 * its own actor, never colliding), following physics-simulating actors 15 times a second.
 *
 * Contract: with a PersistentFlag the lock follows the save game from BeginPlay on and
 * re-evaluates on every flag change; with None it changes only by Activate, Deactivate,
 * SetMainProgressionActor or a lockable's RefreshLock. Without a main actor every lock mesh is
 * hidden. Mesh pools only grow; a refresh reuses them from the start.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UProgressionLockComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UProgressionLockComponent();

	virtual void BeginPlay() override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable, Category = "Progression")
	void SetMainProgressionActor(AActor* Actor);
	// For OnGatherProgressionActors handlers: queues an actor of the group.
	UFUNCTION(BlueprintCallable, Category = "Progression")
	void AddProgressionActor(AActor* Actor);

	void RefreshLockState();
	// Every actor reached from Start once, in order of discovery, Start first.
	void GatherProgressionActors(AActor* Start, TArray<AActor*>& Out);
	void ApplyLockState(AActor* Start, bool bOpen);

	// Lock meshes: a governed actor's copies, or none while open.
	void UpdateLockMeshes(AActor* Actor, bool bOpen);
	void HideUnusedMeshComponents();

	const TArray<UStaticMeshComponent*>& GetStaticLockMeshes() const { return StaticMeshComponents; }
	const TArray<USkeletalMeshComponent*>& GetSkeletalLockMeshes() const { return SkeletalMeshComponents; }
	int32 GetMeshTrackerCount() const { return MeshTrackers.Num(); }
	UMaterialInstanceDynamic* GetLockMaterialInstance() const { return DynamicMaterial; }

	// Opens the lock; None leaves the lock to explicit activation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progression")
	FName PersistentFlag;
	// The first actor of the governed group.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progression")
	AActor* MainProgressionActor = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progression")
	UMaterialInterface* LockMaterial = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progression")
	TSubclassOf<UProgressionLockSettings> LockSettings;

private:
	UFUNCTION()
	void HandleFlagChanged(UCorvainSaveGame* SaveGame, FName Flag);
	UFUNCTION()
	void HandleMainProgressionActorEndPlay(AActor* InActor, EEndPlayReason::Type EndPlayReason);

	void EnsureLockMaterial();
	template <typename TMesh>
	void DrawLockMeshes(const TArray<TMesh*>& Sources, TArray<TMesh*>& Pool, int32 Counter);
	template <typename TMesh>
	TMesh* MakeLockMesh();
	void TrackMovingActor(AActor* Actor, const TArray<UStaticMeshComponent*>& Statics, const TArray<USkeletalMeshComponent*>& Skeletals);
	void ForgetTracker(const AActor* Actor);

	// The gathering's work queue.
	UPROPERTY(Transient)
	TArray<AActor*> AddedProgressionActors;
	UPROPERTY(Transient)
	int32 StaticMeshCounter = 0;
	UPROPERTY(Transient)
	int32 SkeletalMeshCounter = 0;
	UPROPERTY(Transient)
	TArray<UStaticMeshComponent*> StaticMeshComponents;
	UPROPERTY(Transient)
	TArray<USkeletalMeshComponent*> SkeletalMeshComponents;
	UPROPERTY(Transient)
	UMaterialInstanceDynamic* DynamicMaterial = nullptr;

	TArray<FProgressionLockMeshTracker> MeshTrackers;
};
