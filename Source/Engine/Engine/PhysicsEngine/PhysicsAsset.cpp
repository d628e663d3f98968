/*
 * Finds a body by its bone, and a body's nearest point by moving the query into the shape's frame,
 * clamping it there and turning the result back.
 */
#include "PhysicsEngine/PhysicsAsset.h"

float FPhysicsAssetBody::ClosestPoint(const FVector& LocalPoint, FVector& OutPoint) const
{
	const FQuat Orientation = Rotation.Quaternion();
	const FVector InShape = Orientation.UnrotateVector(LocalPoint - Center);
	FVector OnShape;
	if (Shape == EPhysicsAssetShape::Box || Shape == EPhysicsAssetShape::Convex)
	{
		OnShape = FVector(FMath::Clamp(InShape.X, -BoxExtent.X, BoxExtent.X), FMath::Clamp(InShape.Y, -BoxExtent.Y, BoxExtent.Y),
			FMath::Clamp(InShape.Z, -BoxExtent.Z, BoxExtent.Z));
	}
	else
	{
		const float HalfLength = Shape == EPhysicsAssetShape::Sphere ? 0.f : Length * 0.5f;
		const FVector OnAxis(0.f, 0.f, FMath::Clamp(InShape.Z, -HalfLength, HalfLength));
		const FVector Offset = InShape - OnAxis;
		const float OffsetSize = Offset.Size();
		// With Radius 2 and a point 5 from the axis, the offset is scaled by 0.4 and the distance
		// comes out as 3. A point within Radius is kept as it is, which avoids dividing by a zero
		// offset.
		OnShape = OffsetSize <= Radius ? InShape : OnAxis + Offset * (Radius / OffsetSize);
	}
	OutPoint = Center + Orientation.RotateVector(OnShape);
	return FVector::Dist(InShape, OnShape);
}

int32 UPhysicsAsset::FindBodyIndex(FName BoneName) const
{
	for (int32 Index = 0; Index < Bodies.Num(); ++Index)
	{
		if (Bodies[Index].BoneName == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
