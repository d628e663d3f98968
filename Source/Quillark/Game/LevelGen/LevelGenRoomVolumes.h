/*
 * Plain data for a room's shapes, sorted by kind into one container. Each shape carries its own
 * inverse transform, so a point can be brought into the shape's space and compared there with its
 * measurements.
 */
#pragma once

#include "CoreMinimal.h"
#include "LevelGenRoomVolumes.generated.h"

// What every collision shape of a room starts with.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenVolumeData
{
	GENERATED_BODY()

	// World-to-shape transform.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	FTransform InverseTransform;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenBoxVolume : public FLevelGenVolumeData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	FVector Dimensions = FVector::ZeroVector;
};

// Holding the square lets a squared distance be compared without a root: a radius of 50 is kept as
// 2500.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenSphereVolume : public FLevelGenVolumeData
{
	GENERATED_BODY()

	// The squared radius, kept in a vector.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	FVector RadiusSq = FVector::ZeroVector;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenCapsuleVolume : public FLevelGenVolumeData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	FVector Dimensions = FVector::ZeroVector;
};

// The shape is described by its planes alone; an empty list sets no boundary.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenConvexVolume : public FLevelGenVolumeData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	TArray<FPlane> Planes;
};

// The collision or traversal shapes of a room.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenRoomVolumes
{
	// Each kind has its own array because arrays hold structs by value, and one array of the base
	// struct would lose the derived fields.
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	TArray<FLevelGenBoxVolume> BoxVolumes;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	TArray<FLevelGenSphereVolume> SphereVolumes;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	TArray<FLevelGenCapsuleVolume> CapsuleVolumes;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Volume")
	TArray<FLevelGenConvexVolume> ConvexVolumes;
};
