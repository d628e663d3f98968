#pragma once

#include "CoreMinimal.h"
#include "GameFramework/NavMovementComponent.h"
#include "PawnMovementComponent.generated.h"

class APawn;

// Movement of a pawn: movement input goes through the pawn, which keeps it until the movement
// consumes it once a tick (ConsumeInputVector).
UCLASS(Abstract)
class ENGINE_API UPawnMovementComponent : public UNavMovementComponent
{
	GENERATED_BODY()

public:
	UPawnMovementComponent();
	explicit UPawnMovementComponent(const FObjectInitializer& ObjectInitializer);

	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

	// Adds to the pawn's pending input; ignored while the controller ignores move input unless forced.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual void AddInputVector(FVector WorldVector, bool bForce = false);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	FVector GetPendingInputVector() const;
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	FVector GetLastInputVector() const;
	// The pending input, which becomes the last input; the pending input is zero afterwards.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual FVector ConsumeInputVector();
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual bool IsMoveInputIgnored() const;
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	APawn* GetPawnOwner() const { return PawnOwner; }

	virtual void RequestPathMove(const FVector& MoveInput) override;

protected:
	UPROPERTY(Transient)
	APawn* PawnOwner = nullptr;
};
