#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "RootMotionTypes.generated.h"

class AActor;
class UCharacterAnimAction_Montage;

// Which locomotion animations a root-motion setting applies to.
UENUM(BlueprintType)
enum class EPerLocomotionAnimTypeSetting : uint8
{
	None = 0,
	Loops = 1,
	Transitions = 2,
	Both = 3,
};

// A change of location and rotation that root motion makes or is to reach. Made from a transform
// or copied, its rotation is normalised per axis; sums, differences and scalings normalise only
// their left operand's rotation, and the in-place forms nothing.
USTRUCT(BlueprintType)
struct QUILLARK_API FRootMotionDelta
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FVector LocationDelta = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FRotator RotationDelta = FRotator::ZeroRotator;

	FRootMotionDelta() = default;
	FRootMotionDelta(const FVector& InLocation, const FRotator& InRotation)
		: LocationDelta(InLocation)
		, RotationDelta(InRotation.GetNormalized())
	{
	}
	explicit FRootMotionDelta(const FTransform& Transform)
		: FRootMotionDelta(Transform.GetTranslation(), Transform.Rotator())
	{
	}
	FRootMotionDelta(const FRootMotionDelta& Other)
		: LocationDelta(Other.LocationDelta)
		, RotationDelta(Other.RotationDelta.GetNormalized())
	{
	}
	FRootMotionDelta& operator=(const FRootMotionDelta& Other) = default;

	FRootMotionDelta operator-(const FRootMotionDelta& Other) const { return Raw(LocationDelta - Other.LocationDelta, RotationDelta.GetNormalized() - Other.RotationDelta); }
	FRootMotionDelta operator+(const FRootMotionDelta& Other) const { return Raw(LocationDelta + Other.LocationDelta, RotationDelta.GetNormalized() + Other.RotationDelta); }
	FRootMotionDelta operator*(float Scale) const { return Raw(LocationDelta * Scale, RotationDelta.GetNormalized() * Scale); }
	FRootMotionDelta& operator+=(const FRootMotionDelta& Other)
	{
		LocationDelta += Other.LocationDelta;
		RotationDelta += Other.RotationDelta;
		return *this;
	}
	FRootMotionDelta& operator-=(const FRootMotionDelta& Other)
	{
		LocationDelta -= Other.LocationDelta;
		RotationDelta -= Other.RotationDelta;
		return *this;
	}

private:
	static FRootMotionDelta Raw(const FVector& Location, const FRotator& Rotation)
	{
		FRootMotionDelta Result;
		Result.LocationDelta = Location;
		Result.RotationDelta = Rotation;
		return Result;
	}
};

// Where a delta correction is to arrive: an offset from an actor, or without one a world location.
USTRUCT(BlueprintType)
struct QUILLARK_API FRootMotionTarget
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	AActor* ActorTarget = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FRootMotionDelta TargetDelta;

	// The world location and rotation: the live actor's place plus the offset, or the location.
	FRootMotionDelta GetWorldForm() const;
};

// One running correction of a montage action's root motion towards a target.
USTRUCT(BlueprintType)
struct QUILLARK_API FDeltaCorrectionInstance
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "RootMotion")
	UCharacterAnimAction_Montage* Action = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "RootMotion")
	FRootMotionTarget Target;

	// Where (and how turned) the character must be at the window's end.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FRootMotionDelta ProcessedTarget;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FAnimDeltaCorrectionWindow CorrectionWindow;

	// Correction still needed over the root motion left in the window.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	float RootMotionStretchFactor = 0.f;

	// The play-rate factor offered to the montage action.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	float SpeedPreservationSpeedModifier = 0.f;

	// Units and degrees a second of the window's remaining root motion.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	float AverageLocationDelta = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	float AverageRotationDelta = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "RootMotion")
	FRootMotionDelta ConsumedRootMotionDelta;

	bool IsValid() const;
};

// A mesh bone root-motion locomotion follows for pose matching: where it is in the mesh's space
// and how fast it moves.
USTRUCT(BlueprintType)
struct QUILLARK_API FTrackedCharacterBoneData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FName BoneName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FVector BoneLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FVector BoneVelocity = FVector::ZeroVector;
};
