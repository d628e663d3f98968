#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "GameFramework/Actor.h"
#include "RoomObjectDataBenchmarkTypes.generated.h"

class ULevelGenRoomObjectDataComponent;

// A placed room object of the object-data benchmark: a movable root and its data component; it
// counts the data broadcasts it hears.
UCLASS()
class ARoomObjectBenchActor : public AActor
{
	GENERATED_BODY()

public:
	ARoomObjectBenchActor();

	UFUNCTION()
	void HandleDataUpdated(ULevelGenRoomObjectDataComponent* Component) { ++Updates; }

	UPROPERTY()
	ULevelGenRoomObjectDataComponent* Data = nullptr;

	int32 Updates = 0;
};

// One carrier of a player's persistent data: four whole numbers, 16 bytes, as a small
// component's state (health and its maximum, a level and its points) is.
UCLASS()
class UPersistentBenchCarrier : public UActorComponent, public ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	virtual void SerializePersistentData(FArchive& Ar) override;

	int32 Values[4] = { 1, 2, 3, 4 };
};
