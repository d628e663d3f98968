#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "RotatingMovementComponent.generated.h"

// Turns its updated component at RotationRate (degrees per second, in the component's parent
// space) every tick, without sweeping.
UCLASS(ClassGroup = (Movement), meta = (BlueprintSpawnableComponent))
class ENGINE_API URotatingMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	URotatingMovementComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RotatingComponent")
	FRotator RotationRate = FRotator(0.f, 180.f, 0.f);
};
