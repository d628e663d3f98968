// The tree generator's planting passes: near rows, clusters and single trees.
#include "Game/Biomes/TreeGenerator.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "MathUtil.h"

namespace TreeGeneratorPassRules
{
	constexpr int32 NearRowAttempts = 4;
	constexpr float NearRowShrink = 0.95f;
	// Candidates a far step tests before it answers blocked.
	constexpr int32 ClusterCandidates = 31;
	constexpr double InstanceSliceSeconds = 0.0015;

	// How far a point lies towards an edge of the area, 0 at the centre and 1 at the edge; 1
	// throughout an area of no size.
	float EdgeFactor(float Distance, float HalfSize)
	{
		if (HalfSize == 0.f)
		{
			return Distance >= 0.f ? 1.f : 0.f;
		}
		return FMath::Clamp(Distance / HalfSize, 0.f, 1.f);
	}

	// Yaw only and one scale for the three axes, so trees stand upright whatever the slope.
	FTransform TreeTransform(float YawDegrees, float Scale, const FVector& Location)
	{
		return FTransform(FRotator(0.f, YawDegrees, 0.f), Location, FVector(Scale));
	}
}


// Makes four draws, in the order scale, Z, Y, X. The passes share Stream, so another order or
// number of draws changes the later trees of the same seed. With ScaleZOffset the height offset
// grows with the tree: -20 at scale 1.5 becomes -30.
void ATreeGenerator::DrawElementScaleAndOffset(const FTreeGeneratorElement& Element, float& OutScale, FVector& OutOffset) const
{
	const FTreeDefinitionReference& Reference = Element.Reference;
	OutScale = FMath::Lerp(Reference.MinScale, Reference.MaxScale, Stream.FRand());
	OutOffset.Z = FMath::Lerp(Reference.MinOffset.Z, Reference.MaxOffset.Z, Stream.FRand());
	OutOffset.Y = FMath::Lerp(Reference.MinOffset.Y, Reference.MaxOffset.Y, Stream.FRand());
	OutOffset.X = FMath::Lerp(Reference.MinOffset.X, Reference.MaxOffset.X, Stream.FRand());
	if (Reference.ScaleZOffset)
	{
		OutOffset.Z *= OutScale;
	}
}

// The horizontal radius used for spacing: the canopy's, or the trunk's where there is no canopy,
// times the scale. A canopy radius of 200 at 1.5 gives 300. KindIndex must be valid, which the
// passes check first.
float ATreeGenerator::ReachOf(const FTreeGeneratorElement& Element, float Scale) const
{
	const FTreeGeneratorKind& Kind = Kinds[Element.KindIndex];
	return (Kind.CanopyRadius > 0.f ? Kind.CanopyRadius : Kind.TrunkRadius) * Scale;
}

// ---------------------------------------------------------------------------------------------
// Near rows: trees laid row by row over the near area, denser towards its edges.

void ATreeGenerator::PlaceNearRowTree()
{
	// One call handles one tree of the current row. The pass ends when its quota is full, when the
	// list has nothing left to pick or when the picked element has no kind.
	const int32 Picked = PlacedByPass[(int32)ETreeGeneratorPass::Near] < MaxNearElementCount ? PickTreeElement(NearList) : INDEX_NONE;
	if (Picked == INDEX_NONE || NearList[Picked].KindIndex == INDEX_NONE)
	{
		FinishNearRows();
		return;
	}
	FTreeGeneratorElement& Element = NearList[Picked];
	// Drawn once and shared by the attempts, so a smaller retry keeps its yaw and gets no fresh
	// roll.
	const float Roll = Stream.FRand();
	const float Yaw = Stream.FRand() * 360.f;
	float Scale = 1.f;
	FVector ElementOffset = FVector::ZeroVector;
	DrawElementScaleAndOffset(Element, Scale, ElementOffset);
	for (int32 Attempt = 0; Attempt < TreeGeneratorPassRules::NearRowAttempts; ++Attempt)
	{
		if (TryNearRowAttempt(Element, Scale, ElementOffset, Roll, Yaw, Attempt))
		{
			break;
		}
	}
	// At the row's end the next row moves on by the mean step of the trees planted in this one:
	// steps of 200 and 300 give 250. A row with no planted tree uses the last step tried.
	if (RowCursor > NearArea.Max.X)
	{
		RowY += RowStepCount > 0 ? RowStepSum / RowStepCount : LastRowStep;
		RowStepSum = 0.f;
		RowStepCount = 0;
		RowCursor = NearArea.Min.X;
		if (RowY > NearArea.Max.Y)
		{
			FinishNearRows();
		}
	}
}

// Returns true when this tree is settled, planted or given up, with the cursor moved on. False
// means the spot was taken: the caller tries again from the same cursor with the reduced Scale.
bool ATreeGenerator::TryNearRowAttempt(FTreeGeneratorElement& Element, float& Scale, const FVector& ElementOffset, float Roll, float Yaw, int32 Attempt)
{
	const float Reach = ReachOf(Element, Scale);
	// The centre lies one reach past the cursor and the row line, so the tree's near edges start
	// on them.
	const float X = RowCursor + Reach;
	const float Y = RowY + Reach;
	const float Ex = TreeGeneratorPassRules::EdgeFactor(FMath::Abs(X - NearCentre.X), NearSize.X * 0.5f);
	const float Ey = TreeGeneratorPassRules::EdgeFactor(FMath::Abs(Y - NearCentre.Y), NearSize.Y * 0.5f);
	const float Min = MinTreeProbabilityMapBounds;
	const float Max = MaxTreeProbabilityMapBounds;
	// Each axis adds Max at the centre and Min at the edge. With a base of 0.2, Min 0.4 and Max
	// 0.1, the centre gets 0.2 + 0.1 + 0.1 = 0.4 and a corner 0.2 + 0.4 + 0.4 = 1.
	const float Probability = Min == Max ? TreeBaseProbabilityMapBounds + 2.f * Max
										 : TreeBaseProbabilityMapBounds + FMath::Lerp(Max, Min, Ex) + FMath::Lerp(Max, Min, Ey);
	const float Step = 2.f * Reach * NearTreeDensityModifier;
	LastRowStep = Step;
	const float TrunkRadius = Kinds[Element.KindIndex].TrunkRadius * Scale;
	// Roll is below 1, so a clamped probability of 1 passes any roll and 0 passes none. A failure
	// here is not retried at a smaller size: a step of 300 with a failure modifier of 0.5 moves
	// the cursor 450.
	if (Roll >= FMath::Clamp(Probability, 0.f, 1.f) || !IsLandscapeSlopeAcceptable(Element, X, Y, TrunkRadius))
	{
		AdvanceNearRow(Step * (1.f + NearTreeFailureModifier));
		return true;
	}
	// Drawn anew for each attempt, so a retry shifts the spot as well as shrinking the tree.
	const float OffsetY = FMath::Lerp(TreeMinOffset.Y, TreeMaxOffset.Y, Stream.FRand());
	const float OffsetX = FMath::Lerp(TreeMinOffset.X, TreeMaxOffset.X, Stream.FRand());
	const float Height = SampleLandscapeHeight(X + OffsetX, Y + OffsetY, TrunkRadius);
	const float OffsetZ = FMath::Lerp(TreeMinOffset.Z, TreeMaxOffset.Z, Stream.FRand());
	const FVector Location(X + OffsetX + ElementOffset.X, Y + OffsetY + ElementOffset.Y, OffsetZ + Height + ElementOffset.Z);
	const FTransform Transform = TreeGeneratorPassRules::TreeTransform(Yaw, Scale, Location);
	const FTreeShapes Shapes = BuildTreeShapes(Element.KindIndex, Transform);
	if (CanPlaceTreeAt(Element, Shapes))
	{
		PlantTree(Element, ETreeGeneratorPass::Near, Transform, Shapes);
		RowStepSum += Step;
		++RowStepCount;
		AdvanceNearRow(Step);
		return true;
	}
	if (Attempt + 1 >= TreeGeneratorPassRules::NearRowAttempts)
	{
		AdvanceNearRow(Step * (1.f + NearTreeFailureModifier));
		return true;
	}
	// Scale belongs to the caller, so the cuts add up over the attempts: 1, 0.95, 0.9025 and about
	// 0.857.
	Scale *= TreeGeneratorPassRules::NearRowShrink;
	return false;
}

void ATreeGenerator::AdvanceNearRow(float Step)
{
	// A step of no length would hold the rows in place: one centimetre at least.
	RowCursor += FMath::Max(Step, 1.f);
}

// ---------------------------------------------------------------------------------------------
// Near random: trees pushed out from the rooms' walls.

uint8 ATreeGenerator::PlaceNearRandomTree()
{
	// The answer is 0 when the spot was free, 1 when it was blocked and 2 when there is nothing to
	// work with. 0 does not promise a tree, since the probability roll may still turn it down.
	const int32 Picked = PickTreeElement(NearRandomList);
	if (Picked == INDEX_NONE || NearRandomList[Picked].KindIndex == INDEX_NONE || WallTriangles.Num() < 3)
	{
		return 2;
	}
	FTreeGeneratorElement& Element = NearRandomList[Picked];
	float Scale = 1.f;
	FVector ElementOffset = FVector::ZeroVector;
	DrawElementScaleAndOffset(Element, Scale, ElementOffset);
	// WallTriangles holds three corners per triangle. The cursor moves on even if this spot fails,
	// so calls visit the triangles in turn: 9 corners give 0, 1, 2, 0.
	const int32 First = WallCursor * 3;
	WallCursor = (WallCursor + 1) % (WallTriangles.Num() / 3);
	const FVector& A = WallTriangles[First];
	const FVector& B = WallTriangles[First + 1];
	const FVector& C = WallTriangles[First + 2];
	const FVector Point = UMathUtil::RandInTriangle(A, B, C, Stream);
	const float DistanceFraction = Stream.FRand();
	const float TurnFraction = Stream.FRand();
	const float OffsetYFraction = Stream.FRand();
	const float OffsetXFraction = Stream.FRand();
	const float YawFraction = Stream.FRand();
	// The winding of A, B and C decides to which side of the wall the tree is pushed.
	const FVector Normal = FVector::CrossProduct(B - A, C - A).GetSafeNormal();
	const FVector Turned = FRotator(0.f, TurnFraction * 90.f - 45.f, 0.f).RotateVector(Normal);
	// Flattened so that the push stays horizontal. A level triangle leaves a zero direction, and
	// the tree stays near its point.
	const FVector Direction = FVector(Turned.X, Turned.Y, 0.f).GetSafeNormal();
	const float Reach = ReachOf(Element, Scale);
	// Reach 200 with multipliers 1 and 2, a fraction of 0.5 and a base offset of 50 gives 300 + 50
	// = 350.
	const float Distance =
		FMath::Lerp(Reach * NearRandomTreeOffsetMinMultiplier, Reach * NearRandomTreeOffsetMaxMultiplier, DistanceFraction) + NearRandomTreeBaseOffset;
	const float X = Point.X + Direction.X * Distance + FMath::Lerp(TreeMinOffset.X, TreeMaxOffset.X, OffsetXFraction);
	const float Y = Point.Y + Direction.Y * Distance + FMath::Lerp(TreeMinOffset.Y, TreeMaxOffset.Y, OffsetYFraction);
	const float TrunkRadius = Kinds[Element.KindIndex].TrunkRadius * Scale;
	if (!IsLandscapeSlopeAcceptable(Element, X, Y, TrunkRadius))
	{
		return 1;
	}
	const float Height = SampleLandscapeHeight(X, Y, TrunkRadius);
	const float OffsetZ = FMath::Lerp(TreeMinOffset.Z, TreeMaxOffset.Z, Stream.FRand());
	const FTransform Transform = TreeGeneratorPassRules::TreeTransform(YawFraction * 360.f, Scale, FVector(X + ElementOffset.X, Y + ElementOffset.Y, OffsetZ + Height + ElementOffset.Z));
	const bool bFree = TryPlantTree(Element, ETreeGeneratorPass::NearRandom, Transform, 5.f * Reach, TreeBaseProbabilityNearRandom, MinTreeProbabilityNearRandom,
		MaxTreeProbabilityNearRandom);
	return bFree ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Far clusters: groups of trees in the ring between the near and the far area.

bool ATreeGenerator::OpenCluster()
{
	// Clusters count when they are opened, whether or not a tree is planted in them.
	if (ClusterCount >= MaxClusterCount)
	{
		return false;
	}
	++ClusterCount;
	ClusterRadius = FMath::Min(FMath::Lerp(MinClusterRadius, MaxClusterRadius, Stream.FRand()), MaxClusterRadiusLimit);
	ClusterCentre = NextClusterCentre(ClusterRadius);
	const float Draw = Stream.FRand();
	// Both limits can occur: 3 to 6 with a draw of 0.5 gives 3 + floor(2) = 5, and a draw just
	// under 1 gives 6. A maximum below the minimum yields the minimum.
	ClusterTreesLeft = MaxClusterTreeCount < MinClusterTreeCount
		? MinClusterTreeCount
		: MinClusterTreeCount + FMath::FloorToInt(Draw * (float)(MaxClusterTreeCount - MinClusterTreeCount + 1));
	// Integer halving, such as 9 to 4, carries part of the earlier failures into the new cluster.
	Failures /= 2;
	return true;
}

uint8 ATreeGenerator::PlaceFarClusterTree()
{
	// Answers with the same codes as PlaceNearRandomTree; 2 also means that no further cluster may
	// be opened.
	if (ClusterTreesLeft <= 0 && !OpenCluster())
	{
		return 2;
	}
	// Every step spends one of the cluster's trees, so a cluster in blocked ground gives way.
	--ClusterTreesLeft;
	const int32 Picked = PickTreeElement(FarList);
	if (Picked == INDEX_NONE || FarList[Picked].KindIndex == INDEX_NONE)
	{
		return 2;
	}
	FTreeGeneratorElement& Element = FarList[Picked];
	float Scale = 1.f;
	FVector ElementOffset = FVector::ZeroVector;
	DrawElementScaleAndOffset(Element, Scale, ElementOffset);
	const float Half = ReachOf(Element, Scale) * 0.5f;
	const float TrunkRadius = Kinds[Element.KindIndex].TrunkRadius * Scale;
	// The loop ends only through its returns. 31 candidates are tested; the 32nd draws its five
	// numbers and then answers blocked, so checking before the draws would shift the random
	// stream.
	for (int32 Candidate = 0;; ++Candidate)
	{
		const float RadiusFraction = Stream.FRand();
		const float DirectionY = Stream.FRand() * 2.f - 1.f;
		const float DirectionX = Stream.FRand() * 2.f - 1.f;
		const float OffsetYFraction = Stream.FRand();
		const float OffsetXFraction = Stream.FRand();
		if (Candidate >= TreeGeneratorPassRules::ClusterCandidates)
		{
			return 1;
		}
		const FVector Direction = FVector(DirectionX, DirectionY, 0.f).GetSafeNormal();
		const FVector Offset(FMath::Lerp(TreeMinOffset.X, TreeMaxOffset.X, OffsetXFraction), FMath::Lerp(TreeMinOffset.Y, TreeMaxOffset.Y, OffsetYFraction), 0.f);
		// The fraction is used without a square root, so trees gather towards the cluster's
		// centre. Half holds them back from the rim before the offset is added.
		const FVector Position = ClusterCentre + Direction * RadiusFraction * (ClusterRadius - Half) + Offset;
		// The comparisons are strict: a point on the near border counts as outside the near area,
		// one on the far border as outside the far area.
		const bool bInsideNear = Position.X > NearArea.Min.X && Position.X < NearArea.Max.X && Position.Y > NearArea.Min.Y && Position.Y < NearArea.Max.Y;
		const bool bInsideFar = Position.X > FarArea.Min.X && Position.X < FarArea.Max.X && Position.Y > FarArea.Min.Y && Position.Y < FarArea.Max.Y;
		if (bInsideNear || !bInsideFar || !IsLandscapeSlopeAcceptable(Element, Position.X, Position.Y, TrunkRadius))
		{
			continue;
		}
		const float Height = SampleLandscapeHeight(Position.X, Position.Y, TrunkRadius);
		const float OffsetZ = FMath::Lerp(TreeMinOffset.Z, TreeMaxOffset.Z, Stream.FRand());
		const float Yaw = Stream.FRand() * 360.f;
		const FVector Location(Position.X + ElementOffset.X, Position.Y + ElementOffset.Y, OffsetZ + Height + ElementOffset.Z);
		const bool bFree = TryPlantTree(Element, ETreeGeneratorPass::Far, TreeGeneratorPassRules::TreeTransform(Yaw, Scale, Location), ClusterRadius * 0.5f, TreeBaseProbabilityBackground,
			MinTreeProbabilityBackground, MaxTreeProbabilityBackground);
		// The first candidate to pass the ground tests settles the step, even if TryPlantTree
		// finds it blocked.
		return bFree ? 0 : 1;
	}
}

// ---------------------------------------------------------------------------------------------
// Planting

bool ATreeGenerator::TryPlantTree(FTreeGeneratorElement& Element, ETreeGeneratorPass Pass, const FTransform& Transform, float InfluenceRadius, float Base,
	float Min, float Max)
{
	// Tells whether the spot is free, not whether a tree was planted: a free spot that loses the
	// roll also returns true.
	const FTreeShapes Shapes = BuildTreeShapes(Element.KindIndex, Transform);
	if (!ShapesInsideLimiters(Shapes) || !ShapesClearOfRooms(Shapes))
	{
		return false;
	}
	float Probability = Base;
	if (TouchesNeighbour(Shapes, Element.KindIndex, InfluenceRadius, Min, Max, Probability))
	{
		return false;
	}
	// The test against 0 comes first because a draw can be exactly 0 and would pass 0 >= 0. At 1
	// or more any draw plants.
	if (Probability > 0.f && FMath::Min(Probability, 1.f) >= Stream.FRand())
	{
		PlantTree(Element, Pass, Transform, Shapes);
	}
	return true;
}

void ATreeGenerator::PlantTree(FTreeGeneratorElement& Element, ETreeGeneratorPass Pass, const FTransform& Transform, const FTreeShapes& Shapes)
{
	// Element refers into the pass's list, and PickTreeElement compares this count with MaxCount.
	++Element.PlacedCount;
	++PlacedByPass[(int32)Pass];
	FTreeGeneratorPlacedTree& Tree = PlacedTrees.AddDefaulted_GetRef();
	Tree.KindIndex = Element.KindIndex;
	Tree.Transform = Transform;
	// PlacedShapes shares its index with PlacedTrees and the quad tree stores that index, so the
	// three must grow together.
	PlacedShapes.Add(Shapes);
	QuadTree.Insert(Shapes.Rect, PlacedTrees.Num() - 1);
}

void ATreeGenerator::CreateTreeInstances()
{
	const double StartTime = Now();
	TSet<UInstancedStaticMeshComponent*> Changed;
	for (int32 Index = LastCreatedIndex + 1; Index < PlacedTrees.Num(); ++Index)
	{
		LastCreatedIndex = Index;
		if (!PlacedTrees[Index].bCreated)
		{
			CreateTreeInstance(PlacedTrees[Index], Changed);
		}
		// Checked after the tree, so a call with trees waiting gets through at least one, however
		// long it takes.
		if (Now() - StartTime >= TreeGeneratorPassRules::InstanceSliceSeconds)
		{
			break;
		}
	}
	for (UInstancedStaticMeshComponent* Component : Changed)
	{
		if (UHierarchicalInstancedStaticMeshComponent* Hierarchical = Cast<UHierarchicalInstancedStaticMeshComponent>(Component))
		{
			// Rebuilding here costs one build per component and slice instead of one per added
			// instance. The first argument asks for an asynchronous build, used from two instances
			// up.
			Hierarchical->BuildTreeIfOutdated(Hierarchical->GetInstanceCount() > 1, false);
		}
	}
}

void ATreeGenerator::CreateTreeInstance(FTreeGeneratorPlacedTree& Tree, TSet<UInstancedStaticMeshComponent*>& Changed)
{
	// Set before anything can fail, so a tree without a usable component or class is not tried
	// again.
	Tree.bCreated = true;
	const FTreeGeneratorKind& Kind = Kinds[Tree.KindIndex];
	// A valid component index means the tree is drawn as an instance; otherwise an actor is
	// spawned. An invalid component does not fall back to an actor.
	if (HierarchicalInstancedMeshComponents.IsValidIndex(Kind.ComponentIndex))
	{
		UInstancedStaticMeshComponent* Component = HierarchicalInstancedMeshComponents[Kind.ComponentIndex];
		if (IsValid(Component))
		{
			Component->AddInstanceWorldSpace(Tree.Transform);
			Changed.Add(Component);
		}
		return;
	}
	const FTreeDefinition& Definition = RuntimeDefinitions[Kind.DefinitionIndex]->Definition;
	UWorld* World = GetWorld();
	if (Definition.ActorClass == nullptr || World == nullptr)
	{
		return;
	}
	// The engine's product keeps the rotation proper under a mirrored scale.
	if (AActor* Actor = World->SpawnActor<AActor>(Definition.ActorClass, Definition.ActorRelativeTransform * Tree.Transform))
	{
		SpawnedActors.Add(Actor);
	}
}
