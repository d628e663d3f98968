#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Templates/Function.h"
#include "BeamManager.generated.h"

class UAkComponent;
class UBeamInstance;
class UCapsuleComponent;
struct FBeamSpawnParameters;

/*
 * The world's beams: pooled beam objects, updated every frame after the world's other work, and
 * the queries that tell enemies and rooms where the nearest damaging beam is. A beam handed back
 * while the tick runs waits in a pending list and joins the free list only after the tick has
 * taken it out of the live list, so a live beam is never handed out twice; a beam already free
 * is not freed again. Found per world
 * through the reachable-actor registry; game thread only.
 */
UCLASS()
class QUILLARK_API ABeamManager : public AActor
{
	GENERATED_BODY()

public:
	static constexpr int32 MaxLiveBeams = 256;

	ABeamManager();

	// The world's manager, or null.
	static ABeamManager* Get(const UObject* WorldContextObject);

	// Null for an unknown beam type and when 256 beams are live and none is free.
	UBeamInstance* SpawnBeam(AActor* Source, const FBeamSpawnParameters& Params);
	void DestroyBeam(UBeamInstance* Beam);
	// Each live, active beam in list order until Fn answers false.
	void ForEachActiveBeam(TFunctionRef<bool(UBeamInstance*)> Fn);

	bool GetClosestDamagingBeamPointToLocation(FVector& OutPoint, const FVector& Location, uint8 DamageTargetMask) const;
	bool GetClosestDamagingBeamPointToCapsule(FVector& OutBeamPoint, FVector& OutCapsulePoint, float& OutRadius, const UCapsuleComponent* Capsule,
		uint8 DamageTargetMask) const;
	// The largest float when no active beam damages enemies.
	float GetDistanceSqrToClosestActiveEnemyDamagingBeam(const FVector& Location);

	// A sound component for a beam, registered and following nothing.
	UAkComponent* CreateBeamSound();

	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	UPROPERTY(Transient)
	TArray<UBeamInstance*> LiveBeams;

	UPROPERTY(Transient)
	TArray<UBeamInstance*> FreeBeams;

	UPROPERTY(Transient)
	TArray<UBeamInstance*> EnemyDamagingBeams;

private:
	void UpdateLiveBeams(float DeltaSeconds);
	void SettlePendingBeams();

	UPROPERTY(Transient)
	TArray<UBeamInstance*> PendingFreeBeams;

	bool bInTick = false;
};
