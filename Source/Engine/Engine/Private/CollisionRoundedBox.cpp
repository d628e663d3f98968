#include "Private/CollisionRoundedBox.h"

#include <algorithm>
#include <cmath>

namespace
{
	double Dot3(const double A[3], const double B[3])
	{
		return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
	}

	// The first time in [0, 1] at which the path P + T * D comes within Reach of a point of its
	// plane or line: the smaller root of |Gap + T * D|^2 = Reach^2 over the axes Use marks. False
	// when the path stays further, only grazes, or comes that close outside [0, 1].
	bool FirstTouch(const double Gap[3], const double D[3], const bool Use[3], double Reach, double& OutTime)
	{
		double A = 0.0;
		double B = 0.0;
		double C = -Reach * Reach;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (Use[Axis])
			{
				A += D[Axis] * D[Axis];
				B += 2.0 * Gap[Axis] * D[Axis];
				C += Gap[Axis] * Gap[Axis];
			}
		}
		const double Discriminant = B * B - 4.0 * A * C;
		if (A <= 0.0 || Discriminant <= 0.0 || B >= 0.0)
		{
			return false;
		}
		// The root without the cancellation of -B - sqrt when C is small (starting close).
		const double Half = -0.5 * (B - std::sqrt(Discriminant));
		const double Enter = C / Half;
		if (Enter < 0.0 || Enter > 1.0)
		{
			return false;
		}
		OutTime = Enter;
		return true;
	}
}

FCollisionRoundedBox::FCollisionRoundedBox(const FVector& InCore, float InMargin, const FQuat& InRotation, const FVector& InCentre)
	: Core{std::max(0.0, double(InCore.X)), std::max(0.0, double(InCore.Y)), std::max(0.0, double(InCore.Z))}
	, Margin(InMargin)
	// Summed in single precision, as the library's ray test grows the core by the margin: the
	// box's own half extents, to the bit, whose faces a line starting on them starts inside.
	, Extent{InCore.X + InMargin, InCore.Y + InMargin, InCore.Z + InMargin}
	, Centre{InCentre.X, InCentre.Y, InCentre.Z}
	, bTurned(!(InRotation.X == 0.f && InRotation.Y == 0.f && InRotation.Z == 0.f))
{
	double X = InRotation.X;
	double Y = InRotation.Y;
	double Z = InRotation.Z;
	double W = InRotation.W;
	const double Size = std::sqrt(X * X + Y * Y + Z * Z + W * W);
	if (!bTurned || !(Size > 0.0))
	{
		X = Y = Z = 0.0;
		W = 1.0;
		bTurned = false;
	}
	else
	{
		X /= Size;
		Y /= Size;
		Z /= Size;
		W /= Size;
	}
	const double Rows[3][3] = {
		{1.0 - 2.0 * (Y * Y + Z * Z), 2.0 * (X * Y + W * Z), 2.0 * (X * Z - W * Y)},
		{2.0 * (X * Y - W * Z), 1.0 - 2.0 * (X * X + Z * Z), 2.0 * (Y * Z + W * X)},
		{2.0 * (X * Z + W * Y), 2.0 * (Y * Z - W * X), 1.0 - 2.0 * (X * X + Y * Y)},
	};
	std::copy(&Rows[0][0], &Rows[0][0] + 9, &Axes[0][0]);
}

FCollisionRoundedBox::FLocal FCollisionRoundedBox::ToLocalPoint(const FVector& World) const
{
	const double Offset[3] = {double(World.X) - Centre[0], double(World.Y) - Centre[1], double(World.Z) - Centre[2]};
	if (!bTurned)
	{
		return {{Offset[0], Offset[1], Offset[2]}};
	}
	return {{Dot3(Axes[0], Offset), Dot3(Axes[1], Offset), Dot3(Axes[2], Offset)}};
}

FCollisionRoundedBox::FLocal FCollisionRoundedBox::ToLocalVector(const FVector& World) const
{
	const double Vector[3] = {World.X, World.Y, World.Z};
	if (!bTurned)
	{
		return {{Vector[0], Vector[1], Vector[2]}};
	}
	return {{Dot3(Axes[0], Vector), Dot3(Axes[1], Vector), Dot3(Axes[2], Vector)}};
}

FVector FCollisionRoundedBox::ToWorldVector(const FLocal& Local) const
{
	if (!bTurned)
	{
		return FVector(float(Local.V[0]), float(Local.V[1]), float(Local.V[2]));
	}
	double World[3];
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		World[Axis] = Axes[0][Axis] * Local.V[0] + Axes[1][Axis] * Local.V[1] + Axes[2][Axis] * Local.V[2];
	}
	return FVector(float(World[0]), float(World[1]), float(World[2]));
}

FVector FCollisionRoundedBox::ToWorldPoint(const FLocal& Local) const
{
	if (!bTurned)
	{
		return FVector(float(Centre[0] + Local.V[0]), float(Centre[1] + Local.V[1]), float(Centre[2] + Local.V[2]));
	}
	double World[3];
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		World[Axis] = Centre[Axis] + Axes[0][Axis] * Local.V[0] + Axes[1][Axis] * Local.V[1] + Axes[2][Axis] * Local.V[2];
	}
	return FVector(float(World[0]), float(World[1]), float(World[2]));
}

double FCollisionRoundedBox::NearestOnSurface(const FLocal& P, FLocal& OutPoint, FLocal& OutNormal) const
{
	double Gap[3];
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		Gap[Axis] = P.V[Axis] - std::clamp(P.V[Axis], -Core[Axis], Core[Axis]);
	}
	const double Distance = std::sqrt(Dot3(Gap, Gap));
	if (Distance > 0.0)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			OutNormal.V[Axis] = Gap[Axis] / Distance;
			OutPoint.V[Axis] = P.V[Axis] - Gap[Axis] + OutNormal.V[Axis] * Margin;
		}
		return Distance;
	}
	// Inside the core: out through its nearest face.
	int32 Nearest = 0;
	for (int32 Axis = 1; Axis < 3; ++Axis)
	{
		if (Core[Axis] - std::abs(P.V[Axis]) < Core[Nearest] - std::abs(P.V[Nearest]))
		{
			Nearest = Axis;
		}
	}
	const double Side = P.V[Nearest] < 0.0 ? -1.0 : 1.0;
	OutPoint = P;
	OutPoint.V[Nearest] = Side * (Core[Nearest] + Margin);
	OutNormal = {{0.0, 0.0, 0.0}};
	OutNormal.V[Nearest] = Side;
	return std::abs(P.V[Nearest]) - Core[Nearest];
}

bool FCollisionRoundedBox::FirstReach(const FLocal& P, const FLocal& D, double Reach, double& OutTime) const
{
	// The path's entry into the core grown by Reach along its axes: where it first reaches a face,
	// or the cell of an edge or a corner (the start, when it starts in one).
	double Enter = 0.0;
	double Leave = 1.0;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		const double Extent = Core[Axis] + Reach;
		if (D.V[Axis] == 0.0)
		{
			if (std::abs(P.V[Axis]) > Extent)
			{
				return false;
			}
			continue;
		}
		const double Low = (-Extent - P.V[Axis]) / D.V[Axis];
		const double High = (Extent - P.V[Axis]) / D.V[Axis];
		Enter = std::max(Enter, std::min(Low, High));
		Leave = std::min(Leave, std::max(Low, High));
		if (Enter > Leave)
		{
			return false;
		}
	}
	double At[3];
	bool Outside[3];
	int32 NumOutside = 0;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		At[Axis] = P.V[Axis] + D.V[Axis] * Enter;
		Outside[Axis] = std::abs(At[Axis]) > Core[Axis];
		NumOutside += Outside[Axis] ? 1 : 0;
	}
	if (NumOutside <= 1)
	{
		// A face: the grown box's face is the surface there.
		OutTime = Enter;
		return true;
	}
	// An edge's or a corner's cell: the first contact, if any, is with the capsule of that edge
	// (both of its corners' spheres included), or of one of the three edges meeting at that corner.
	const double Corner[3] = {std::copysign(Core[0], At[0]), std::copysign(Core[1], At[1]), std::copysign(Core[2], At[2])};
	bool bHit = false;
	double Best = 2.0;
	auto Keep = [&](bool bTouches, double Time)
	{
		if (bTouches && Time < Best)
		{
			Best = Time;
			bHit = true;
		}
	};
	for (int32 Along = 0; Along < 3; ++Along)
	{
		if (NumOutside == 2 && Outside[Along])
		{
			continue;
		}
		// The edge along Along through the corner: its cylinder, then the spheres at its ends.
		double Gap[3];
		bool Use[3];
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			Gap[Axis] = P.V[Axis] - Corner[Axis];
			Use[Axis] = Axis != Along;
		}
		double Time = 0.0;
		if (FirstTouch(Gap, D.V, Use, Reach, Time))
		{
			Keep(std::abs(P.V[Along] + D.V[Along] * Time) <= Core[Along], Time);
		}
		const bool All[3] = {true, true, true};
		for (const double End : {-Core[Along], Core[Along]})
		{
			Gap[Along] = P.V[Along] - End;
			if (FirstTouch(Gap, D.V, All, Reach, Time))
			{
				Keep(true, Time);
			}
		}
	}
	OutTime = Best;
	return bHit;
}

bool FCollisionRoundedBox::SweepSphere(const FVector& Start, const FVector& Move, float Radius, FCollisionRoundedBoxContact& OutHit) const
{
	const FLocal P = ToLocalPoint(Start);
	const FLocal D = ToLocalVector(Move);
	const double Reach = double(Radius) + Margin;
	FLocal Point;
	FLocal Normal;
	const double StartGap = NearestOnSurface(P, Point, Normal) - Reach;
	double Time = 0.0;
	if (StartGap <= ContactDistance)
	{
		// Touching already: a hit at once if the move closes on the box.
		if (-Dot3(D.V, Normal.V) <= LeastClosingSpeed)
		{
			return false;
		}
	}
	else
	{
		if (!FirstReach(P, D, Reach, Time) || float(Time) >= 1.f)
		{
			return false;
		}
		const FLocal At{{P.V[0] + D.V[0] * Time, P.V[1] + D.V[1] * Time, P.V[2] + D.V[2] * Time}};
		NearestOnSurface(At, Point, Normal);
	}
	OutHit.Time = float(Time);
	OutHit.Point = ToWorldPoint(Point);
	OutHit.Normal = ToWorldVector(Normal);
	return true;
}

FCollisionRoundedBoxContact FCollisionRoundedBox::SphereDepth(const FVector& Centre, float Radius) const
{
	FLocal Point;
	FLocal Normal;
	const double Distance = NearestOnSurface(ToLocalPoint(Centre), Point, Normal);
	FCollisionRoundedBoxContact Contact;
	Contact.Depth = float(double(Radius) + Margin - Distance);
	Contact.Point = ToWorldPoint(Point);
	Contact.Normal = ToWorldVector(Normal);
	return Contact;
}

bool FCollisionRoundedBox::LineHit(const FVector& Start, const FVector& End, float& OutTime, FVector& OutNormal) const
{
	const FLocal P = ToLocalPoint(Start);
	const FLocal To = ToLocalPoint(End);
	double Enter = -1.0;
	double Leave = 2.0;
	int32 EnterAxis = INDEX_NONE;
	double EnterSide = 0.0;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		const double D = To.V[Axis] - P.V[Axis];
		if (D == 0.0)
		{
			if (std::abs(P.V[Axis]) > Extent[Axis])
			{
				return false;
			}
			continue;
		}
		const double Low = (-Extent[Axis] - P.V[Axis]) / D;
		const double High = (Extent[Axis] - P.V[Axis]) / D;
		if (std::min(Low, High) > Enter)
		{
			Enter = std::min(Low, High);
			EnterAxis = Axis;
			// Moving down the axis it crosses the face on the axis's positive side.
			EnterSide = D < 0.0 ? 1.0 : -1.0;
		}
		Leave = std::min(Leave, std::max(Low, High));
	}
	// Entering before the start is starting inside (or behind) it. A line that ends on the face
	// meets it: the box is closed, as it is for a line that starts there, which starts inside.
	if (EnterAxis == INDEX_NONE || Enter < 0.0 || Enter > Leave || Enter > 1.0)
	{
		return false;
	}
	FLocal Normal{{0.0, 0.0, 0.0}};
	Normal.V[EnterAxis] = EnterSide;
	OutTime = float(Enter);
	OutNormal = ToWorldVector(Normal);
	return true;
}
