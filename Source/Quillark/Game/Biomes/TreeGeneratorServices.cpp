// The tree generator's services: landscape height and slope, cluster centres and the free-spot tests.
#include "Game/Biomes/TreeGenerator.h"

#include "Collision/CollisionUtil.h"
#include "Components/SceneComponent.h"
#include "MathUtil.h"
#include "Game/Biomes/MapLandscapeComponent.h"
#include "Misc/ScopeLock.h"
#include "ZRNRuntimeLandscape.h"

namespace TreeGeneratorShapeRules
{
	// The absolute scale keeps the extents positive when a transform mirrors, while the axes come
	// from the rotation alone and stay unit length. A box 400 high at scale 1.5 gets ExtentZ 300.
	FOrientedBox OrientedBoxOf(const FBox& Local, const FTransform& Transform)
	{
		const FQuat Rotation = Transform.GetRotation();
		const FVector Scale = Transform.GetScale3D().GetAbs();
		const FVector Extent = Local.GetExtent() * Scale;
		FOrientedBox Box;
		Box.Center = Transform.TransformPosition(Local.GetCenter());
		Box.AxisX = Rotation.GetAxisX();
		Box.AxisY = Rotation.GetAxisY();
		Box.AxisZ = Rotation.GetAxisZ();
		Box.ExtentX = Extent.X;
		Box.ExtentY = Extent.Y;
		Box.ExtentZ = Extent.Z;
		return Box;
	}

	// Height is dropped, so the quad tree may report trees that lie above or below each other; the
	// shape tests after a query decide.
	FTreeGeneratorRect RectOf(const FBox& Box)
	{
		return {FVector2D(Box.Min.X, Box.Min.Y), FVector2D(Box.Max.X, Box.Max.Y)};
	}

	// Boxes that just touch count as overlapping, and an invalid box overlaps nothing.
	bool Overlaps2D(const FBox& A, const FBox& B)
	{
		return A.IsValid && B.IsValid && A.Min.X <= B.Max.X && B.Min.X <= A.Max.X && A.Min.Y <= B.Max.Y && B.Min.Y <= A.Max.Y;
	}

	// The share of the influence a neighbour at squared distance Distance adds: the most at
	// contact, the least at the edge of the influence.
	float Contribution(float Contact, float Influence, float Distance, float Min, float Max)
	{
		// Contact, Influence and Distance are all squared lengths. Radii summing to 100, an
		// influence of 500 and a distance of 300 give (90000 - 10000) / (250000 - 10000) = 1/3;
		// with Min 0.1 and Max 0.4 the share is 0.3.
		float Alpha = 0.f;
		if (Influence > Contact)
		{
			Alpha = FMath::Clamp((Distance - Contact) / (Influence - Contact), 0.f, 1.f);
		}
		else if (Influence < Contact)
		{
			Alpha = 1.f;
		}
		else
		{
			// Equal limits would divide by zero, so the share becomes a step at that distance.
			Alpha = Distance >= Influence ? 1.f : 0.f;
		}
		return Min != Max ? FMath::Lerp(Max, Min, Alpha) : Max;
	}
}


// Without a landscape the answer is the root component's height, or 0 without a root, and
// OutNormal is left as the caller set it.
float ATreeGenerator::SampleLandscapeHeight(float X, float Y, float Radius, FVector* OutNormal) const
{
	FScopeLock ScopeLock(&Lock);
	if (IsValid(RuntimeLandscape))
	{
		return RuntimeLandscape->GetSampledHeight(FVector(X, Y, 0.f), Radius, OutNormal);
	}
	return RootComponent != nullptr ? RootComponent->GetComponentLocation().Z : 0.f;
}

bool ATreeGenerator::IsLandscapeSlopeAcceptable(const FTreeGeneratorElement& Element, float X, float Y, float Radius) const
{
	FScopeLock ScopeLock(&Lock);
	// Compared with the up component of the unit normal, which is the cosine of the slope: at 0.9
	// a slope of 30 degrees (0.866) is refused and one of 20 degrees (0.94) accepted.
	const float MinUp = RuntimeDefinitions[Element.DefinitionIndex]->Definition.LandscapeNormalAngle;
	if (MinUp <= 0.f)
	{
		return true;
	}
	if (!IsValid(RuntimeLandscape))
	{
		// A tree that asks for a slope is refused when there is no landscape to measure.
		return false;
	}
	FVector Normal = FVector::UpVector;
	RuntimeLandscape->GetSampledHeight(FVector(X, Y, 0.f), Radius, &Normal);
	return FVector::DotProduct(Normal, FVector::UpVector) >= MinUp;
}

// Picks by weight among the elements below their MaxCount; a MaxCount under 1 sets no limit. With
// weights 1 and 3 a draw of 0.5 gives 2: the first element leaves 1, and the second, at 3, is
// chosen. INDEX_NONE means every element is used up, and then nothing is drawn.
int32 ATreeGenerator::PickTreeElement(const TArray<FTreeGeneratorElement>& List) const
{
	FScopeLock ScopeLock(&Lock);
	auto IsCandidate = [](const FTreeGeneratorElement& Element) { return Element.Reference.MaxCount < 1 || Element.PlacedCount < Element.Reference.MaxCount; };
	float Total = 0.f;
	bool bAny = false;
	for (const FTreeGeneratorElement& Element : List)
	{
		if (IsCandidate(Element))
		{
			Total += Element.Reference.Weight;
			bAny = true;
		}
	}
	if (!bAny)
	{
		return INDEX_NONE;
	}
	float Remaining = Stream.FRand() * Total;
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		if (!IsCandidate(List[Index]))
		{
			continue;
		}
		if (List[Index].Reference.Weight >= Remaining)
		{
			return Index;
		}
		Remaining -= List[Index].Reference.Weight;
	}
	// Rounding left the walk without a choice.
	return List.IsEmpty() ? 0 : FMath::Min(FMath::FloorToInt(Stream.FRand() * List.Num()), List.Num() - 1);
}

FVector ATreeGenerator::NextClusterCentre(float Radius)
{
	FScopeLock ScopeLock(&Lock);
	float Sin = 0.f;
	float Cos = 0.f;
	FMath::SinCos(&Sin, &Cos, FMath::UnwindRadians(ClusterAngle));
	// The direction is mapped from disc to square because the ring between the areas is
	// rectangular.
	const FVector2D Square = UMathUtil::EllipticalDiscToSquare(FVector2D(Cos, Sin).GetSafeNormal());
	const float Half = Radius * 0.5f;
	const FVector FarSize = FarArea.Max - FarArea.Min;
	// Half the cluster radius is kept from both borders. A near size of 1000, a far size of 5000
	// and radius 400 give 700 to 2300 from the centre, before Square scales the value.
	const float InnerX = NearSize.X * 0.5f + Half;
	const float OuterX = FarSize.X * 0.5f - Half;
	const float InnerY = NearSize.Y * 0.5f + Half;
	const float OuterY = FarSize.Y * 0.5f - Half;
	const float X = NearCentre.X + Square.X * (InnerX + Stream.FRand() * (OuterX - InnerX));
	const float Y = NearCentre.Y + Square.Y * (InnerY + Stream.FRand() * (OuterY - InnerY));
	const float Turn = Stream.FRand();
	// A full turn divided by the expected number of clusters: a FarTarget of 60 with 4 to 8 trees
	// each makes 10 clusters, so 36 degrees. The next line varies that from 27 to 45 degrees.
	const float Step = 2.f * PI / ((float)FarTarget * 2.f / (float)(MinClusterTreeCount + MaxClusterTreeCount));
	ClusterAngle += Step * (0.75f + 0.5f * Turn);
	if (ClusterAngle > 2.f * PI)
	{
		ClusterAngle -= 2.f * PI;
	}
	// The height is a placeholder; PlaceFarClusterTree uses X and Y and samples the landscape for
	// Z.
	return FVector(X, Y, NearArea.Min.Z);
}

ATreeGenerator::FTreeShapes ATreeGenerator::BuildTreeShapes(int32 KindIndex, const FTransform& Transform) const
{
	const FTreeGeneratorKind& Kind = Kinds[KindIndex];
	const float Scale = Transform.GetScale3D().GetAbsMax();
	FTreeShapes Shapes;
	const FVector Trunk(Kind.TrunkRadius, Kind.TrunkRadius, 0.f);
	const FVector Origin(Kind.Origin.X, Kind.Origin.Y, 0.f);
	const FBox TrunkBox(Origin - Trunk, Origin + Trunk + FVector(0.f, 0.f, Kind.TrunkHeight));
	// Each part is kept in two forms: the collision mesh for rooms and limiters, the oriented box
	// for tests between trees.
	Shapes.TrunkMesh = FCollisionMesh(TrunkBox, Transform);
	Shapes.Trunk = TreeGeneratorShapeRules::OrientedBoxOf(TrunkBox, Transform);
	Shapes.TrunkCentre = Shapes.Trunk.Center;
	Shapes.TrunkRadius = Kind.TrunkRadius * Scale;
	FBox Bounds = Shapes.TrunkMesh.GetWorldBounds();
	// Desert mode drops the canopy. Otherwise it fills the space above the trunk: a trunk height
	// of 300 and a height of 800 give a box from 300 to 800.
	Shapes.bHasCanopy = !bDesertMode && Kind.Height - Kind.TrunkHeight > 0.f && Kind.CanopyRadius > 0.f;
	if (Shapes.bHasCanopy)
	{
		const FVector Canopy(Kind.CanopyRadius, Kind.CanopyRadius, 0.f);
		const FBox CanopyBox(Origin - Canopy + FVector(0.f, 0.f, Kind.TrunkHeight), Origin + Canopy + FVector(0.f, 0.f, Kind.Height));
		Shapes.CanopyMesh = FCollisionMesh(CanopyBox, Transform);
		Shapes.Canopy = TreeGeneratorShapeRules::OrientedBoxOf(CanopyBox, Transform);
		Shapes.CanopyRadius = Kind.CanopyRadius * Scale;
		Bounds += Shapes.CanopyMesh.GetWorldBounds();
	}
	// Covers trunk and canopy together, since the quad tree finds a planted tree by this rectangle
	// alone.
	Shapes.Rect = TreeGeneratorShapeRules::RectOf(Bounds);
	return Shapes;
}

bool ATreeGenerator::TouchesPlacedTree(const FCollisionMesh& Shape, bool bCanopies) const
{
	FScopeLock ScopeLock(&Lock);
	if (PlacedTrees.IsEmpty() || !Shape.IsValid())
	{
		return false;
	}
	// QueryScratch is shared by the placement tests, so nothing called inside the loop may run
	// another query.
	QueryScratch.Reset();
	QuadTree.Query(TreeGeneratorShapeRules::RectOf(Shape.GetWorldBounds()), QueryScratch);
	for (const int32 Index : QueryScratch)
	{
		const FTreeShapes& Placed = PlacedShapes[Index];
		if (Shape.Intersect(Placed.TrunkMesh) || (bCanopies && Placed.bHasCanopy && Shape.Intersect(Placed.CanopyMesh)))
		{
			return true;
		}
	}
	return false;
}

bool ATreeGenerator::IsClearOfRooms(const FCollisionMesh& Trunk, const FCollisionMesh& Canopy) const
{
	FScopeLock ScopeLock(&Lock);
	const bool bCanopy = !bDesertMode && Canopy.IsValid();
	// Rooms are looked for only where the tree overlaps the near area seen from above; elsewhere
	// the costlier tests are skipped.
	if (!TreeGeneratorShapeRules::Overlaps2D(Trunk.GetWorldBounds(), NearArea) && !(bCanopy && TreeGeneratorShapeRules::Overlaps2D(Canopy.GetWorldBounds(), NearArea)))
	{
		return true;
	}
	if (bDesertMode)
	{
		const FBox Bounds = Trunk.GetWorldBounds();
		// The axes keep their defaults, the world's, which suits the axis-aligned bounds. A turned
		// trunk is therefore tested a little larger than it is.
		FOrientedBox TrunkBox;
		TrunkBox.Center = Bounds.GetCenter();
		const FVector Extent = Bounds.GetExtent();
		TrunkBox.ExtentX = Extent.X;
		TrunkBox.ExtentY = Extent.Y;
		TrunkBox.ExtentZ = Extent.Z;
		return !DesertBoxes.ContainsByPredicate([&TrunkBox](const FOrientedBox& Box) { return FCollisionUtil::OrientedBoxOrientedBoxIntersection(TrunkBox, Box); });
	}
	if (IsValid(MapLandscapeComponent))
	{
		return !MapLandscapeComponent->IntersectsRoom(Trunk) && !(bCanopy && MapLandscapeComponent->IntersectsRoom(Canopy));
	}
	return true;
}

bool ATreeGenerator::ShapesClearOfRooms(const FTreeShapes& Shapes) const
{
	return IsClearOfRooms(Shapes.TrunkMesh, Shapes.CanopyMesh);
}

// Without limiters any place is allowed. With them, touching one is enough; the tree need not lie
// wholly inside.
bool ATreeGenerator::ShapesInsideLimiters(const FTreeShapes& Shapes) const
{
	if (Limiters.IsEmpty())
	{
		return true;
	}
	return Limiters.ContainsByPredicate([this, &Shapes](const FCollisionMesh& Limiter) {
		return Limiter.Intersect(Shapes.TrunkMesh) || (!bDesertMode && Shapes.bHasCanopy && Limiter.Intersect(Shapes.CanopyMesh));
	});
}

// Trunks may not cross. A trunk inside a canopy is judged by the setting of the tree that owns the
// trunk, hence bAllowMine for the new tree and bAllowTheirs for the placed one. Two canopies may
// overlap.
bool ATreeGenerator::ClashesWithPlaced(const FTreeShapes& Shapes, bool bAllowMine, int32 PlacedIndex) const
{
	const FTreeShapes& Other = PlacedShapes[PlacedIndex];
	const bool bAllowTheirs = RuntimeDefinitions[Kinds[PlacedTrees[PlacedIndex].KindIndex].DefinitionIndex]->Definition.bAllowTrunkCanopyIntersection;
	return FCollisionUtil::OrientedBoxOrientedBoxIntersection(Shapes.Trunk, Other.Trunk)
		|| (!bAllowMine && Other.bHasCanopy && FCollisionUtil::OrientedBoxOrientedBoxIntersection(Shapes.Trunk, Other.Canopy))
		|| (!bAllowTheirs && Shapes.bHasCanopy && FCollisionUtil::OrientedBoxOrientedBoxIntersection(Other.Trunk, Shapes.Canopy));
}

// The near rows' test: any clash refuses the spot, and neighbours do not change the probability as
// they do in TouchesNeighbour.
bool ATreeGenerator::CanPlaceTreeAt(const FTreeGeneratorElement& Element, const FTreeShapes& Shapes) const
{
	if (!ShapesInsideLimiters(Shapes) || !ShapesClearOfRooms(Shapes))
	{
		return false;
	}
	const bool bAllowMine = RuntimeDefinitions[Element.DefinitionIndex]->Definition.bAllowTrunkCanopyIntersection;
	QueryScratch.Reset();
	QuadTree.Query(Shapes.Rect, QueryScratch);
	for (const int32 Index : QueryScratch)
	{
		if (ClashesWithPlaced(Shapes, bAllowMine, Index))
		{
			return false;
		}
	}
	return true;
}

bool ATreeGenerator::TouchesNeighbour(const FTreeShapes& Shapes, int32 KindIndex, float InfluenceRadius, float Min, float Max,
	float& InOutProbability) const
{
	const bool bAllowMine = RuntimeDefinitions[Kinds[KindIndex].DefinitionIndex]->Definition.bAllowTrunkCanopyIntersection;
	const float Influence = InfluenceRadius * InfluenceRadius;
	const FVector2D Centre(Shapes.TrunkCentre.X, Shapes.TrunkCentre.Y);
	FTreeGeneratorRect Around = Shapes.Rect;
	// Widened to the influence radius so that the query also returns trees that add to the chance
	// without touching this one.
	Around.Min = FVector2D(FMath::Min(Around.Min.X, Centre.X - InfluenceRadius), FMath::Min(Around.Min.Y, Centre.Y - InfluenceRadius));
	Around.Max = FVector2D(FMath::Max(Around.Max.X, Centre.X + InfluenceRadius), FMath::Max(Around.Max.Y, Centre.Y + InfluenceRadius));
	QueryScratch.Reset();
	QuadTree.Query(Around, QueryScratch);
	for (const int32 Index : QueryScratch)
	{
		const FTreeShapes& Other = PlacedShapes[Index];
		const float Distance = FVector2D::DistSquared(Centre, FVector2D(Other.TrunkCentre.X, Other.TrunkCentre.Y));
		if (Distance > Influence)
		{
			continue;
		}
		if (ClashesWithPlaced(Shapes, bAllowMine, Index))
		{
			// InOutProbability may hold a partial sum here; TryPlantTree discards it when this
			// returns true.
			return true;
		}
		const bool bCanopiesMeet = !bDesertMode && Shapes.bHasCanopy && Other.bHasCanopy
			&& FCollisionUtil::OrientedBoxOrientedBoxIntersection(Shapes.Canopy, Other.Canopy);
		// Contact is measured between canopies where they meet and between trunks otherwise: trunk
		// radii 30 and 50 give 80 squared, 6400.
		const float R1 = bCanopiesMeet ? Shapes.CanopyRadius : Shapes.TrunkRadius;
		const float R2 = bCanopiesMeet ? Other.CanopyRadius : Other.TrunkRadius;
		// The shares add up without a limit: a base of 0.2 with neighbours adding 0.3 and 0.1
		// makes 0.6. TryPlantTree caps the sum at 1.
		InOutProbability += TreeGeneratorShapeRules::Contribution((R1 + R2) * (R1 + R2), Influence, Distance, Min, Max);
	}
	return false;
}
