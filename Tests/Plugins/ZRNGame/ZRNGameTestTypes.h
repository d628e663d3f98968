#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "Components/SceneComponent.h"
#include "UObject/Interface.h"
#include "UObject/Object.h"
#include "ZRNGameTestTypes.generated.h"

class UActorControllerComponent;

// A scene component with the sockets a test gives it.
UCLASS()
class USocketTestComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	virtual bool DoesSocketExist(FName InSocketName) const override { return Sockets.Contains(InSocketName); }

	TArray<FName> Sockets;
};

// Counts an actor controller's state changes, bound by function name.
UCLASS()
class UActorControllerListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnStateChanged(UActorControllerComponent* Controller) { ++Changes; }

	int32 Changes = 0;
};

UINTERFACE(MinimalAPI)
class UComponentMarkerTestInterface : public UInterface
{
	GENERATED_BODY()
};

// A marker some test components carry.
class IComponentMarkerTestInterface
{
	GENERATED_BODY()
};

UCLASS()
class UMarkedTestComponent : public UActorComponent, public IComponentMarkerTestInterface
{
	GENERATED_BODY()
};

// An actor whose construction makes a marked component.
UCLASS()
class AMarkedTestActor : public AActor
{
	GENERATED_BODY()

public:
	AMarkedTestActor() { CreateDefaultSubobject<UMarkedTestComponent>(TEXT("Marked")); }
};
