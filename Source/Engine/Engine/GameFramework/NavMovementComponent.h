#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "GameFramework/MovementComponent.h"
#include "NavMovementComponent.generated.h"

// Movement that path following can drive: a requested velocity (RequestDirectMove) or an input
// along the path (RequestPathMove).
UCLASS(Abstract)
class ENGINE_API UNavMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UNavMovementComponent();
	explicit UNavMovementComponent(const FObjectInitializer& ObjectInitializer);

	// Path following gives input (true) rather than a velocity to take at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "NavMovement")
	uint8 bUseAccelerationForPaths : 1;

	// The size of the agent this movement moves: "any" unless set.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "NavMovement")
	FNavAgentProperties NavAgentProps;
	const FNavAgentProperties& GetNavAgentPropertiesRef() const { return NavAgentProps; }

	// A velocity for the next movement step; bForceMaxSpeed moves at the maximum speed.
	virtual void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed);
	// Path-following input, as a pawn's movement input.
	virtual void RequestPathMove(const FVector& MoveInput) {}
	virtual bool CanStartPathFollowing() const { return true; }
	virtual bool CanStopPathFollowing() const { return true; }
	// Forgets what path following asked for.
	virtual void StopActiveMovement() {}
	bool UseAccelerationForPathFollowing() const { return bUseAccelerationForPaths; }
	// The bottom of the updated component.
	FVector GetActorFeetLocation() const;
};
