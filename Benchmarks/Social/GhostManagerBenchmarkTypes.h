#pragma once

#include "CoreMinimal.h"
#include "Components/BoxComponent.h"
#include "Game/Social/SocialGhostManager.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"
#include "GhostManagerBenchmarkTypes.generated.h"

class ULevel;
class UWorld;

// The social manager's owner in a benchmark: it only tells the world.
UCLASS()
class UBenchmarkWorldOwner : public UObject
{
	GENERATED_BODY()

public:
	virtual UWorld* GetWorld() const override { return World; }

	UWorld* World = nullptr;
};

// The ghost manager with its trim loop open and the rooms' levels named by the benchmark.
UCLASS()
class UBenchmarkGhostManager : public USocialGhostManager
{
	GENERATED_BODY()

public:
	using USocialGhostManager::TrimReplay;

	TMap<int32, ULevel*> RoomLevels;

protected:
	virtual ULevel* GetRoomLevel(int32 RoomIndex) const override
	{
		ULevel* const* Level = RoomLevels.Find(RoomIndex);
		return Level != nullptr ? *Level : nullptr;
	}
};

// Solid ground.
UCLASS()
class ABenchmarkFloor : public AActor
{
	GENERATED_BODY()

public:
	ABenchmarkFloor()
	{
		Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
		Box->SetCollisionProfileName(TEXT("BlockAll"), false);
		RootComponent = Box;
	}

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};
