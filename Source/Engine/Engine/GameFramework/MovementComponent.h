#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "MovementComponent.generated.h"

class UPrimitiveComponent;
struct FCollisionShape;

/**
 * Moves its updated component (the owner's root by default). Moves go through
 * MoveUpdatedComponent (MoveComponent with this component's MoveComponentFlags); the safe move
 * frees a component that starts inside blocking geometry first:
 *  - SafeMoveUpdatedComponent: the move; when its hit starts penetrating, ResolvePenetration
 *    with GetPenetrationAdjustment (the hit's Normal times depth + 0.125), then the move again.
 *  - ResolvePenetration: teleports by the adjustment when the spot is free (shape inflated by
 *    0.1), else sweeps out along it, then along it combined with a second adjustment, then with
 *    the attempted move added; true when the component moved.
 *  - SlideAlongSurface: the rest of a blocked move along the hit surface (two walls handled);
 *    returns the fraction of the time applied.
 */
UCLASS(ClassGroup = (Engine))
class ENGINE_API UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent();
	explicit UMovementComponent(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(BlueprintReadOnly, Transient, Category = "MovementComponent")
	USceneComponent* UpdatedComponent = nullptr;

	// The updated component when it is a primitive (has collision).
	UPROPERTY(BlueprintReadOnly, Transient, Category = "MovementComponent")
	UPrimitiveComponent* UpdatedPrimitive = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Velocity")
	FVector Velocity = FVector::ZeroVector;

	EMoveComponentFlags MoveComponentFlags = MOVECOMP_NoFlags;

	// Moves stay in the plane through the component with this normal while bConstrainToPlane.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlanarMovement")
	uint8 bConstrainToPlane : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PlanarMovement")
	FVector PlaneConstraintNormal = FVector::ZeroVector;

	virtual void InitializeComponent() override;
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);
	virtual float GetMaxSpeed() const { return 0.f; }
	// Whether this tick's movement should be skipped: nothing to move, or what it moves may not move.
	virtual bool ShouldSkipUpdate(float DeltaTime) const;

	bool MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);
	bool SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult& OutHit, ETeleportType Teleport = ETeleportType::None);
	bool SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult& OutHit, ETeleportType Teleport = ETeleportType::None);
	virtual FVector GetPenetrationAdjustment(const FHitResult& Hit) const;
	bool ResolvePenetration(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation);
	virtual float SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit, bool bHandleImpact = false);
	virtual FVector ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal, const FHitResult& Hit) const;
	virtual void TwoWallAdjust(FVector& Delta, const FHitResult& Hit, const FVector& OldHitNormal) const;
	virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f, const FVector& MoveDelta = FVector::ZeroVector) {}
	virtual FVector ConstrainDirectionToPlane(FVector Direction) const;
	virtual FVector ConstrainNormalToPlane(FVector Normal) const;
	virtual FVector ConstrainLocationToPlane(FVector Location) const;
	const FVector& GetPlaneConstraintNormal() const { return PlaneConstraintNormal; }
	void SetPlaneConstraintEnabled(bool bEnabled) { bConstrainToPlane = bEnabled; }
	void SetPlaneConstraintNormal(FVector PlaneNormal) { PlaneConstraintNormal = PlaneNormal.GetSafeNormal(); }

	// Velocity to the updated component, for those that read it there.
	virtual void UpdateComponentVelocity();
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual void StopMovementImmediately();
	virtual float GetGravityZ() const;
	virtual bool IsMovingOnGround() const { return false; }
	virtual bool IsFalling() const { return false; }
	virtual bool IsSwimming() const { return false; }
	virtual bool IsFlying() const { return false; }
	virtual bool IsCrouching() const { return false; }
	bool IsExceedingMaxSpeed(float MaxSpeed) const;
	// Whether the updated primitive's shape would overlap blocking geometry there.
	bool OverlapTest(const FVector& Location, const FQuat& RotationQuat, ECollisionChannel CollisionChannel, const FCollisionShape& CollisionShape, const AActor* IgnoreActor) const;

protected:
	virtual bool MoveUpdatedComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None);
	virtual bool ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation);
};
