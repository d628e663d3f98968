#include "Private/CollisionBoxSweep.h"

namespace
{
	// Edge pairs closer to parallel than this give no axis of their own: the face axes already
	// separate such boxes.
	constexpr float ParallelAxisSizeSquared = 1e-8f;
	// A box axis this close to square with the contact normal lies along the touching feature.
	constexpr float FlatAxisDot = 1e-4f;

	struct FBox3
	{
		FVector Axes[3];
		FVector Extent;
		FVector Centre;
	};

	FBox3 MakeBox3(const FVector& Extent, const FQuat& Rotation, const FVector& Centre)
	{
		return {{Rotation.GetAxisX(), Rotation.GetAxisY(), Rotation.GetAxisZ()}, Extent, Centre};
	}

	float ProjectedRadius(const FBox3& Box, const FVector& Axis)
	{
		return Box.Extent.X * FMath::Abs(Box.Axes[0] | Axis) + Box.Extent.Y * FMath::Abs(Box.Axes[1] | Axis) + Box.Extent.Z * FMath::Abs(Box.Axes[2] | Axis);
	}

	// The part of a box furthest along a direction: a corner, an edge or a face, as its centre and
	// the half spans it extends along.
	struct FFeature
	{
		FVector Centre;
		FVector Spans[3];
		int32 NumSpans = 0;
	};

	FFeature FurthestFeature(const FBox3& Box, const FVector& Direction)
	{
		FFeature Feature;
		Feature.Centre = Box.Centre;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const float Dot = Box.Axes[Axis] | Direction;
			const FVector Half = Box.Axes[Axis] * Box.Extent[Axis];
			if (FMath::Abs(Dot) < FlatAxisDot)
			{
				Feature.Spans[Feature.NumSpans++] = Half;
			}
			else
			{
				Feature.Centre += Dot > 0.f ? Half : -Half;
			}
		}
		return Feature;
	}

	// The point of a feature nearest to a point of the contact plane.
	FVector ClampIntoFeature(const FFeature& Feature, const FVector& Point)
	{
		FVector Result = Feature.Centre;
		for (int32 Span = 0; Span < Feature.NumSpans; ++Span)
		{
			const float SizeSquared = Feature.Spans[Span].SizeSquared();
			const float Along = SizeSquared > 0.f ? ((Point - Feature.Centre) | Feature.Spans[Span]) / SizeSquared : 0.f;
			Result += Feature.Spans[Span] * FMath::Clamp(Along, -1.f, 1.f);
		}
		return Result;
	}

	FVector ContactPoint(const FBox3& Moving, const FBox3& Resting, const FVector& Normal)
	{
		const FFeature MovingSide = FurthestFeature(Moving, -Normal);
		const FFeature RestingSide = FurthestFeature(Resting, Normal);
		if (MovingSide.NumSpans == 1 && RestingSide.NumSpans == 1)
		{
			FVector OnMoving;
			FVector OnResting;
			FMath::SegmentDistToSegmentSafe(MovingSide.Centre - MovingSide.Spans[0], MovingSide.Centre + MovingSide.Spans[0], RestingSide.Centre - RestingSide.Spans[0],
				RestingSide.Centre + RestingSide.Spans[0], OnMoving, OnResting);
			return OnResting;
		}
		// The sharper feature touches inside the flatter one.
		if (MovingSide.NumSpans <= RestingSide.NumSpans)
		{
			return ClampIntoFeature(RestingSide, MovingSide.Centre);
		}
		return ClampIntoFeature(MovingSide, RestingSide.Centre);
	}
}

bool SweepBoxAgainstBox(const FVector& MovingExtent, const FQuat& MovingRotation, const FVector& Start, const FVector& Delta, const FVector& RestingExtent,
	const FQuat& RestingRotation, const FVector& RestingCentre, FCollisionBoxSweepHit& OutHit)
{
	const FBox3 Moving = MakeBox3(MovingExtent, MovingRotation, Start);
	const FBox3 Resting = MakeBox3(RestingExtent, RestingRotation, RestingCentre);
	FVector Axes[15];
	int32 NumAxes = 0;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Axes[NumAxes++] = Moving.Axes[Index];
		Axes[NumAxes++] = Resting.Axes[Index];
	}
	for (const FVector& MovingAxis : Moving.Axes)
	{
		for (const FVector& RestingAxis : Resting.Axes)
		{
			const FVector Cross = MovingAxis ^ RestingAxis;
			const float SizeSquared = Cross.SizeSquared();
			if (SizeSquared > ParallelAxisSizeSquared)
			{
				Axes[NumAxes++] = Cross * FMath::InvSqrt(SizeSquared);
			}
		}
	}
	// The boxes overlap while they overlap along every axis: from the latest entry along any axis
	// to the earliest exit.
	float Enter = -BIG_NUMBER;
	float Exit = BIG_NUMBER;
	FVector EnterNormal = FVector::ZeroVector;
	const FVector Offset = Start - RestingCentre;
	for (int32 Index = 0; Index < NumAxes; ++Index)
	{
		const FVector& Axis = Axes[Index];
		const float Reach = ProjectedRadius(Moving, Axis) + ProjectedRadius(Resting, Axis);
		const float Distance = Offset | Axis;
		const float Speed = Delta | Axis;
		if (Speed == 0.f)
		{
			if (FMath::Abs(Distance) > Reach)
			{
				return false;
			}
			continue;
		}
		const float Low = (-Reach - Distance) / Speed;
		const float High = (Reach - Distance) / Speed;
		const float AxisEnter = FMath::Min(Low, High);
		if (AxisEnter > Enter)
		{
			Enter = AxisEnter;
			// Moving down the axis it meets the face on the axis's positive side.
			EnterNormal = Speed < 0.f ? Axis : -Axis;
		}
		Exit = FMath::Min(Exit, FMath::Max(Low, High));
		if (Enter > Exit || Enter > 1.f || Exit < 0.f)
		{
			return false;
		}
	}
	if (EnterNormal.IsZero())
	{
		return false;
	}
	OutHit.Time = FMath::Max(Enter, 0.f);
	OutHit.Normal = EnterNormal;
	const FBox3 AtContact = MakeBox3(MovingExtent, MovingRotation, Start + Delta * OutHit.Time);
	OutHit.Point = ContactPoint(AtContact, Resting, EnterNormal);
	return true;
}
