#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"
#include "MapFileTestActors.generated.h"

UCLASS()
class UMapFileTestComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPROPERTY()
	float Speed = 1.f;
};

// A placed actor with values of its own and of a component; records what its components saw
// when they were initialised.
UCLASS()
class AMapFileTestActor : public AActor
{
	GENERATED_BODY()

public:
	AMapFileTestActor();

	virtual void PostInitializeComponents() override;

	UPROPERTY()
	int32 Count = 0;

	UPROPERTY()
	FString Label;

	UPROPERTY()
	TArray<int32> Steps;

	UPROPERTY()
	UMapFileTestComponent* Settings = nullptr;

	// Another placed actor, or a component of one.
	UPROPERTY()
	AActor* Partner = nullptr;
	UPROPERTY()
	UMapFileTestComponent* PartnerSettings = nullptr;

	int32 CountAtInitialize = -1;
	AActor* PartnerAtInitialize = nullptr;
	float SpeedAtInitialize = -1.f;
};
