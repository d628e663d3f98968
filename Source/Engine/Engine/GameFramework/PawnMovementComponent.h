#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "PawnMovementComponent.generated.h"

// Movement of a pawn; input handling comes with movement.
UCLASS(ClassGroup = (Engine))
class ENGINE_API UPawnMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UPawnMovementComponent();
	explicit UPawnMovementComponent(const FObjectInitializer& ObjectInitializer);
};
