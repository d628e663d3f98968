#pragma once

#include "CoreMinimal.h"
#include "Animation/ReferenceSkeleton.h"
#include "Engine/SkeletalMesh.h"
#include "UObject/Object.h"
#include "Skeleton.generated.h"

// The bone hierarchy that animation sequences are authored against: bone names, parents and the
// reference pose, parents before children. A sequence's tracks name bones by their index here.
UCLASS(BlueprintType)
class ENGINE_API USkeleton : public UObject
{
	GENERATED_BODY()

public:
	// More bones than any of our characters has; a file with more is refused while it loads.
	static constexpr int32 MaxBones = 1024;

	UPROPERTY(EditAnywhere, Category = "Skeleton")
	TArray<FMeshBoneInfo> Bones;

	FReferenceSkeleton GetReferenceSkeleton() const { return FReferenceSkeleton(Bones); }
};
