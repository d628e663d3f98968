#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Templates/SubclassOf.h"
#include "TreeDefinitionAsset.generated.h"

class AActor;
class UStaticMesh;

// One kind of tree: a mesh drawn by instances, or an actor spawned per tree, and the sizes its
// placement tests use.
USTRUCT(BlueprintType)
struct QUILLARK_API FTreeDefinition
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	UStaticMesh* Mesh = nullptr;
	// Spawned per tree instead of a mesh instance.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	TSubclassOf<AActor> ActorClass;
	// Half size of an actor tree; zero measures the class's components.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	FVector ActorExtent = FVector::ZeroVector;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	FTransform ActorRelativeTransform = FTransform::Identity;
	// 0 or less: half the mesh's horizontal diagonal.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	float TrunkRadius = 0.f;
	// 0 or less: half the mesh's height when the tree has a canopy.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	float TrunkHeight = 0.f;
	// 0: the trunk radius; negative: no canopy.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	float CanopyRadius = 0.f;
	// The least up component of the landscape's normal a tree stands on; 0 or less: any slope.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	float LandscapeNormalAngle = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	uint8 bAllowTrunkCanopyIntersection : 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	uint8 bMeshAffectDistanceFieldLighting : 1;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	uint8 bCollision : 1;

	FTreeDefinition() : bAllowTrunkCanopyIntersection(true), bMeshAffectDistanceFieldLighting(true), bCollision(false) {}
};

// A tree kind shared by generators.
UCLASS(BlueprintType)
class QUILLARK_API UTreeDefinitionAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tree")
	FTreeDefinition Definition;
};
