#include "Layout/Geometry.h"

FVector2D FGeometry::AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const
{
	return Scale != 0.f ? (AbsoluteCoordinate - AbsolutePosition) / Scale : FVector2D(0.f, 0.f);
}

bool FGeometry::IsUnderLocation(const FVector2D& AbsoluteCoordinate) const
{
	const FVector2D Local = AbsoluteToLocal(AbsoluteCoordinate);
	return Local.X >= 0.f && Local.Y >= 0.f && Local.X <= Size.X && Local.Y <= Size.Y;
}

FGeometry FGeometry::MakeChild(const FVector2D& LocalOffset, const FVector2D& LocalSize, float ChildScale) const
{
	return FGeometry(LocalSize, LocalToAbsolute(LocalOffset), Scale * ChildScale);
}
