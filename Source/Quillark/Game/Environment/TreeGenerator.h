#pragma once

#include "CoreMinimal.h"
#include "Collision/CollisionMesh.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Biomes/TreeDefinitionAsset.h"
#include "Game/Environment/TreeGeneratorQuadTree.h"
#include "Game/Environment/TreeGeneratorTypes.h"
#include "HAL/CriticalSection.h"
#include "Math/OrientedBox.h"
#include "Math/RandomStream.h"
#include "ZRNActor.h"
#include "TreeGenerator.generated.h"

enum class EBiomeState : uint8;

class AZRNRuntimeLandscape;
class UInstancedStaticMeshComponent;
class ULevelGenMapIngame;
class UMapLandscapeComponent;
class UTreeGeneratorComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTreeGeneratorInstancedMeshSignature, UInstancedStaticMeshComponent*, InstancedMeshComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTreeGeneratorFinishedSignature);

/**
 * Grows a forest around a generated biome map once the biome runs and its landscape is ready:
 * trees in rows over the area around the rooms (near), trees pushed out from the rooms' walls
 * (near-random) and clusters in a wide ring beyond (far). Every random decision comes from one
 * stream seeded by RandomSeed or the level seed, in program order, so every peer grows the same
 * forest. The passes run a few milliseconds a frame; then the generator components do their
 * part, the trees become instances (one hierarchical instanced mesh per tree mesh) or actors,
 * and TreeGeneratorFinished is raised once. All generation state is guarded by one recursive
 * lock, as the reverse tree generator's worker asks the placement tests after completion.
 */
UCLASS(Config = Engine)
class QUILLARK_API ATreeGenerator : public AZRNActor
{
	GENERATED_BODY()

public:
	ATreeGenerator();

	// Starts the generator; the argument is not used.
	UFUNCTION(BlueprintCallable, Category = "Trees")
	virtual void Run(bool IsMapCompletionLockedForUs);
	UFUNCTION(BlueprintPure, Category = "Trees")
	bool IsComplete() const;
	UFUNCTION(BlueprintCallable, Category = "Trees")
	EBiome GetTreegenBiome() const;

	virtual void Tick(float DeltaSeconds) override;

	// ---- Placement services, each under the lock (the worker of the reverse tree generator
	// calls the touch test).
	float SampleLandscapeHeight(float X, float Y, float Radius, FVector* OutNormal = nullptr) const;
	bool IsLandscapeSlopeAcceptable(const FTreeGeneratorElement& Element, float X, float Y, float Radius) const;
	// Whether Shape touches a placed tree's trunk, or its canopy when bCanopies.
	bool TouchesPlacedTree(const FCollisionMesh& Shape, bool bCanopies) const;
	// Whether a tree of these shapes keeps clear of the rooms.
	bool IsClearOfRooms(const FCollisionMesh& Trunk, const FCollisionMesh& Canopy) const;
	// The index of an element of List chosen by weight among those below their cap; -1 when none.
	int32 PickTreeElement(const TArray<FTreeGeneratorElement>& List) const;
	FVector NextClusterCentre(float Radius);

	// ---- What the generation holds, for the game's summaries and tests.
	ETreeGenerationStep GetGenerationStep() const { return Step; }
	int32 GetNumPlacedTrees() const;
	TArray<FTreeGeneratorPlacedTree> GetPlacedTrees() const;
	int32 GetNumPlacedBy(ETreeGeneratorPass Pass) const { return PlacedByPass[(int32)Pass]; }
	int32 GetFramesToComplete() const { return FramesToComplete; }
	const TArray<FTreeGeneratorKind>& GetKinds() const { return Kinds; }
	const TArray<FTreeGeneratorElement>& GetNearList() const { return NearList; }
	const TArray<FTreeGeneratorElement>& GetNearRandomList() const { return NearRandomList; }
	const TArray<FTreeGeneratorElement>& GetFarList() const { return FarList; }
	const FBox& GetNearArea() const { return NearArea; }
	const FBox& GetFarArea() const { return FarArea; }
	const FRandomStream& GetRandomStream() const { return Stream; }
	// Replaces the clock the time slices are measured with (seconds); null restores the
	// platform's.
	void SetClock(TFunction<double()> InClock) { Clock = MoveTemp(InClock); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trees")
	ETreeGeneratorRunMode RunMode = ETreeGeneratorRunMode::Asynchronous;
	// 0: the level-generation seed.
	UPROPERTY(EditDefaultsOnly, Category = "Trees")
	int32 RandomSeed = 0;
	UPROPERTY(EditDefaultsOnly, Category = "Trees")
	bool bSwapGenerationOrder = false;
	UPROPERTY(EditDefaultsOnly, Category = "Trees")
	TArray<FTreeDefinition> TreeDefinitions;
	UPROPERTY(EditDefaultsOnly, Category = "Trees")
	FVector TreeMinOffset = FVector::ZeroVector;
	UPROPERTY(EditDefaultsOnly, Category = "Trees")
	FVector TreeMaxOffset = FVector::ZeroVector;

	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	TArray<FTreeDefinitionReference> NearElements;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	int32 MaxNearElementCount = 1000;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	FVector2D NearAdditiveExtent = FVector2D(5000.f, 5000.f);
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	float TreeBaseProbabilityMapBounds = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	float MinTreeProbabilityMapBounds = 0.1f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	float MaxTreeProbabilityMapBounds = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	float NearTreeDensityModifier = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Near")
	float NearTreeFailureModifier = 1.f;

	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	TArray<FTreeDefinitionReference> NearRandomElements;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	int32 MinNearRandomTreeCount = 0;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	int32 MaxNearRandomTreeCount = 0;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	float TreeBaseProbabilityNearRandom = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	float MinTreeProbabilityNearRandom = 0.1f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	float MaxTreeProbabilityNearRandom = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	float NearRandomTreeBaseOffset = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	float NearRandomTreeOffsetMinMultiplier = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|NearRandom")
	float NearRandomTreeOffsetMaxMultiplier = 5.f;

	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	TArray<FTreeDefinitionReference> FarElements;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	float TreeBaseProbabilityBackground = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	float MinTreeProbabilityBackground = 0.1f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	float MaxTreeProbabilityBackground = 1.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	int32 MinFarElementCount = 1000;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	int32 MaxFarElementCount = 1000;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	FVector2D FarExtent = FVector2D(50000.f, 50000.f);
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	float MinClusterRadius = 2000.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	float MaxClusterRadius = 2000.f;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	int32 MinClusterTreeCount = 100;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	int32 MaxClusterTreeCount = 100;
	UPROPERTY(EditDefaultsOnly, Category = "Trees|Far")
	int32 MaxClusterCount = 1000;

	UPROPERTY(BlueprintAssignable, Category = "Trees")
	FTreeGeneratorInstancedMeshSignature InstancedMeshComponentCreated;
	UPROPERTY(BlueprintAssignable, Category = "Trees")
	FTreeGeneratorFinishedSignature TreeGeneratorFinished;

	UPROPERTY(Transient)
	UMapLandscapeComponent* MapLandscapeComponent = nullptr;
	UPROPERTY(Transient)
	TArray<UTreeGeneratorComponent*> GeneratorComponents;
	UPROPERTY(Transient)
	TArray<UInstancedStaticMeshComponent*> HierarchicalInstancedMeshComponents;
	UPROPERTY(Transient)
	TArray<AActor*> SpawnedActors;
	UPROPERTY(Transient)
	ULevelGenMapIngame* RadudMapIngame = nullptr;
	UPROPERTY(Transient)
	AZRNRuntimeLandscape* RuntimeLandscape = nullptr;
	UPROPERTY(Transient)
	TArray<UTreeDefinitionAsset*> RuntimeDefinitions;

protected:
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Declared for content; the native code raises InstancedMeshComponentCreated instead.
	UFUNCTION(BlueprintImplementableEvent, Category = "Trees")
	void ReceiveHierarchicalInstancedMeshCreated(UInstancedStaticMeshComponent* HISM);

	UFUNCTION()
	void HandleBiomeStateChanged(EBiome InBiome, EBiomeState NewBiomeState);
	UFUNCTION()
	void HandleLandscapeReady(UMapLandscapeComponent* MapLandscapeComp);

private:
	// A placed tree's trunk and canopy (invalid without one) and its ground rectangle.
	struct FTreeShapes
	{
		FCollisionMesh TrunkMesh;
		FCollisionMesh CanopyMesh;
		FOrientedBox Trunk;
		FOrientedBox Canopy;
		bool bHasCanopy = false;
		FVector TrunkCentre = FVector::ZeroVector;
		float TrunkRadius = 0.f;
		float CanopyRadius = 0.f;
		FTreeGeneratorRect Rect;
	};

	// Run's set-up (TreeGenerator.cpp).
	void SanitiseRanges();
	void GatherRuntimeDefinitions();
	void Prepare();
	void Start();
	void ResetGeneration();
	void DestroySpawnedActors();
	void ResolveList(const TArray<FTreeDefinitionReference>& References, TArray<FTreeGeneratorElement>& OutList) const;
	void CreateKinds(TArray<FTreeGeneratorElement>& List);
	int32 FindOrCreateMeshKind(const UTreeDefinitionAsset& Asset);
	int32 FindOrCreateActorKind(const UTreeDefinitionAsset& Asset);
	int32 AddKind(int32 ComponentIndex, int32 DefinitionIndex, const FBox& Bounds);
	void BuildDesertBoxes();

	// The frame's steps (TreeGeneratorSteps.cpp).
	void RunStep();
	void BeginNearRandom();
	void RunNearRandom();
	void BeginFar();
	void RunFar();
	void BeginFinish();
	void RunFinish();
	void FinishNearRows();
	double Now() const;

	// The passes (TreeGeneratorPasses.cpp).
	void PlaceNearRowTree();
	bool TryNearRowAttempt(FTreeGeneratorElement& Element, float& Scale, const FVector& ElementOffset, float Roll, float Yaw, int32 Attempt);
	void AdvanceNearRow(float Step);
	uint8 PlaceNearRandomTree();
	uint8 PlaceFarClusterTree();
	bool OpenCluster();
	bool TryPlantTree(FTreeGeneratorElement& Element, ETreeGeneratorPass Pass, const FTransform& Transform, float InfluenceRadius, float Base, float Min,
		float Max);
	void PlantTree(FTreeGeneratorElement& Element, ETreeGeneratorPass Pass, const FTransform& Transform, const FTreeShapes& Shapes);
	bool CanPlaceTreeAt(const FTreeGeneratorElement& Element, const FTreeShapes& Shapes) const;
	// Whether Shapes' trunk meets the placed tree's trunk, or one tree's trunk meets the other's
	// canopy where that tree's definition does not allow it.
	bool ClashesWithPlaced(const FTreeShapes& Shapes, bool bAllowMine, int32 PlacedIndex) const;
	void DrawElementScaleAndOffset(const FTreeGeneratorElement& Element, float& OutScale, FVector& OutOffset) const;
	float ReachOf(const FTreeGeneratorElement& Element, float Scale) const;
	void CreateTreeInstances();
	void CreateTreeInstance(FTreeGeneratorPlacedTree& Tree, TSet<UInstancedStaticMeshComponent*>& Changed);

	// Shapes and tests (TreeGeneratorServices.cpp).
	FTreeShapes BuildTreeShapes(int32 KindIndex, const FTransform& Transform) const;
	bool ShapesClearOfRooms(const FTreeShapes& Shapes) const;
	bool ShapesInsideLimiters(const FTreeShapes& Shapes) const;
	bool TouchesNeighbour(const FTreeShapes& Shapes, int32 KindIndex, float InfluenceRadius, float Min, float Max,
		float& InOutProbability) const;

	mutable FCriticalSection Lock;
	ETreeGenerationStep Step = ETreeGenerationStep::Idle;
	uint8 LandscapeWait = 0;
	EBiome Biome = EBiome::NoBiome;
	TArray<FTreeGeneratorElement> NearList;
	TArray<FTreeGeneratorElement> FarList;
	TArray<FTreeGeneratorElement> NearRandomList;
	TArray<FTreeGeneratorKind> Kinds;
	TArray<FTreeGeneratorPlacedTree> PlacedTrees;
	TArray<FTreeShapes> PlacedShapes;
	FTreeGeneratorQuadTree QuadTree;
	TArray<FVector> WallTriangles;
	TArray<FCollisionMesh> Limiters;
	FBox RoomArea = FBox(ForceInit);
	FBox NearArea = FBox(ForceInit);
	FBox FarArea = FBox(ForceInit);
	FVector NearCentre = FVector::ZeroVector;
	FVector NearSize = FVector::ZeroVector;
	float MaxClusterRadiusLimit = 0.f;
	bool bDesertMode = false;
	TArray<FOrientedBox> DesertBoxes;
	FRandomStream Stream;

	int32 NearRandomTarget = 0;
	int32 FarTarget = 0;
	int32 Failures = 0;
	int32 NearRandomStartCount = -1;
	int32 FarStartCount = -1;
	int32 ClusterCount = 0;
	FVector ClusterCentre = FVector::ZeroVector;
	float ClusterRadius = 0.f;
	int32 ClusterTreesLeft = 0;
	float ClusterAngle = 0.f;
	int32 WallCursor = 0;
	bool bComponentsFinished = false;
	int32 LastCreatedIndex = -1;
	float RowCursor = 0.f;
	float RowY = 0.f;
	float RowStepSum = 0.f;
	int32 RowStepCount = 0;
	float LastRowStep = 0.f;
	int32 PlacedByPass[3] = {0, 0, 0};
	int32 FramesToComplete = 0;
	int32 FramesSinceStart = 0;
	TFunction<double()> Clock;
	// The quadtree's answers, kept to spare an allocation per query.
	mutable TArray<int32> QueryScratch;
};
