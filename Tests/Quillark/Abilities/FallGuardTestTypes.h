#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "FallGuardTestTypes.generated.h"

class UBoxComponent;
class UPreventFallingOffWorld;
class USphereComponent;

// A static slab, 2,000 cm square and 20 cm thick, centred on the actor.
UCLASS()
class AFallGuardTestFloor : public AActor
{
	GENERATED_BODY()

public:
	AFallGuardTestFloor();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A 10 cm sphere that simulates physics, with the fall guard.
UCLASS()
class AFallGuardTestProp : public AActor
{
	GENERATED_BODY()

public:
	AFallGuardTestProp();

	UPROPERTY()
	USphereComponent* Sphere = nullptr;

	UPROPERTY()
	UPreventFallingOffWorld* Guard = nullptr;
};
