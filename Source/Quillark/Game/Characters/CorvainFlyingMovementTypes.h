#pragma once

#include "CoreMinimal.h"
#include "CorvainFlyingMovementTypes.generated.h"

// The tunable limits of flying movement, by index into the component's tables.
UENUM(BlueprintType)
enum class EFlyingMovementParameter : uint8
{
	None = 0,
	MaxSpeedZ = 1,
	AccelerationZ = 2,
	DecelerationZ = 3,
	MaxSpeedXY = 4,
	AccelerationXY = 5,
	DecelerationXY = 6,
	HeightCorrectionFactor = 7,
	MaxValue = 8,
};

// What a behaviour asked the flying movement to do this frame.
UENUM(BlueprintType)
enum class EFlyingMovementRequest : uint8
{
	None = 0,
	MoveWithVelocityDir = 1,
	ForceVelocity = 2,
	ForceTowardsLocation = 3,
	MoveTowardsLocation = 4,
	MaxValue = 5,
};

// A movement limit that a timed override can replace.
USTRUCT(BlueprintType)
struct QUILLARK_API FOverridableFlyingMovementParameter
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float BaseValue = 800.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	float OverrideValue = 800.f;

	// Seconds the override still holds; negative: the base value applies.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Flying")
	float OverrideTimer = -1.f;

	float GetEffective() const { return OverrideTimer >= 0.f ? OverrideValue : BaseValue; }
};

// The hover drift's periods (seconds) and strengths (units) on two axes.
USTRUCT(BlueprintType)
struct QUILLARK_API FFlyingDriftSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	FVector2D DriftPeriod = FVector2D::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	FVector2D DriftStrength = FVector2D::ZeroVector;
};

// What speeds, turn rates and accelerations tilt a flyer fully, and how it tilts.
USTRUCT(BlueprintType)
struct QUILLARK_API FFlyingTiltSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Flying")
	float SpeedThreshold = 0.f;

	// Degrees per second.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Flying")
	float RotationSpeedThreshold = 0.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Flying")
	float AccelerationThreshold = 0.f;

	// Tilt the actor itself, not only the values the animation reads.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	bool bApplyTiltAsDirectRotation = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float TiltAngle = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float TiltLerpSpeed = 0.f;
};

// A whole set of flying limits, applied or put in force for a while at once.
USTRUCT(BlueprintType)
struct QUILLARK_API FFlyingMovementSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float MaxSpeedXY = 800.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float AccelerationXY = 800.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float DecelerationXY = 800.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float MaxSpeedZ = 800.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float AccelerationZ = 800.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	float DecelerationZ = 800.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	FFlyingDriftSettings DriftSettings;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Flying")
	FFlyingTiltSettings TiltSettings;
};
