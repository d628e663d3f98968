#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "MovementComponent.generated.h"

// Moves its updated component; the owner's root component by default.
UCLASS(ClassGroup = (Engine))
class ENGINE_API UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent();
	explicit UMovementComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(BlueprintReadOnly, Transient, Category = "MovementComponent")
	USceneComponent* UpdatedComponent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Velocity")
	FVector Velocity = FVector::ZeroVector;

	virtual void InitializeComponent() override;
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) { UpdatedComponent = NewUpdatedComponent; }
	virtual float GetMaxSpeed() const { return 0.f; }
};
