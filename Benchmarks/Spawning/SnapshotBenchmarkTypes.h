#pragma once

#include "CoreMinimal.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "GameFramework/Actor.h"
#include "SnapshotBenchmarkTypes.generated.h"

class UDespawnableActorComponent;

// A room's persistable actor for the snapshot benchmarks: a movable root, a despawnable component
// and eight whole numbers of state, 40 bytes (a tag byte and four bytes each).
UCLASS()
class ASnapshotBenchActor : public AActor
{
	GENERATED_BODY()

public:
	ASnapshotBenchActor();
	virtual void PostInitializeComponents() override;

	UFUNCTION()
	void HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer);

	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;

	int32 Values[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
};
