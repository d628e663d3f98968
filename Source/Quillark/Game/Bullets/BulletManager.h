#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletAttachedActorData.h"
#include "Game/Bullets/BulletAudioTypes.h"
#include "Game/Bullets/BulletFreeRing.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletQuota.h"
#include "Game/Bullets/BulletStream.h"
#include "Game/Bullets/SpawnerBulletInstance.h"
#include "GameFramework/Actor.h"
#include "BulletManager.generated.h"

class AAudioManager;
class FKZWParticleEventStream;
class FReferenceCollector;
class UAkComponent;
class UBulletStaticMesh;
class UFluidImpulseRecorder;
class UInstancedStaticMeshComponent;
class UPhysicalMaterial;
class UPointLightComponent;
class UVegetationDisplacementManagerComponent;

/*
 * The world's bullets. A fixed pool of 2048 records is built at begin of play; free records wait
 * in a lock-free ring, live ones in ActiveBullets in spawn order. Each frame the tick advances
 * every live bullet within per-sub-step budgets of sweeps, audio culls, travel-sound and light
 * updates (a bullet refused a sweep sweeps its longer path later, so budgets delay collisions but
 * never skip geometry), returns dead records to the pool and writes the bullet meshes as
 * instances. Bullets deal damage only through the damage utility. Found per world through the
 * reachable-actor registry; game thread only, except the free ring's indices.
 */
UCLASS()
class QUILLARK_API ABulletManager : public AActor
{
	GENERATED_BODY()

	friend struct FBulletInstance;

public:
	using FBulletRef = TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>;

	static constexpr int32 PoolSize = 2048;
	static constexpr int32 MaxStreams = 128;
	// A bullet spawned this frame may need this many tiny steps before a forced kill releases it.
	static constexpr float ReclaimStep = 0.0001f;

	ABulletManager();

	// The world's manager, or null.
	static ABulletManager* Get(const UObject* WorldContextObject);

	// Where the live bullets that a player character fired are now.
	const TArray<FVector>& GetPlayerBulletPositions() const { return PlayerBulletPositions; }

	// The empty handle when no record could be had (pool full and no lower-priority victim).
	FBulletInstance::FBulletID SpawnBullet(const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation, const FVector& Direction);
	// The same facing Rotation (its rotator, along its forward axis); the rotator is worked out
	// only once a record was had, as a full pool turns most spawns away.
	FBulletInstance::FBulletID SpawnBullet(const FBulletSpawnData& Data, const FVector& Location, const FQuat& Rotation);
	static void SpawnBulletFromData(ABulletManager* Manager, const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation,
		const FVector& Direction, FBulletInstance::FBulletID& OutBullet);

	// Starts a pattern; null when all 128 streams run.
	FBulletStream* SpawnBulletStream(const FBulletStreamRequest& Request, const FVector& Location, const FRotator& Rotation, const FVector& Direction,
		const FBulletPatternModifier& Modifier);

	// Each marks bullets to expire at their next update rather than killing them.
	UFUNCTION(BlueprintCallable, Category = "Bullets")
	void ExpireBullet(FSpawnerBulletInstance BulletInstance, bool bDisableExplode);
	UFUNCTION(BlueprintCallable, Category = "Bullets")
	void ExpireAllBulletsWithDamageMask(int32 DamageTarget, bool bDisableExplode);
	UFUNCTION(BlueprintCallable, Category = "Bullets")
	void ExpireAllBulletsWithInstigator(AActor* InInstigator, bool bDisableExplode);
	UFUNCTION(BlueprintCallable, Category = "Bullets")
	void ExpireAllBulletsWithOwner(AActor* InOwner, bool bDisableExplode);

	// Copies the live bullet's current description; false (Params untouched) otherwise.
	UFUNCTION(BlueprintCallable, Category = "Bullets")
	bool GetBulletParams(FSpawnerBulletInstance BulletInstance, FBulletSpawnData& Params);

	// The light quota of this tick only; negative means none.
	UFUNCTION(BlueprintCallable, Category = "Bullets")
	void OverrideLightsQuotasForThisFrame(int32 Quota);

	void AssignBulletMesh(FBulletInstance& Bullet, const UBulletStaticMesh* MeshType);

	// Parent following: the motion record of an actor bullets follow, made on first need.
	FBulletAttachedActorData* FindOrAddTrackedActor(AActor* Actor);
	void UpdateTrackedActors();

	// The surface's data: the bullet's own, else the player or enemy table of the manager.
	const FBulletDataPerMaterial* GetPerMaterialData(const FBulletInstance& Bullet, const UPhysicalMaterial* PhysMaterial) const;
	void SpawnBulletEffect(const FBulletInstance& Bullet, UClass* EffectClass, const FTransform& Transform, int32 HitIndex, const TArray<FHitResult>& Hits,
		const UPhysicalMaterial* PhysMaterial);

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	// Reading back.
	const TArray<FBulletRef>& GetActiveBullets() const { return ActiveBullets; }
	const TArray<FBulletInstance>& GetBulletPool() const { return BulletPool; }
	int32 GetNumFreeBullets() const { return FreeBullets.Num(); }
	const FBulletQuota& GetRaycastQuota() const { return RaycastQuota; }
	int32 GetLightsQuotaOverride() const { return LightsQuotaOverride; }
	// The sub-step lengths of the last tick, in order.
	const TArray<float>& GetLastSubSteps() const { return LastSubSteps; }
	const TArray<FBulletInstance*>& GetEnemyMeshBullets() const { return EnemyMeshBullets; }
	const TArray<FBulletStream*>& GetActiveStreams() const { return ActiveStreams; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullets")
	TMap<uint8, FBulletDataPerMaterial> PlayerBulletDataPerMaterial;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Bullets")
	TMap<uint8, FBulletDataPerMaterial> EnemyBulletDataPerMaterial;

	UPROPERTY(Transient)
	TMap<AActor*, FBulletAttachedActorData> AttachedActorsData;

	UPROPERTY(Transient)
	TArray<UInstancedStaticMeshComponent*> InstancedStaticMeshComponents;

	UPROPERTY(Transient)
	UVegetationDisplacementManagerComponent* VDM = nullptr;

	UPROPERTY(Transient)
	AAudioManager* AudioManager = nullptr;

	// Bullets within this distance of the player take part in the audio culling.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioSphereRadius = 5000.f;

	// The capsule around the player in which a bullet plays its pass-by tail.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioInnerCapsuleForwardDistance = 300.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioInnerCapsulePositionOffset = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioInnerCapsuleBackwardDistance = 300.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioInnerCapsuleRadius = 250.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	bool bAudioCapsuleUsePlayerForward = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioCapsuleForwardDistance = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioCapsuleBackwardDistance = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioCapsuleRadius = 0.f;

	// Pooled travel-sound components; negative means one per bullet.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	int32 TravelSoundsCacheSize = 64;

	// Seconds a released travel sound waits, so that its stop event can finish.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float TravelSoundsWaitTimeUntilFreed = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
	float AudioOcclusionRefreshInterval = 0.2f;

	// Ascending listener distances of the light buckets; beyond the last no light is stolen.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lights")
	TArray<float> DistanceBucketThresholds = {1000.f, 2500.f, 5000.f};

	// Indexed by EBulletLightPreset.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lights")
	TArray<FBulletLightSettings> LightsPreset;

	// Pooled point lights; negative means one per bullet.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lights")
	int32 LightsCacheSize = 32;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lights")
	float LightCapsuleHalfLength = 2000.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lights")
	float LightCapsuleRadius = 1500.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lights")
	FVector LightCapsuleOffset = FVector::ZeroVector;

	UPROPERTY(Transient)
	TArray<UPointLightComponent*> BulletsLights;

	UPROPERTY(Transient)
	TArray<UPointLightComponent*> FreeBulletsLight;

	UPROPERTY(Transient)
	TArray<UAkComponent*> BulletsTravelSound;

	UPROPERTY(Transient)
	TArray<UAkComponent*> FreeBulletsTravelSound;

	// Lends a light to a bullet near the player, taking one from farther bullets when none is free.
	void AttachLight(FBulletInstance& Bullet);
	void ReleaseLight(FBulletInstance& Bullet);
	// Gives a bullet's travel sound back: it waits in the pending queue before it is lent again.
	void ReleaseTravelSound(FBulletInstance& Bullet);
	// A pooled sound component for a bullet, registered; null when none is free.
	UAkComponent* TakeTravelSound();
	void UpdateDistanceBucket(FBulletInstance& Bullet);
	const FBulletAudioListener& GetListener() const { return Listener; }
	const FBulletAudioSettings& GetAudioSettings() const { return AudioSettings; }
	int32 GetLeaderCount(FName Key) const;
	const TArray<TArray<FBulletInstance*>>& GetDistanceBuckets() const { return DistanceBuckets; }

protected:
	UFUNCTION()
	void TrackedEndPlayActor(AActor* EndPlayActor, EEndPlayReason::Type EndPlayReason);

private:
	// A free record, or a victim's, made live; invalid when neither can be had.
	FBulletRef TakeRecord(const FBulletSpawnData& Data);
	FBulletInstance::FBulletID StartBullet(const FBulletRef& Record, const FBulletSpawnData& Data, const FVector& Location, const FRotator& Rotation,
		const FVector& Direction);
	FBulletRef TakeVictim(const FBulletSpawnData& Data);
	void ReclaimVictim(FBulletInstance& Victim);
	void RefreshFrameServices();
	// The world's fluid recorder, looked up once a frame and handed to the bullets with each
	// sub-step: finding a world subsystem walks the world's list of them.
	UFluidImpulseRecorder* GetFrameFluidRecorder();
	void RunSubSteps(float DeltaSeconds);
	void RunSubStep(float DeltaTime, bool bFirst, bool bLast, bool bFixedStep);
	FBulletInstance::FSubStep MakeSubStep(float DeltaTime, bool bLast, bool bFixedStep);
	void UpdateStreams(float DeltaTime);
	void CreatePresentationPools();
	void FreeWaitingTravelSounds();
	void FindListener();
	void RunAudioCulling();
	void CullBullet(FBulletInstance& Bullet, uint32 Frame);
	void ElectLeaders(TArray<FBulletInstance*>& List);
	void RunTravelSoundsAndLights(float DeltaTime);
	void LeaveDistanceBucket(FBulletInstance& Bullet);
	bool StealLight(int32 Level);
	// Returns the dead records, writes the live bullets' mesh instances and finds where the players'
	// live bullets are after this frame's flight, in one walk.
	void ReturnDeadAndWriteMeshes();
	void AddPlayerBulletPosition(const FBulletInstance& Bullet, const AActor* Local, const AActor* Remote);
	void WriteMeshInstance(FBulletInstance& Bullet);
	void WriteMeshInstance(UInstancedStaticMeshComponent& Component, FBulletInstance& Bullet);
	void ParkUnusedMeshInstances();
	void ReturnToPool(int32 ActiveIndex);
	void ForceEnd(FBulletInstance& Bullet);
	void RemoveEnemyMeshBullet(FBulletInstance* Bullet);
	void ExpireWhere(bool bDisableExplode, TFunctionRef<bool(const FBulletInstance&)> Predicate);
	uint32 GetCurrentFrame() const;

	TArray<FBulletInstance> BulletPool;
	TArray<FBulletStream> StreamPool;
	TArray<FBulletStream*> ActiveStreams;
	TArray<FBulletStream*> FreeStreams;
	TArray<FBulletRef> ActiveBullets;
	FBulletFreeRing FreeBullets;
	FBulletQuota RaycastQuota;
	FBulletQuota AudioCullQuota;
	FBulletQuota TravelSoundQuota;
	FBulletQuota LightQuota;
	int32 LightsQuotaOverride = -1;
	TArray<FBulletInstance*> EnemyMeshBullets;
	// Mesh type name to its component's index, and the instances written this frame per component.
	TMap<FName, int32> MeshComponents;
	TArray<int32> MeshInstanceCounts;
	// The frame's mesh components, null where one is no longer usable.
	TArray<UInstancedStaticMeshComponent*> LiveMeshComponents;
	TArray<float> LastSubSteps;
	// Fixed-step time beyond the last frame's sub-step limit, run in the next frames.
	double CarriedStepTime = 0.0;
	// Scratch of the sweeps and explosions, reused so that a frame allocates nothing.
	TArray<FHitResult> SweepHits;
	TArray<FVector> SweepPiercePoints;
	TArray<AActor*> ExplosionDamagedActors;
	FKZWParticleEventStream* ParticleStream = nullptr;
	// Null until the frame's first sub-step asks for it (GetFrameFluidRecorder).
	UFluidImpulseRecorder* FrameFluidRecorder = nullptr;
	FBulletAudioListener Listener;
	FBulletAudioSettings AudioSettings;
	// Octant code to list key to the bullets listed there.
	TMap<uint8, TMap<FName, TArray<FBulletInstance*>>> QuadTable;
	// Leaders per list key in the current sub-step.
	TMap<FName, int32> LeaderCounts;
	TArray<FBulletInstance*> LeaderScratch;
	int32 LastGlobalInstances = 0;
	TArray<FPendingFreedTravelSound> PendingFreeBulletsTravelSound;
	TArray<TArray<FBulletInstance*>> DistanceBuckets;

protected:
	TArray<FVector> PlayerBulletPositions;
	// Scratch of ReturnDeadAndWriteMeshes: the other peer's bullets, put after this machine's.
	TArray<FVector> RemotePlayerBulletPositions;
};
