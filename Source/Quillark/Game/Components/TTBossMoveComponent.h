#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "TTBossMoveComponent.generated.h"

class UCurveVector;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnTTBossMovementFinished);

/**
 * Moves its owner (a boss) along a path of waypoints it builds itself: a straight line, bent
 * vertically by a curve, or an orbit round a pivot. Along the path it runs a speed profile on the
 * length still to go, never past the end, turns towards the waypoint ahead every step, and blends
 * from the speed it had into the profile over its first three seconds. Boss scripts start moves,
 * ask how far along they are and abort them; the end is announced once, then the tick stops.
 */
UCLASS(Config = Engine, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UTTBossMoveComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	static constexpr float LinearStep = 500.f;
	static constexpr float OrbitStepDegrees = 10.f;
	static constexpr float ArrivalDistance = 10.f;

	// One point of the path, with the path's length from its first point up to this one.
	struct FWaypoint
	{
		FVector Location = FVector::ZeroVector;
		float PathLength = 0.f;
	};

	UTTBossMoveComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable, Category = "Boss|Movement")
	bool RequestLinearMovement(FVector InTarget, UCurveVector* InCurve, float InHeight, float InMaxSpeed, float InAcceleration, float InDeceleration);
	// Yaw and pitch in degrees round InPivot, the radius blending to InFinalRadius on the way.
	UFUNCTION(BlueprintCallable, Category = "Boss|Movement")
	bool RequestOrbitMovement(FVector InPivot, float InYawMovement, float InPitchMovement, float InFinalRadius, UCurveVector* InCurve, float InHeight,
		float InMaxSpeed, float InAcceleration, float InDeceleration);
	// The next tick announces the end and stops.
	UFUNCTION(BlueprintCallable, Category = "Boss|Movement")
	void AbortMovement() { bIdle = true; }
	UFUNCTION(BlueprintCallable, Category = "Boss|Movement")
	void Reset();
	// Moves the boss now, or, during a move, the whole path.
	UFUNCTION(BlueprintCallable, Category = "Boss|Movement")
	void AddDirectOffsetToActor(FVector InOffset);
	UFUNCTION(BlueprintPure, Category = "Boss|Movement")
	bool IsMoving() const { return !bIdle; }
	UFUNCTION(BlueprintPure, Category = "Boss|Movement")
	float GetTotalDistance() const { return PathPoints.Num() > 0 ? PathPoints.Last().PathLength : 0.f; }
	UFUNCTION(BlueprintPure, Category = "Boss|Movement")
	float GetDistanceTraveled() const { return GetTotalDistance() * MovementRatio; }
	UFUNCTION(BlueprintPure, Category = "Boss|Movement")
	float GetDistanceFromTarget() const { return GetTotalDistance() * (1.f - MovementRatio); }
	UFUNCTION(BlueprintPure, Category = "Boss|Movement")
	float GetMovementRatio() const { return MovementRatio; }
	// Whether InValue (a distance, or a share of the path) reaches the way left to the target, or
	// lies within the way made from the source.
	UFUNCTION(BlueprintPure, Category = "Boss|Movement")
	bool QueryDistance(bool InDistanceOrPercentage, bool InTargetOrSource, float InValue) const;
	UFUNCTION(BlueprintPure, Category = "Boss|Movement")
	bool QueryHasFinished(bool InDistanceOrPercentage, bool InTargetOrSource, float InValue) const
	{
		return QueryDistance(InDistanceOrPercentage, InTargetOrSource, InValue);
	}

	const TArray<FWaypoint>& GetPathPoints() const { return PathPoints; }

	UPROPERTY(BlueprintAssignable, Transient, Category = "Boss|Movement")
	FOnTTBossMovementFinished OnMovementFinished;

private:
	void BeginPath();
	void AddPoint(const FVector& Location, const UCurveVector* Curve, float Height, float Fraction);
	bool RequestMovement(float InMaxSpeed, float InAcceleration, float InDeceleration);
	FVector CalculateDesiredLocation(float DeltaTime);
	void UpdatePathIndex();
	FVector GetOwnerLocation() const;

	TArray<FWaypoint> PathPoints;
	int32 NextPointIndex = 0;
	FVector MeasuredVelocity = FVector::ZeroVector;
	FVector LastOwnerLocation = FVector::ZeroVector;
	FVector Heading = FVector::ZeroVector;
	FVector PathVelocity = FVector::ZeroVector;
	FVector PathPosition = FVector::ZeroVector;
	float MoveStartTime = 0.f;
	float MoveMaxSpeed = 0.f;
	float MoveAcceleration = 0.f;
	float MoveDeceleration = 0.f;
	bool bIdle = true;
	float MovementRatio = 0.f;
};
