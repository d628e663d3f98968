#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/BehaviorFlyOnFlightPath.h"
#include "BehaviorFlyAudioTest.generated.h"

/**
 * A scripted route for listening to a flyer's sound from every side: a level circle round Centre,
 * then arcs over the top, behind and to the sides, and round again, seamlessly.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyAudioTest : public UBehaviorFlyOnFlightPath
{
	GENERATED_BODY()

public:
	// A 140-degree arc's share of the circle, and a quarter circle's.
	static constexpr float ArcShare = 0.3888889f;
	static constexpr float QuarterShare = 0.25f;
	static constexpr float TiltDegrees = 20.f;

	virtual void Enter() override {}
	virtual FVector GetNextLocation(const FVector& CurrentLocation, float MoveDistance) override;
	UFUNCTION(BlueprintCallable, Category = "Behavior")
	virtual FVector GetTargetLocationForLinkup() override { return FVector::ZeroVector; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FVector Centre = FVector::ZeroVector;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FVector Forward = FVector::ZeroVector;
	// Distance flown along the route since its start.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float Progress = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float Radius = 0.f;

private:
	FVector GetOffsetAt(float Distance) const;
};
