#include "Private/CollisionCapsuleSweep.h"

#include "Private/CollisionShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
	// The library's search reports a hit once it finds the shapes this close.
	constexpr double ContactDistance = 1e-3;
	// Axes closer than this give no normal the library's search would agree with.
	constexpr double LeastAxisDistance = 1e-3;
	// The library's own test of a move closing on the other shape along the normal (the move
	// dotted with it, unnormalised): anything slower slides along or leaves.
	constexpr double LeastClosing = 1.1920929e-7;

	struct FDouble3
	{
		double X;
		double Y;
		double Z;

		double Dot(const FDouble3& Other) const { return X * Other.X + Y * Other.Y + Z * Other.Z; }
	};

	// Where the moving axis stands against the resting one; within a stretch of the move the
	// same ends (or sides) are nearest, so the squared distance is one quadratic in time.
	enum class EStretch : uint8
	{
		Below,
		Beside,
		Above,
	};

	// Everything relative to the resting capsule's centre.
	struct FRelativeSweep
	{
		FDouble3 Offset;
		FDouble3 Move;
		// The axes' half lengths added: the height difference at which their ends meet.
		double Axes;
		double Radii;

		double HeightAt(double T) const { return Offset.Z + Move.Z * T; }

		// The least squared horizontal distance of the axes along the move: the distance is never less.
		double LeastSideDistanceSquared() const
		{
			const double Along = Move.X * Move.X + Move.Y * Move.Y;
			const double T = Along > 0.0 ? std::clamp(-(Offset.X * Move.X + Offset.Y * Move.Y) / Along, 0.0, 1.0) : 0.0;
			const double X = Offset.X + Move.X * T;
			const double Y = Offset.Y + Move.Y * T;
			return X * X + Y * Y;
		}

		EStretch StretchAt(double Height) const { return Height > Axes ? EStretch::Above : (Height < -Axes ? EStretch::Below : EStretch::Beside); }

		// From the resting axis's nearest point to the moving axis's nearest point.
		FDouble3 GapAt(double T, EStretch Stretch) const
		{
			const double EndHeight = Stretch == EStretch::Above ? Axes : -Axes;
			return {Offset.X + Move.X * T, Offset.Y + Move.Y * T, Stretch == EStretch::Beside ? 0.0 : HeightAt(T) - EndHeight};
		}

		// The first time in [From, To] at which the gap of that stretch shrinks to the radii;
		// false when it stays wider there or only grazes them.
		bool FirstContactIn(double From, double To, EStretch Stretch, double& OutTime) const
		{
			const FDouble3 Start = GapAt(0.0, Stretch);
			const FDouble3 Rate{Move.X, Move.Y, Stretch == EStretch::Beside ? 0.0 : Move.Z};
			const double A = Rate.Dot(Rate);
			const double B = 2.0 * Start.Dot(Rate);
			const double C = Start.Dot(Start) - Radii * Radii;
			const double Discriminant = B * B - 4.0 * A * C;
			if (A <= 0.0 || Discriminant <= 0.0)
			{
				return false;
			}
			// The roots without the cancellation of -B - sqrt when C is small (shapes nearly
			// touching at the start of the stretch).
			const double Half = -0.5 * (B + std::copysign(std::sqrt(Discriminant), B));
			const double Enter = std::min(Half / A, C / Half);
			const double Leave = std::max(Half / A, C / Half);
			if (Enter > To || Leave < From)
			{
				return false;
			}
			// Entering before the stretch began is rounding at its border.
			OutTime = std::max(Enter, From);
			return true;
		}
	};

	double Length(const FDouble3& V) { return std::sqrt(V.Dot(V)); }

	ECollisionCapsuleSweep MakeHit(const FRelativeSweep& Sweep, const FCollisionUprightCapsule& Moving, const FCollisionUprightCapsule& Resting, double Time,
		FCollisionCapsuleSweepHit& OutHit)
	{
		const double Height = Sweep.HeightAt(Time);
		const EStretch Stretch = Sweep.StretchAt(Height);
		const FDouble3 Gap = Sweep.GapAt(Time, Stretch);
		const double Distance = Length(Gap);
		if (Distance < LeastAxisDistance)
		{
			return ECollisionCapsuleSweep::Unanswered;
		}
		const FDouble3 Normal{Gap.X / Distance, Gap.Y / Distance, Gap.Z / Distance};
		// The resting axis's point nearest the moving one: an end, or beside it the middle of
		// the heights both axes span.
		double AxisHeight = Stretch == EStretch::Above ? Resting.AxisHalfLength : -double(Resting.AxisHalfLength);
		if (Stretch == EStretch::Beside)
		{
			const double Low = std::max(Height - Moving.AxisHalfLength, -double(Resting.AxisHalfLength));
			const double High = std::min(Height + Moving.AxisHalfLength, double(Resting.AxisHalfLength));
			AxisHeight = 0.5 * (Low + High);
		}
		OutHit.Time = float(Time);
		OutHit.Normal = FVector(float(Normal.X), float(Normal.Y), float(Normal.Z));
		OutHit.Point = FVector(float(Resting.Centre.X + Normal.X * Resting.Radius), float(Resting.Centre.Y + Normal.Y * Resting.Radius),
			float(Resting.Centre.Z + AxisHeight + Normal.Z * Resting.Radius));
		return ECollisionCapsuleSweep::Hit;
	}

	// The times the moving axis's height passes the ends' meeting heights, in order, within (0, 1).
	int32 StretchBorders(const FRelativeSweep& Sweep, double OutBorders[2])
	{
		if (Sweep.Move.Z == 0.0)
		{
			return 0;
		}
		const double Up = (Sweep.Axes - Sweep.Offset.Z) / Sweep.Move.Z;
		const double Down = (-Sweep.Axes - Sweep.Offset.Z) / Sweep.Move.Z;
		int32 Num = 0;
		for (const double Border : {std::min(Up, Down), std::max(Up, Down)})
		{
			if (Border > 0.0 && Border < 1.0)
			{
				OutBorders[Num++] = Border;
			}
		}
		return Num;
	}
}

ECollisionCapsuleSweep SweepUprightCapsuleAgainstCapsule(const FCollisionUprightCapsule& Moving, const FVector& Move, const FCollisionUprightCapsule& Resting,
	FCollisionCapsuleSweepHit& OutHit)
{
	FRelativeSweep Sweep;
	Sweep.Offset = {double(Moving.Centre.X) - Resting.Centre.X, double(Moving.Centre.Y) - Resting.Centre.Y, double(Moving.Centre.Z) - Resting.Centre.Z};
	Sweep.Move = {Move.X, Move.Y, Move.Z};
	Sweep.Axes = double(Moving.AxisHalfLength) + Resting.AxisHalfLength;
	Sweep.Radii = double(Moving.Radius) + Resting.Radius;

	const FDouble3 StartGap = Sweep.GapAt(0.0, Sweep.StretchAt(Sweep.Offset.Z));
	const double StartDistance = Length(StartGap);
	if (StartDistance < LeastAxisDistance)
	{
		return ECollisionCapsuleSweep::Unanswered;
	}
	if (StartDistance <= Sweep.Radii + ContactDistance)
	{
		// Touching already: a hit at once if the move closes on it.
		const double Closing = -Sweep.Move.Dot(StartGap) / StartDistance;
		return Closing > LeastClosing ? MakeHit(Sweep, Moving, Resting, 0.0, OutHit) : ECollisionCapsuleSweep::Miss;
	}
	// Never closer than now (the distance along the move is convex), or never as close as the
	// radii side on: most neighbours in a crowd are pushed away from or passed at a distance.
	if (StartGap.Dot(Sweep.Move) >= 0.0 || Sweep.LeastSideDistanceSquared() > Sweep.Radii * Sweep.Radii)
	{
		return ECollisionCapsuleSweep::Miss;
	}
	double Borders[2];
	const int32 NumBorders = StretchBorders(Sweep, Borders);
	double From = 0.0;
	for (int32 Index = 0; Index <= NumBorders; ++Index)
	{
		const double To = Index < NumBorders ? Borders[Index] : 1.0;
		double Time = 0.0;
		if (Sweep.FirstContactIn(From, To, Sweep.StretchAt(Sweep.HeightAt(0.5 * (From + To))), Time))
		{
			// A contact at the very end of the move is none, as for the library.
			return float(Time) < 1.f ? MakeHit(Sweep, Moving, Resting, Time, OutHit) : ECollisionCapsuleSweep::Miss;
		}
		From = To;
	}
	return ECollisionCapsuleSweep::Miss;
}
