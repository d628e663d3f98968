#pragma once

#include "CoreMinimal.h"
#include "TreeGeneratorTypes.generated.h"

class UStaticMesh;
class UTreeDefinitionAsset;

UENUM(BlueprintType)
enum class ETreeGeneratorRunMode : uint8
{
	Asynchronous = 0,
	Synchronous = 1,
	DontRun = 2,
};

// One weighted entry of a placement pass's list.
USTRUCT(BlueprintType)
struct QUILLARK_API FTreeDefinitionReference
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	UTreeDefinitionAsset* Asset = nullptr;
	// Finds the definition by its mesh when Asset is empty.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	UStaticMesh* Mesh = nullptr;
	// 0 or less leaves the entry out.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	float Weight = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	float MinScale = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	float MaxScale = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	FVector MinOffset = FVector::ZeroVector;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	FVector MaxOffset = FVector::ZeroVector;
	// The vertical offset grows with the scale.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	bool ScaleZOffset = false;
	// 1 or more caps the trees of this entry.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tree")
	int32 MaxCount = 0;
};

enum class ETreeGenerationStep : uint8
{
	Idle = 0,
	NearPass = 1,
	NearRandomBegin = 2,
	NearRandomPass = 3,
	FarBegin = 4,
	FarPass = 5,
	FinishPass = 6,
	Complete = 7,
};

// One usable entry of a pass's list.
struct FTreeGeneratorElement
{
	int32 KindIndex = -1;
	int32 DefinitionIndex = -1;
	FTreeDefinitionReference Reference;
	int32 PlacedCount = 0;
};

// One distinct mesh or actor class, with the sizes the tests use.
struct FTreeGeneratorKind
{
	// -1 for actor trees.
	int32 ComponentIndex = -1;
	int32 DefinitionIndex = -1;
	FVector Origin = FVector::ZeroVector;
	float TrunkRadius = 0.f;
	float TrunkHeight = 0.f;
	float CanopyRadius = 0.f;
	float Height = 0.f;
};

struct FTreeGeneratorPlacedTree
{
	int32 KindIndex = -1;
	FTransform Transform;
	bool bCreated = false;
};

// Which pass planted a tree, for the summary.
enum class ETreeGeneratorPass : uint8
{
	Near,
	NearRandom,
	Far,
};
