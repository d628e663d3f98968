#include "Private/CollisionBoxSweep.h"

namespace
{
	// Edge pairs closer to parallel than this (the squared sine of their angle) give no axis of
	// their own.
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
	// Everything in the moving box's frame: R[i][j] is its axis i against the resting box's axis
	// j, Offset and Speed the centres' offset (from the resting box) and the motion.
	float R[3][3];
	float AbsR[3][3];
	float Offset[3];
	float Speed[3];
	const FVector WorldOffset = Start - RestingCentre;
	for (int32 I = 0; I < 3; ++I)
	{
		for (int32 J = 0; J < 3; ++J)
		{
			R[I][J] = Moving.Axes[I] | Resting.Axes[J];
			AbsR[I][J] = FMath::Abs(R[I][J]);
		}
		Offset[I] = WorldOffset | Moving.Axes[I];
		Speed[I] = Delta | Moving.Axes[I];
	}
	const float* A = &Moving.Extent.X;
	const float* B = &Resting.Extent.X;
	// The boxes overlap while they overlap along every axis: from the latest entry along any axis
	// to the earliest exit. Times are the same along an axis of any length, so the edge-pair
	// axes are normalised only for the normal of the one the contact comes through.
	float Enter = -BIG_NUMBER;
	float Exit = BIG_NUMBER;
	int32 EnterAxis = INDEX_NONE;
	bool bEnterFromPositive = false;
	auto TestAxis = [&](int32 Axis, float Reach, float Distance, float AxisSpeed)
	{
		if (AxisSpeed == 0.f)
		{
			return FMath::Abs(Distance) <= Reach;
		}
		const float Low = (-Reach - Distance) / AxisSpeed;
		const float High = (Reach - Distance) / AxisSpeed;
		const float AxisEnter = FMath::Min(Low, High);
		if (AxisEnter > Enter)
		{
			Enter = AxisEnter;
			EnterAxis = Axis;
			// Moving down the axis it meets the face on the axis's positive side.
			bEnterFromPositive = AxisSpeed < 0.f;
		}
		Exit = FMath::Min(Exit, FMath::Max(Low, High));
		return Enter <= Exit && Enter <= 1.f && Exit >= 0.f;
	};
	for (int32 I = 0; I < 3; ++I)
	{
		if (!TestAxis(I, A[I] + B[0] * AbsR[I][0] + B[1] * AbsR[I][1] + B[2] * AbsR[I][2], Offset[I], Speed[I]))
		{
			return false;
		}
	}
	for (int32 J = 0; J < 3; ++J)
	{
		const float Reach = A[0] * AbsR[0][J] + A[1] * AbsR[1][J] + A[2] * AbsR[2][J] + B[J];
		if (!TestAxis(3 + J, Reach, R[0][J] * Offset[0] + R[1][J] * Offset[1] + R[2][J] * Offset[2], R[0][J] * Speed[0] + R[1][J] * Speed[1] + R[2][J] * Speed[2]))
		{
			return false;
		}
	}
	for (int32 I = 0; I < 3; ++I)
	{
		const int32 I1 = (I + 1) % 3;
		const int32 I2 = (I + 2) % 3;
		for (int32 J = 0; J < 3; ++J)
		{
			// Nearly parallel edges: the face axes already separate such boxes.
			if (1.f - AbsR[I][J] * AbsR[I][J] <= ParallelAxisSizeSquared)
			{
				continue;
			}
			const int32 J1 = (J + 1) % 3;
			const int32 J2 = (J + 2) % 3;
			// The axis moving-axis I cross resting-axis J, in the moving box's frame.
			const float Reach = A[I1] * AbsR[I2][J] + A[I2] * AbsR[I1][J] + B[J1] * AbsR[I][J2] + B[J2] * AbsR[I][J1];
			const float Distance = Offset[I2] * R[I1][J] - Offset[I1] * R[I2][J];
			const float AxisSpeed = Speed[I2] * R[I1][J] - Speed[I1] * R[I2][J];
			if (!TestAxis(6 + I * 3 + J, Reach, Distance, AxisSpeed))
			{
				return false;
			}
		}
	}
	if (EnterAxis == INDEX_NONE)
	{
		return false;
	}
	FVector Normal = EnterAxis < 3 ? Moving.Axes[EnterAxis]
		: EnterAxis < 6 ? Resting.Axes[EnterAxis - 3]
		: (Moving.Axes[(EnterAxis - 6) / 3] ^ Resting.Axes[(EnterAxis - 6) % 3]).GetSafeNormal();
	OutHit.Time = FMath::Max(Enter, 0.f);
	OutHit.Normal = bEnterFromPositive ? Normal : -Normal;
	// The moving box where it touches: the same axes, moved along.
	FBox3 AtContact = Moving;
	AtContact.Centre = Start + Delta * OutHit.Time;
	OutHit.Point = ContactPoint(AtContact, Resting, OutHit.Normal);
	return true;
}
