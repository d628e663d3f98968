#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "EnemyProximitySpawnerBase.generated.h"

class URoomTrackerComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProximityActorSpawnCompleteSignature, AActor*, SpawnedActor);

// The native side of content's spawners that release enemies when a player comes near: they join
// the enemy manager for their lifetime, announce what they spawned and can force an aggro.
UCLASS(Blueprintable)
class QUILLARK_API AEnemyProximitySpawnerBase : public AActor
{
	GENERATED_BODY()

public:
	AEnemyProximitySpawnerBase();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Nothing unless the spawner and both actors are valid and Aggroer is an enemy whose
	// controller has an enemy perception component.
	UFUNCTION(BlueprintCallable, Category = "Spawner")
	void ForceAggro(AActor* Aggroer, AActor* AggroTarget, float ForceTime);
	UFUNCTION(BlueprintPure, Category = "Spawner")
	int32 GetRoomIndex() const;

	// The room the spawner stands in.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spawner")
	URoomTrackerComponent* RoomTrackerComponent = nullptr;
	// Read by content.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawner")
	bool bForceAggroToSpawn = true;
	UPROPERTY(BlueprintAssignable, Category = "Spawner")
	FOnProximityActorSpawnCompleteSignature OnActorSpawnComplete;

protected:
	UFUNCTION(BlueprintCallable, Category = "Spawner")
	void BroadcastActorSpawned(AActor* SpawnedActor) { OnActorSpawnComplete.Broadcast(SpawnedActor); }
};
