#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "FlightPathComponent.generated.h"

/**
 * A closed route for a flyer, driven from content: where to join it, and where to be next after
 * flying a distance along it. The base route is the owner's spot.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFlightPathComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The point where a flyer joins the route.
	virtual FVector GetTargetLocationForLinkup();
	virtual FVector GetNextLocation(const FVector& CurrentLocation, float MoveDistance);

	UFUNCTION(BlueprintCallable, Category = "Flight Path")
	FVector GetTargetLocationForLinkupBP() { return GetTargetLocationForLinkup(); }
	UFUNCTION(BlueprintCallable, Category = "Flight Path")
	FVector GetNextLocationBP(const FVector& CurrentLocation, float MoveDistance) { return GetNextLocation(CurrentLocation, MoveDistance); }

	// For whatever drives the route; the component does not read them.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Flight Path")
	float Speed = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Flight Path")
	bool bTurnToFaceVelocity = false;
};
