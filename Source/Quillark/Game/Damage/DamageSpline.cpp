/*
 * Turns a spline and its settings into the slices and triangle list of a tube. BuildInternalData
 * samples the spline into points and sideways directions, offsets those by Radius into an outline
 * trimmed of self-crossings, then builds a ring per point between spline and outline. The
 * triangles come last, since they read the slices' centres and trail offsets. The results are
 * members that each build replaces, so the steps share nothing else.
 */
#include "Game/Damage/DamageSpline.h"

#include "Components/SplineComponent.h"

namespace
{
	// Whether the XY projections of A0→A1 and B0→B1 cross with both parameters strictly inside
	// (0, 1); OutT is A's parameter. Touching ends do not count, so consecutive outline edges never
	// "cross" where they share a point.
	bool CrossStrictly2D(const FVector& A0, const FVector& A1, const FVector& B0, const FVector& B1, float& OutT)
	{
		const float Ax = A1.X - A0.X;
		const float Ay = A1.Y - A0.Y;
		const float Bx = B1.X - B0.X;
		const float By = B1.Y - B0.Y;
		// The cross product of both edges: zero for parallel or zero-length edges, which count as
		// not crossing and leave OutT unset.
		const float Denominator = Ax * By - Ay * Bx;
		if (Denominator == 0.f)
		{
			return false;
		}
		const float Dx = B0.X - A0.X;
		const float Dy = B0.Y - A0.Y;
		const float T = (Dx * By - Dy * Bx) / Denominator;
		const float U = (Dx * Ay - Dy * Ax) / Denominator;
		OutT = T;
		return T > 0.f && T < 1.f && U > 0.f && U < 1.f;
	}

	// Adds Point to the outline, trimming a self-crossing the new edge makes. Returns false once the
	// outline has closed on itself and takes no more points.
	bool AddOutlinePoint(TArray<FVector>& Outline, const FVector& Point)
	{
		const int32 Count = Outline.Num();
		if (Count < 2)
		{
			Outline.Add(Point);
			return true;
		}
		const FVector& Last = Outline[Count - 1];
		// Edge K joins points K - 1 and K; the newest edges are tried first.
		for (int32 K = Count - 1; K >= 1; --K)
		{
			float T = 0.f;
			if (!CrossStrictly2D(Last, Point, Outline[K - 1], Outline[K], T))
			{
				continue;
			}
			// Taken by value before the array is cut, since Last refers into it. The height comes
			// from the new edge, as the test ignores Z.
			const FVector Crossing = Last + T * (Point - Last);
			// A crossing in the older half means the outline has come round to its start. With 10
			// points, those are edges 1 to 5.
			if (K <= Count / 2)
			{
				Outline.RemoveAt(0, K);
				Outline[0] = Crossing;
				return false;
			}
			// A crossing in the newer half is a small loop: with 10 points and K = 8, points 8 and
			// 9 go and the next edge starts at the crossing.
			Outline.SetNum(K);
			Outline.Add(Crossing);
			return true;
		}
		Outline.Add(Point);
		return true;
	}

	FVector ClosestOnClosedOutline(const TArray<FVector>& Outline, const FVector& Point)
	{
		// An empty outline gives Point itself back. The modulo below joins the last point to the
		// first, whether or not the outline closed on itself.
		FVector Best = Outline.Num() > 0 ? Outline[0] : Point;
		float BestDistanceSquared = BIG_NUMBER;
		for (int32 A = 0; A < Outline.Num(); ++A)
		{
			const FVector Candidate = FMath::ClosestPointOnSegment(Point, Outline[A], Outline[(A + 1) % Outline.Num()]);
			const float DistanceSquared = FVector::DistSquared(Candidate, Point);
			if (DistanceSquared < BestDistanceSquared)
			{
				BestDistanceSquared = DistanceSquared;
				Best = Candidate;
			}
		}
		return Best;
	}

	// 0 at the bottom of the ring, 0.5 at its outer and inner sides, 1 at the top.
	float RingVAt(int32 R)
	{
		// R = 4 gives angle 0 and V 0; R = 0 gives -90 degrees, wrapped to 270, and V 0.5.
		float Angle = R * (PI / 8.f) - HALF_PI;
		if (Angle < 0.f)
		{
			Angle += 2.f * PI;
		}
		return Angle < PI ? Angle / PI : 1.f - (Angle - PI) / PI;
	}
}

ADamageSpline::ADamageSpline()
{
	Spline = CreateDefaultSubobject<USplineComponent>(TEXT("USplineComponent"));
	SetRootComponent(Spline);
}

void ADamageSpline::PostLoad()
{
	// Slices and Triangles are not properties and so are not saved; they are rebuilt once the
	// spline and settings are loaded.
	Super::PostLoad();
	BuildInternalData();
}

bool ADamageSpline::IsClosedLoop() const
{
	return Spline->IsClosedLoop();
}

int32 ADamageSpline::ClampedSliceCount() const
{
	// Keeps the divisor of the step lengths above zero: 0 gives 1, 250 gives 100.
	return NumSlices < 1 ? 1 : FMath::Min(NumSlices, MaxSlices);
}

void ADamageSpline::AddTessellatedPoint(float Distance, float Step, uint8 SegmentEnd, TArray<FVector>& OutPoints, TArray<FVector>& OutDirections, TArray<uint8>& OutSegmentEnds) const
{
	// Averaging the right vectors one step either side softens corners. Where they cancel out, the
	// direction is zero and the outline point falls on the spline.
	const FVector Before = Spline->GetRightVectorAtDistanceAlongSpline(Distance - Step, ESplineCoordinateSpace::World);
	const FVector After = Spline->GetRightVectorAtDistanceAlongSpline(Distance + Step, ESplineCoordinateSpace::World);
	OutPoints.Add(Spline->GetLocationAtDistanceAlongSpline(Distance, ESplineCoordinateSpace::World));
	OutDirections.Add(((Before + After) * 0.5f).GetSafeNormal(1e-8f));
	OutSegmentEnds.Add(SegmentEnd);
}

void ADamageSpline::UniformSplineTessellation(TArray<FVector>& OutPoints, TArray<FVector>& OutDirections, TArray<uint8>& OutSegmentEnds) const
{
	const float Length = Spline->GetSplineLength();
	const int32 Count = ClampedSliceCount();
	const float Step = NumSlices < 1 ? Length : Length * (1.f / Count);
	for (int32 I = 0; I < Count; ++I)
	{
		// The spline's end is not sampled: length 1000 with 100 slices gives 0, 10 and so on to
		// 990. On a closed loop the end would repeat the start.
		AddTessellatedPoint((I * Length) * (1.f / Count), Step, 0, OutPoints, OutDirections, OutSegmentEnds);
	}
}

void ADamageSpline::UniformSegmentedSplineTessellation(TArray<FVector>& OutPoints, TArray<FVector>& OutDirections, TArray<uint8>& OutSegmentEnds) const
{
	const float Length = Spline->GetSplineLength();
	const float Step = Length / ClampedSliceCount();
	const float Segment = Length * SegmentLength;
	// NumSegments is above zero here, as BuildInternalData checks. Length 1000 with 4 segments of
	// 0.125 gives segments of 125 and gaps of 125, so they start at 0, 250, 500 and 750.
	const float Gap = Segment2SegmentSpace > 0.f ? Segment2SegmentSpace * Length : (Length - NumSegments * Segment) / NumSegments;
	const float Pitch = Gap + Segment;
	for (int32 I = 0; I < NumSegments; ++I)
	{
		const float Start = I * Pitch;
		const float End = Start + Segment;
		AddTessellatedPoint(Start, Step, 0, OutPoints, OutDirections, OutSegmentEnds);
		// A step of zero would never reach the end: an empty spline's segments are their two ends.
		for (int32 Inner = 1; Step > 0.f && Start + Inner * Step < End && Inner <= MaxSlices; ++Inner)
		{
			// Stops short of End, which is added once below: a segment from 0 to 125 with step 10
			// gets 0, 10 to 120, and 125.
			AddTessellatedPoint(Start + Inner * Step, Step, 0, OutPoints, OutDirections, OutSegmentEnds);
		}
		AddTessellatedPoint(End, Step, 1, OutPoints, OutDirections, OutSegmentEnds);
	}
}

void ADamageSpline::BuildInternalData()
{
	Slices.Reset();
	Triangles.Reset();
	TotalLength = 0.f;
	TArray<FVector> Points;
	TArray<FVector> Directions;
	TArray<uint8> SegmentEnds;
	if (NumSegments <= 0)
	{
		UniformSplineTessellation(Points, Directions, SegmentEnds);
	}
	else
	{
		UniformSegmentedSplineTessellation(Points, Directions, SegmentEnds);
	}
	TArray<FVector> Outline;
	for (int32 J = 0; J < Points.Num(); ++J)
	{
		// Stops the outline only; points after the break still get slices.
		if (!AddOutlinePoint(Outline, Points[J] + Radius * Directions[J]))
		{
			break;
		}
	}
	BuildSlices(Points, Directions, SegmentEnds, Outline);
	BuildTriangles();
}

void ADamageSpline::BuildSlices(const TArray<FVector>& Points, const TArray<FVector>& Directions, const TArray<uint8>& SegmentEnds, const TArray<FVector>& Outline)
{
	Slices.SetNum(Points.Num());
	for (int32 J = 0; J < Points.Num(); ++J)
	{
		FDamageSplineSlice& Slice = Slices[J];
		// The nearest outline point may belong to another slice's stretch where the outline was
		// trimmed, which pulls the centre closer to the spline in tight bends.
		const FVector Closest = ClosestOnClosedOutline(Outline, Points[J]);
		const FVector Direction = (Closest - Points[J]).GetSafeNormal(1e-8f);
		Slice.Centre = (Points[J] + Closest) * 0.5f;
		Slice.bConnected = SegmentEnds[J] == 0;
		// A horizontal axis square to Direction, so the ring stands upright: offset 0 points at
		// the outline, 4 down, 8 back and 12 up.
		const FVector Axis = FVector(-Direction.Y, Direction.X, 0.f).GetSafeNormal(1e-8f);
		Slice.RingOffsets.SetNum(RingCount);
		Slice.RingV.SetNum(RingCount);
		for (int32 R = 0; R < RingCount; ++R)
		{
			Slice.RingOffsets[R] = (Radius * Direction).RotateAngleAxis(R * 22.5f, Axis);
			Slice.RingV[R] = RingVAt(R);
		}
		if (TrailLength > 0.f)
		{
			// In units of Radius: with Radius 100 and TrailLength 50 the trail runs from 0.75 to
			// 1.5, ending 50 beyond the ring.
			Slice.TrailOffsets = {0.75f * Direction, (TrailLength / Radius + 1.f) * Direction};
		}
	}
}

void ADamageSpline::BuildTriangles()
{
	// Each slice owns 34 vertices, a centre and 16 ring points for either end of its piece, plus 4
	// with a trail. Slice 0 has 0 to 33, so the next starts at 34 or 38. Code that fills the
	// vertices must keep this order.
	constexpr int32 U = RingCount;
	int32 Base = 0;
	float Distance = 0.f;
	for (int32 S = 0; S < Slices.Num(); ++S)
	{
		Slices[S].DistanceAlong = Distance;
		if (S < Slices.Num() - 1)
		{
			// Gaps between segments count towards the length; the stretch from the last slice back
			// to the first does not.
			Distance += FVector::Dist(Slices[S + 1].Centre, Slices[S].Centre);
		}
		const int32 Second = Base + U + 1;
		for (int32 K = 1; K <= U; ++K)
		{
			Triangles.Append({Base, Base + 1 + (K % U), Base + K});
		}
		for (int32 K = 1; K <= U; ++K)
		{
			const int32 V0 = Base + K;
			const int32 V1 = Base + 1 + (K % U);
			const int32 V2 = Second + 1 + (K % U);
			const int32 V3 = Second + K;
			Triangles.Append({V0, V1, V3, V1, V2, V3});
		}
		for (int32 K = 1; K <= U; ++K)
		{
			// Wound opposite to the first cap, so the two ends face away from each other.
			Triangles.Append({Second, Second + K, Second + 1 + (K % U)});
		}
		Base += 2 * U + 2;
		if (Slices[S].TrailOffsets.Num() > 0)
		{
			// The quad (o, o + 2, o + 3, o + 1), split like the sides.
			Triangles.Append({Base, Base + 2, Base + 1, Base + 2, Base + 3, Base + 1});
			Base += 4;
		}
	}
	TotalLength = Distance;
}
