#pragma once

#include "CoreMinimal.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "CorvainFlyingMovementComponent.generated.h"

// The movement every enemy has: the game's character movement, able to fly.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UCorvainFlyingMovementComponent : public UCorvainMovementComponent
{
	GENERATED_BODY()

public:
	// Steers the character towards Location for this frame at its top speed; asked to stop there,
	// it slows so that its braking brings it to rest at the point.
	UFUNCTION(BlueprintCallable, Category = "Movement")
	void RequestMoveTowardsLocation(const FVector& Location, bool bTryToStopAtLocation);
};
