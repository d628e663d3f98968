#pragma once

#include "Components/BoxComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"
#include "RoomSideTestTypes.generated.h"

class UDamageType;

// A box that blocks everything: floors, walls and platforms of the room-side tests.
UCLASS()
class ARoomSideTestBlock : public AActor
{
	GENERATED_BODY()

public:
	ARoomSideTestBlock()
	{
		Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
		Box->SetCollisionProfileName(TEXT("BlockAll"), false);
		RootComponent = Box;
	}

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// Counts a player's falls out of the world.
UCLASS()
class URoomSideFallRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnFell(const UDamageType* DamageType) { ++Falls; }

	int32 Falls = 0;
};

class URoomLockdownControlComponent;

// Counts a lockdown component's lock and unlock broadcasts.
UCLASS()
class URoomSideLockRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnLock(URoomLockdownControlComponent* Component) { ++Locks; }
	UFUNCTION()
	void OnUnlock(URoomLockdownControlComponent* Component) { ++Unlocks; }

	int32 Locks = 0;
	int32 Unlocks = 0;
};
