#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PhysicsAsset.generated.h"

UENUM()
enum class EPhysicsAssetShape : uint8
{
	// A capsule along the body's local Z: Length between the two sphere centres, then Radius.
	Capsule,
	// A box of half extents BoxExtent.
	Box,
	// A sphere of Radius round Center.
	Sphere,
	// A capsule along local Z whose ends have Radius and Radius1; near points are those of a
	// capsule of Radius.
	TaperedCapsule,
	// A convex hull, kept as the box of half extents BoxExtent round it for near points.
	Convex,
};

// One collision body of a physics asset, in the frame of its bone (unscaled).
USTRUCT()
struct ENGINE_API FPhysicsAssetBody
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Body")
	FName BoneName;

	UPROPERTY(EditAnywhere, Category = "Body")
	EPhysicsAssetShape Shape = EPhysicsAssetShape::Capsule;

	UPROPERTY(EditAnywhere, Category = "Body")
	FVector Center = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, Category = "Body")
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, Category = "Body")
	float Radius = 0.f;

	UPROPERTY(EditAnywhere, Category = "Body")
	float Length = 0.f;

	// The second end's radius of a tapered capsule.
	UPROPERTY(EditAnywhere, Category = "Body")
	float Radius1 = 0.f;

	UPROPERTY(EditAnywhere, Category = "Body")
	FVector BoxExtent = FVector::ZeroVector;

	// The point of this body nearest LocalPoint, both in the body's frame, and the distance
	// (0 inside).
	float ClosestPoint(const FVector& LocalPoint, FVector& OutPoint) const;
};

// The bodies that stand for a skeletal mesh's shape: capsules and boxes bound to bones.
UCLASS(BlueprintType)
class ENGINE_API UPhysicsAsset : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Physics")
	TArray<FPhysicsAssetBody> Bodies;

	// The index of the first body bound to that bone; INDEX_NONE when no body is.
	int32 FindBodyIndex(FName BoneName) const;
};

// The nearest point of a skeletal mesh's physics asset to a world position.
struct ENGINE_API FClosestPointOnPhysicsAsset
{
	FVector ClosestWorldPosition = FVector::ZeroVector;
	// From the body towards the position; zero when the position is inside a body.
	FVector Normal = FVector::ZeroVector;
	FName BoneName;
	// -1 when no body was found.
	float Distance = -1.f;
};
