#pragma once

#include "CoreMinimal.h"
#include "RootMotionTypes.generated.h"

class AActor;

// A change of location and rotation that root motion makes or is to reach.
USTRUCT(BlueprintType)
struct QUILLARK_API FRootMotionDelta
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FVector LocationDelta = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RootMotion")
	FRotator RotationDelta = FRotator::ZeroRotator;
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
};
