#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UI/PingActorAdornmentWidget.h"
#include "PingTestTypes.generated.h"

class UBoxComponent;
class UPingableComponent;
class UStaticMinimapIconSettings;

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

// A ping adornment with a map-icon look of its own: a green sprite over NextIconSettings, the
// settings asset a test hands the next adornments made.
UCLASS()
class UPingTestLookAdornment : public UPingActorAdornmentWidget
{
	GENERATED_BODY()

public:
	UPingTestLookAdornment();

	static UStaticMinimapIconSettings* NextIconSettings;
};
