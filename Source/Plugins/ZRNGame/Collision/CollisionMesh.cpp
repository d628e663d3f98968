#include "Collision/CollisionMesh.h"

namespace
{
	// Separating-axis test of one triangle against a box centred at the origin: the box's three
	// axes, the triangle's normal and the nine edge cross products.
	bool CollisionTriangleTouchesBox(const FVector& A, const FVector& B, const FVector& C, const FVector& HalfSize)
	{
		const FVector Edges[3] = {B - A, C - B, A - C};
		const FVector Axes[3] = {FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(0.f, 0.f, 1.f)};
		auto Separates = [&](const FVector& Axis)
		{
			if (Axis.SizeSquared() < UE_SMALL_NUMBER)
			{
				return false;
			}
			const double PA = FVector::DotProduct(A, Axis);
			const double PB = FVector::DotProduct(B, Axis);
			const double PC = FVector::DotProduct(C, Axis);
			const double Radius = HalfSize.X * FMath::Abs(Axis.X) + HalfSize.Y * FMath::Abs(Axis.Y) + HalfSize.Z * FMath::Abs(Axis.Z);
			return FMath::Min3(PA, PB, PC) > Radius || FMath::Max3(PA, PB, PC) < -Radius;
		};
		for (const FVector& Axis : Axes)
		{
			if (Separates(Axis))
			{
				return false;
			}
		}
		if (Separates(FVector::CrossProduct(Edges[0], Edges[1])))
		{
			return false;
		}
		for (const FVector& Axis : Axes)
		{
			for (const FVector& Edge : Edges)
			{
				if (Separates(FVector::CrossProduct(Axis, Edge)))
				{
					return false;
				}
			}
		}
		return true;
	}
}

FCollisionMesh::FCollisionMesh(const FBox& InBox, const FTransform& InTransform)
	: Box(InBox)
	, Transform(InTransform)
{
}

FCollisionMesh::FCollisionMesh(const TArray<FVector>& InTriangles, const FTransform& InTransform)
	: Box(InTriangles)
	, Triangles(InTriangles)
	, Transform(InTransform)
{
	Triangles.SetNum(Triangles.Num() / 3 * 3);
}

FCollisionMesh FCollisionMesh::TransformBy(const FTransform& InTransform) const
{
	FCollisionMesh Moved = *this;
	Moved.Transform = Transform * InTransform;
	return Moved;
}

bool FCollisionMesh::Intersect(const FBox& WorldBox) const
{
	if (!WorldBox.IsValid || (Triangles.IsEmpty() && !Box.IsValid))
	{
		return false;
	}
	const FVector Center = WorldBox.GetCenter();
	const FVector HalfSize = WorldBox.GetExtent();
	const bool bSolid = Triangles.IsEmpty();
	if (bSolid && Box.IsInsideOrOn(Transform.InverseTransformPosition(Center)))
	{
		return true;
	}
	// The solid box as its own twelve triangles, so that one test serves both kinds; a query box
	// wholly inside the solid box is caught apart.
	// A triangle surface is read where it is; only a solid box makes its faces.
	TArray<FVector> BoxSurface;
	const TArray<FVector>& Surface = bSolid ? (BoxSurface = BoxTriangles(Box)) : Triangles;
	for (int32 Index = 0; Index + 2 < Surface.Num(); Index += 3)
	{
		const FVector A = Transform.TransformPosition(Surface[Index]) - Center;
		const FVector B = Transform.TransformPosition(Surface[Index + 1]) - Center;
		const FVector C = Transform.TransformPosition(Surface[Index + 2]) - Center;
		if (CollisionTriangleTouchesBox(A, B, C, HalfSize))
		{
			return true;
		}
	}
	return false;
}

bool FCollisionMesh::Intersect(const FCollisionMesh& Other) const
{
	if (!IsValid() || !Other.IsValid())
	{
		return false;
	}
	const bool bSolid = Triangles.IsEmpty();
	const bool bOtherSolid = Other.Triangles.IsEmpty();
	if (!bSolid && !bOtherSolid)
	{
		return Intersect(Other.GetWorldBounds());
	}
	// Test in the space of a solid box, where it is axis-aligned.
	const FCollisionMesh& Solid = bOtherSolid ? Other : *this;
	const FCollisionMesh& Shape = bOtherSolid ? *this : Other;
	const FVector Center = Solid.Box.GetCenter();
	const FVector HalfSize = Solid.Box.GetExtent();
	TArray<FVector> BoxSurface;
	const TArray<FVector>& Surface = Shape.Triangles.IsEmpty() ? (BoxSurface = BoxTriangles(Shape.Box)) : Shape.Triangles;
	auto ToSolid = [&](const FVector& Vertex) { return Solid.Transform.InverseTransformPosition(Shape.Transform.TransformPosition(Vertex)) - Center; };
	for (int32 Index = 0; Index + 2 < Surface.Num(); Index += 3)
	{
		if (CollisionTriangleTouchesBox(ToSolid(Surface[Index]), ToSolid(Surface[Index + 1]), ToSolid(Surface[Index + 2]), HalfSize))
		{
			return true;
		}
	}
	// No face crosses the solid box: the other volume may still lie wholly inside it, or (when it
	// is a solid box too) hold it wholly inside.
	if (!Surface.IsEmpty() && Solid.Box.IsInsideOrOn(ToSolid(Surface[0]) + Center))
	{
		return true;
	}
	return Shape.Triangles.IsEmpty() && Shape.Box.IsInsideOrOn(Shape.Transform.InverseTransformPosition(Solid.Transform.TransformPosition(Center)));
}

FBox FCollisionMesh::GetWorldBounds() const
{
	FBox Bounds(ForceInit);
	if (!Triangles.IsEmpty())
	{
		for (const FVector& Vertex : Triangles)
		{
			Bounds += Transform.TransformPosition(Vertex);
		}
		return Bounds;
	}
	return Box.IsValid ? Box.TransformBy(Transform) : Bounds;
}

TArray<FVector> FCollisionMesh::BoxTriangles(const FBox& Box)
{
	const FVector& L = Box.Min;
	const FVector& H = Box.Max;
	const FVector P[8] = {{L.X, L.Y, L.Z}, {H.X, L.Y, L.Z}, {H.X, H.Y, L.Z}, {L.X, H.Y, L.Z}, {L.X, L.Y, H.Z}, {H.X, L.Y, H.Z}, {H.X, H.Y, H.Z}, {L.X, H.Y, H.Z}};
	const int32 Faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
	TArray<FVector> Out;
	Out.Reserve(36);
	for (const auto& Face : Faces)
	{
		Out.Append({P[Face[0]], P[Face[1]], P[Face[2]], P[Face[0]], P[Face[2]], P[Face[3]]});
	}
	return Out;
}
