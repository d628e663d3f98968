#pragma once

#include "CoreMinimal.h"
#include "ZRNMovementComponent.h"
#include "FlyOutComponent.generated.h"

// The short flight of a pickup that pops out of whatever dropped it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFlyOutComponent : public UZRNMovementComponent
{
	GENERATED_BODY()

public:
	UFlyOutComponent();

	virtual void Activate(bool bReset = false) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	float FlyOutMaxDistance = 200.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	FVector FlyOutImpulse = FVector::ZeroVector;
	// The flight is skipped to its end: the pickup lands at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FlyOut")
	bool bFastForwardFlyOut = false;
};
