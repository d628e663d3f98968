#include "Private/NavigationGeometry.h"

#include "CollisionShape.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "NavigationData.h"
#include "NavigationRelevantData.h"
#include "Private/RecastCoordinates.h"

#include <cfloat>

namespace
{
bool TouchesBounds(const FBox& Box, const TArray<FBox>& Bounds, float Margin)
{
	for (const FBox& Each : Bounds)
	{
		if (Box.Intersect(Each.ExpandBy(Margin)))
		{
			return true;
		}
	}
	return false;
}

// The half extent of the box that stands in for a shape; zero for a shape with no volume.
FVector StandInExtent(const FCollisionShape& Shape)
{
	if (Shape.IsBox())
	{
		return Shape.GetBox();
	}
	if (Shape.IsSphere())
	{
		return FVector(Shape.GetSphereRadius());
	}
	if (Shape.IsCapsule())
	{
		return FVector(Shape.GetCapsuleRadius(), Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight());
	}
	return FVector::ZeroVector;
}

bool IsNavigationGeometry(const UPrimitiveComponent& Component)
{
	return Component.IsRegistered() && Component.IsQueryCollisionEnabled() && Component.GetCollisionObjectType() == ECC_WorldStatic;
}
}

void FNavigationGeometry::FSolid::CacheColumn()
{
	const FQuat& Rotation = Transform.GetRotation();
	// With no rotation the line's direction is exactly (0, 0, 1) and its height in the box's
	// frame exactly -Z of the centre, wherever it stands: the clip gives the same bits anywhere.
	bUpright = Rotation.X == 0.f && Rotation.Y == 0.f && Rotation.Z == 0.f;
	const FVector& Centre = Transform.GetTranslation();
	bUprightHit = bUpright && ClipColumn(Centre.X, Centre.Y, UprightBottom, UprightTop);
}

bool FNavigationGeometry::FSolid::GetColumn(float X, float Y, float& OutBottom, float& OutTop) const
{
	if (!bUpright)
	{
		return ClipColumn(X, Y, OutBottom, OutTop);
	}
	// The clip's tests on the two level axes, in its own arithmetic.
	const FVector& Centre = Transform.GetTranslation();
	if (FMath::Abs(X - Centre.X) > Extent.X || FMath::Abs(Y - Centre.Y) > Extent.Y)
	{
		return false;
	}
	OutBottom = UprightBottom;
	OutTop = UprightTop;
	return bUprightHit;
}

bool FNavigationGeometry::FSolid::ClipColumn(float X, float Y, float& OutBottom, float& OutTop) const
{
	// The line (X, Y, t) in the box's frame, clipped against its three slabs.
	const FVector Origin = Transform.InverseTransformPositionNoScale(FVector(X, Y, 0.f));
	const FVector Direction = Transform.InverseTransformVectorNoScale(FVector(0.f, 0.f, 1.f));
	float Enter = -FLT_MAX;
	float Leave = FLT_MAX;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		if (FMath::Abs(Direction[Axis]) < KINDA_SMALL_NUMBER)
		{
			if (FMath::Abs(Origin[Axis]) > Extent[Axis])
			{
				return false;
			}
			continue;
		}
		float Near = (-Extent[Axis] - Origin[Axis]) / Direction[Axis];
		float Far = (Extent[Axis] - Origin[Axis]) / Direction[Axis];
		if (Near > Far)
		{
			Swap(Near, Far);
		}
		Enter = FMath::Max(Enter, Near);
		Leave = FMath::Min(Leave, Far);
	}
	if (Enter > Leave)
	{
		return false;
	}
	OutBottom = Enter;
	OutTop = Leave;
	return true;
}

void FNavigationGeometry::AddBox(const FTransform& Transform, const FVector& Extent)
{
	FSolid& Solid = Solids.AddDefaulted_GetRef();
	Solid.Transform = Transform;
	Solid.Extent = Extent;
	Solid.EngineBox = FBox(-Extent, Extent).TransformBy(Transform);
	Solid.CacheColumn();
	RecastCoordinates::BoxToRecast(Solid.EngineBox, Solid.Min, Solid.Max);

	const int32 First = Verts.Num() / 3;
	for (int32 Corner = 0; Corner < 8; ++Corner)
	{
		const FVector Local((Corner & 1) ? Extent.X : -Extent.X, (Corner & 2) ? Extent.Y : -Extent.Y, (Corner & 4) ? Extent.Z : -Extent.Z);
		float Out[3];
		RecastCoordinates::ToRecast(Transform.TransformPositionNoScale(Local), Out);
		Verts.Append(Out, 3);
	}
	// Each face is the quad of the two other axes U and V (in cyclic order, so U x V points
	// along the face's axis), listed so that in engine space its winding faces outwards.
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		const int32 U = 1 << ((Axis + 1) % 3);
		const int32 V = 1 << ((Axis + 2) % 3);
		for (int32 Side = 0; Side < 2; ++Side)
		{
			const int32 Base = Side != 0 ? (1 << Axis) : 0;
			int32 Quad[4] = {Base, Base | U, Base | U | V, Base | V};
			if (Side == 0)
			{
				Swap(Quad[1], Quad[3]);
			}
			// Reversed on the way to Recast, whose space is the mirror image.
			const int32 Triangles[6] = {Quad[0], Quad[2], Quad[1], Quad[0], Quad[3], Quad[2]};
			for (int32 Index : Triangles)
			{
				Tris.Add(First + Index);
			}
		}
	}
}

FNavigationGeometry FNavigationGeometry::Gather(const UWorld& World, const TArray<FBox>& Bounds, float Margin)
{
	FNavigationGeometry Geometry;
	TArray<UPrimitiveComponent*> Components;
	for (TActorIterator<AActor> It(&World); It; ++It)
	{
		Components.Reset();
		It->GetComponents(Components);
		for (const UPrimitiveComponent* Component : Components)
		{
			if (!IsValid(Component) || !IsNavigationGeometry(*Component))
			{
				continue;
			}
			const FVector Extent = StandInExtent(Component->GetCollisionShape());
			const FTransform Transform(Component->GetComponentQuat(), Component->GetComponentLocation());
			if (Extent.IsNearlyZero() || Extent.ContainsNaN() || Transform.ContainsNaN()
				|| !TouchesBounds(FBox(-Extent, Extent).TransformBy(Transform), Bounds, Margin))
			{
				continue;
			}
			Geometry.AddBox(Transform, Extent);
		}
	}
	return Geometry;
}

void FNavigationGeometry::GatherLinks(const UWorld& World, const TArray<FBox>& Bounds, float Margin, const ANavigationData& NavData)
{
	for (TActorIterator<AActor> It(&World); It; ++It)
	{
		FNavigationRelevantData Data;
		NavigationHelper::GatherNavigationData(**It, Data);
		for (const FNavigationLink& Link : Data.Modifiers.Links)
		{
			const int32 AreaID = NavData.GetAreaID(Link.GetAreaClass());
			const FVector Reach(Link.SnapRadius);
			const FBox LinkBox = FBox(Link.Left - Reach, Link.Left + Reach) + FBox(Link.Right - Reach, Link.Right + Reach);
			if (AreaID == INDEX_NONE || Link.Left.ContainsNaN() || Link.Right.ContainsNaN() || !FMath::IsFinite(Link.SnapRadius)
				|| !TouchesBounds(LinkBox, Bounds, Margin))
			{
				continue;
			}
			FLink& Out = Links.AddDefaulted_GetRef();
			const bool bReversed = Link.Direction == ENavLinkDirection::RightToLeft;
			RecastCoordinates::ToRecast(bReversed ? Link.Right : Link.Left, Out.Start);
			RecastCoordinates::ToRecast(bReversed ? Link.Left : Link.Right, Out.End);
			Out.Radius = FMath::Max(1.f, Link.SnapRadius);
			Out.Area = uint8(AreaID);
			Out.Flags = NavData.GetAreaFlags(AreaID);
			Out.bBothWays = Link.Direction == ENavLinkDirection::BothWays;
			Out.UserId = Link.UserId;
		}
	}
}
