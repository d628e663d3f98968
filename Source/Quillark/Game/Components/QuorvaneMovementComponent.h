#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PawnMovementComponent.h"
#include "QuorvaneMovementComponent.generated.h"

class UQuorvanePlanetComponent;
class UQuorvaneSphereComponent;

/**
 * Moves a pawn of the arcade mini-game on the surface of its planet: the pawn the planet's actor
 * carries (the pawn is attached to it). It is steered like a floating pawn, every move ends on the
 * surface, at the contact distance from the planet's centre (the two spheres' scaled radii and
 * 0.0001), the pawn turns to stand on the surface facing its motion, and PlanetaryVelocity carries
 * it round the planet (degrees a second of yaw and pitch). A pawn without a planet does not move.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UQuorvaneMovementComponent : public UPawnMovementComponent
{
	GENERATED_BODY()

public:
	UQuorvaneMovementComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual float GetMaxSpeed() const override { return MaxSpeed; }

	// Steers Velocity by the pending input, as a floating pawn does, and consumes the input.
	virtual void ApplyControlInputToVelocity(float DeltaSeconds);

	// Where the pawn's centre stays from the planet's: 0 without a planet.
	float GetContactDistance() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quorvane")
	float MaxSpeed = 1200.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quorvane")
	float Acceleration = 4000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quorvane")
	float Deceleration = 8000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quorvane")
	float TurningBoost = 8.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quorvane")
	FRotator PlanetaryVelocity = FRotator::ZeroRotator;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quorvane")
	float RotationInterpSpeed = 5.f;

	UPROPERTY(Transient)
	bool bPositionCorrected = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Quorvane")
	UQuorvanePlanetComponent* PlanetComponent = nullptr;
	// Null when the owner has none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Quorvane")
	UQuorvaneSphereComponent* SphereComponent = nullptr;

protected:
	virtual bool MoveUpdatedComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep, FHitResult* OutHit = nullptr, ETeleportType Teleport = ETeleportType::None) override;
	virtual bool ResolvePenetrationImpl(const FVector& Adjustment, const FHitResult& Hit, const FQuat& NewRotation) override;

private:
	// The planet of the actor the pawn is attached to, once found.
	void FindPlanet();
	// Delta changed so that the move ends on the surface (unchanged without a planet).
	FVector CorrectToSurface(const FVector& Delta) const;
	// The move by which the planet carries the pawn over DeltaSeconds: zero without a drift. Yaw
	// and pitch each turn the pawn's up, and the carry goes to the middle of the two turned ups.
	FVector GetPlanetaryCarry(float DeltaSeconds) const;
	void MoveAlongSurface(const FVector& Delta, const FVector& Carry, float DeltaSeconds);
};
