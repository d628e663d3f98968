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

	// The number a curve name has in one of the skeleton's name mappings: its place in the list.
	using AnimCurveUID = uint16;
	static constexpr AnimCurveUID MaxCurveUID = 0xFFFF;
	// The mapping of the animations' float curves.
	static const FName AnimCurveMappingName;

	UPROPERTY(EditAnywhere, Category = "Skeleton")
	TArray<FMeshBoneInfo> Bones;

	// The curve names the skeleton's animations may carry, in UID order.
	UPROPERTY(EditAnywhere, Category = "Skeleton")
	TArray<FName> AnimCurveNames;

	FReferenceSkeleton GetReferenceSkeleton() const { return FReferenceSkeleton(Bones); }
	// The name's UID in the named mapping; MaxCurveUID for a name or mapping the skeleton lacks.
	AnimCurveUID GetUIDByName(const FName& ContainerName, const FName& Name) const;
};
