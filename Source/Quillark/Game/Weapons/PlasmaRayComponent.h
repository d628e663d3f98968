#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/HitResult.h"
#include "PlasmaRayComponent.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FRayHitSignature, const FHitResult&, HitResult, float, DeltaTime);

/*
 * A flexible ray: a chain of control points that grows from a start point along a start
 * direction, trails behind when its owner moves or turns, bends toward each predecessor and
 * stops at the first obstacle. Content deals the damage of each contact (OnRayHit) and draws
 * the ray from GetSplinePoints. The simulation runs in sub-steps of at most 1/30 s, so it does
 * not depend on the frame rate; a contact cuts the chain every sub-step it stays in the way.
 */
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlasmaRayComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPlasmaRayComponent();

	static constexpr float SubStep = 1.f / 30.f;

	// Adds two points at the start (two more when firing already).
	UFUNCTION(BlueprintCallable, Category = "PlasmaRay")
	void StartFiring();
	UFUNCTION(BlueprintCallable, Category = "PlasmaRay")
	void StopFiring();
	UFUNCTION(BlueprintPure, Category = "PlasmaRay")
	TArray<FVector> GetSplinePoints() const;

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(BlueprintAssignable, Category = "PlasmaRay")
	FRayHitSignature OnRayHit;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlasmaRay")
	float MaxDistance = 1000.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlasmaRay")
	float CollisionRadius = 10.f;

	// The segment length is MaxDistance / ControlPointCount.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlasmaRay")
	int32 ControlPointCount = 10;

	// For content; the simulation does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlasmaRay")
	float Flexibility = 0.5f;

	// Units a second at which points close on their targets and the tip advances.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlasmaRay")
	float MoveSpeed = 50.f;

	// Degrees a second at which a point turns toward its predecessor's direction.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlasmaRay")
	float RotationSpeed = 45.f;

protected:
	// The owner's root location, or the origin without a root.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "PlasmaRay")
	FVector GetStartLocation() const;
	virtual FVector GetStartLocation_Implementation() const;

	// The owner's root forward vector, or X without a root.
	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "PlasmaRay")
	FVector GetStartForward() const;
	virtual FVector GetStartForward_Implementation() const;

	struct FControlPoint
	{
		FVector Location = FVector::ZeroVector;
		FVector Direction = FVector::ForwardVector;
	};

	// The chain, from the start outwards.
	TArray<FControlPoint> ControlPoints;

private:

	void AddControlPoint();
	void UpdatePoints(float Step);
	// Moves point Index toward its target and turns it; K is the turning factor along the chain.
	void UpdatePoint(int32 Index, const FVector& PredLocation, const FVector& PredDirection, float Step, float& K);
	void Collide(float Step);

	bool bFiring = false;
};
