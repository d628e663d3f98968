#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Components/BoxComponent.h"
#include "Game/Characters/SoftCollisionActor.h"
#include "Game/Components/PlayerSoftCollisionComponent.h"
#include "GameFramework/Character.h"
#include "PlayerMovementTestTypes.generated.h"

class UPrimitiveComponent;

// Static blocking geometry: a box of the given half extent.
UCLASS()
class APlayerMovementTestBlock : public AActor
{
	GENERATED_BODY()

public:
	APlayerMovementTestBlock();

	UPROPERTY()
	UBoxComponent* Box = nullptr;
};

// A soft-collision component that records the pushes it receives.
UCLASS()
class URecordingSoftCollisionComponent : public USoftCollisionComponent
{
	GENERATED_BODY()

public:
	virtual void ApplyCollisionForce(const FVector& Force, float DeltaTime) override { Received.Add(Force); }

	TArray<FVector> Received;
};

// The player's soft collision with overlaps a test gives it instead of gathered ones.
UCLASS()
class UScriptedPlayerSoftCollisionComponent : public UPlayerSoftCollisionComponent
{
	GENERATED_BODY()

public:
	TArray<FSoftCollisionInstance> ScriptedInstances;

protected:
	virtual void UpdateSoftCollisionInstances() override { CollisionInstances = ScriptedInstances; }
};

// A plain character that moves without a controller.
UCLASS()
class ASoftCollisionTestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	explicit ASoftCollisionTestCharacter(const FObjectInitializer& ObjectInitializer);
};

// An actor in soft collision whose shape a test chooses.
UCLASS()
class ASoftCollisionTestActor : public AActor, public ISoftCollisionActor
{
	GENERATED_BODY()

public:
	ASoftCollisionTestActor();

	virtual UPrimitiveComponent* GetSoftCollisionPrimitive_Implementation() const override { return Primitive; }

	UPROPERTY()
	UBoxComponent* Box = nullptr;

	UPROPERTY()
	UPrimitiveComponent* Primitive = nullptr;
};
