#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PingTestTypes.generated.h"

class UBoxComponent;
class UPingableComponent;

// A replicated block the ping trace hits, pingable with the ping marker adornment.
UCLASS()
class APingTestTarget : public AActor
{
	GENERATED_BODY()

public:
	APingTestTarget();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
	UPROPERTY()
	UPingableComponent* Pingable = nullptr;
};

// The marker a location ping spawns: pingable, nothing to hit.
UCLASS()
class APingTestMarker : public AActor
{
	GENERATED_BODY()

public:
	APingTestMarker();

	UPROPERTY()
	UPingableComponent* Pingable = nullptr;
};
