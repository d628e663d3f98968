/*
 * Supplies the parts of FMath that are not inline: random numbers, angle wrapping, range mapping,
 * interpolation and closest-point geometry. Two independent atomic seeds are the only state kept
 * between calls; the other functions work purely on their arguments. FRand draws from Rand, and
 * the range, vector and cone helpers draw from FRand, so they all advance the same sequence, while
 * SRand steps its own. Interpolators are meant to be called repeatedly, with each result passed
 * back as Current.
 */
#include "Math/UnrealMathUtility.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/RotationMatrix.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include <atomic>
#include <cstring>

namespace
{
	// The C runtime's classic 15-bit generator; starts at 1 like an unseeded rand().
	std::atomic<uint32> GRandSeed{1u};
	// State of SRand alone; RandInit does not touch it.
	std::atomic<uint32> GSRandSeed{0u};
}

int32 FMath::Rand()
{
	// Relaxed ordering is enough because the seed guards no other data; only its own updates must
	// not be lost.
	uint32 Old = GRandSeed.load(std::memory_order_relaxed);
	uint32 Next;
	do
	{
		// On failure the exchange reloads Old, so Next is worked out again and two threads never
		// consume the same step. From seed 1, Next is 2745024 and the result is 41.
		Next = Old * 214013u + 2531011u;
	} while (!GRandSeed.compare_exchange_weak(Old, Next, std::memory_order_relaxed));
	return (int32)((Next >> 16) & 0x7fffu);
}

void FMath::RandInit(int32 Seed)
{
	GRandSeed.store((uint32)Seed, std::memory_order_relaxed);
}

float FMath::FRand()
{
	// Dividing by the largest draw gives 32768 evenly spaced values, from 0 to 1 with both ends
	// included.
	return (float)Rand() / 32767.0f;
}

// For A = 6 a draw of 1.0 would give 6, which becomes 5. Zero or negative A gives 0 without
// consuming a draw. Above 32768 some values cannot come up, as FRand has no more distinct results
// than that.
int32 FMath::RandHelper(int32 A)
{
	// FRand() reaches 1.0, so the top value is folded back into range.
	return A > 0 ? Min(TruncToInt(FRand() * (float)A), A - 1) : 0;
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
	// As FRandomStream::RandRange: the span in 64 bits, the draw as RandHelper's.
	const int64 Span = static_cast<int64>(Max) - Min + 1;
	// Max below Min, for instance 5 and 3 with a span of -1, yields Min and leaves the sequence
	// where it was.
	if (Span <= 0)
	{
		return Min;
	}
	// The parameters hide the function Min, hence the FMath:: prefix. For 1 to 6 the span is 6: a
	// draw of 0.5 gives 1 + 3 = 4, and a draw of 1.0 is capped at 5 and gives 6.
	return static_cast<int32>(Min + FMath::Min(static_cast<int64>(FRand() * static_cast<float>(Span)), Span - 1));
}

float FMath::RandRange(float Min, float Max)
{
	return FRandRange(Min, Max);
}

float FMath::FRandRange(float Min, float Max)
{
	return Min + (Max - Min) * FRand();
}

bool FMath::RandBool()
{
	// Integer arguments select the int32 overload. Rand results from 16384 up give true, exactly
	// half of them.
	return RandRange(0, 1) == 1;
}

FVector FMath::VRand()
{
	FVector Result;
	float L;
	// Points of the cube outside the unit sphere are drawn again, since keeping them would favour
	// the diagonals. Very short ones go too, so the division by the length stays well defined. The
	// number of draws therefore varies from call to call.
	do
	{
		Result.X = FRand() * 2.f - 1.f;
		Result.Y = FRand() * 2.f - 1.f;
		Result.Z = FRand() * 2.f - 1.f;
		L = Result.SizeSquared();
	} while (L > 1.0f || L < KINDA_SMALL_NUMBER);
	return Result * (1.0f / Sqrt(L));
}

FVector FMath::VRandCone(const FVector& Dir, float ConeHalfAngleRad)
{
	if (ConeHalfAngleRad <= 0.f)
	{
		return Dir.GetSafeNormal();
	}
	const float RandU = FRand();
	const float RandV = FRand();
	const float Theta = 2.f * PI * RandU;
	// Fmod folds the angle into the cone: with a half angle of 0.5, an Acos of 1.2 becomes 0.2.
	const float Phi = Fmod(Acos(2.f * RandV - 1.f), ConeHalfAngleRad);
	const FMatrix DirMat = FRotationMatrix(Dir.Rotation());
	// Despite its name this is the X axis of the rotation built from Dir, so it points along Dir.
	const FVector DirZ = DirMat.GetScaledAxis(EAxis::X);
	const FVector DirY = DirMat.GetScaledAxis(EAxis::Y);
	// Tilt away from Dir first, then spin around it. Spinning first would do nothing, because Dir
	// is its own axis. RotateAngleAxis takes degrees, hence the conversions.
	FVector Result = Dir.RotateAngleAxis(RadiansToDegrees(Phi), DirY);
	Result = Result.RotateAngleAxis(RadiansToDegrees(Theta), DirZ);
	return Result.GetSafeNormal();
}

void FMath::SRandInit(int32 Seed)
{
	GSRandSeed.store((uint32)Seed, std::memory_order_relaxed);
}

int32 FMath::GetRandSeed()
{
	// This is SRand's current state, which moves with each SRand call; handing it to SRandInit
	// later replays the sequence from this point.
	return (int32)GSRandSeed.load(std::memory_order_relaxed);
}

float FMath::SRand()
{
	const uint32 Seed = GSRandSeed.load(std::memory_order_relaxed) * 196314165u + 907633515u;
	GSRandSeed.store(Seed, std::memory_order_relaxed);
	// The low 23 bits of the seed become the mantissa of a float with the exponent of 1.0, giving
	// a value in [1, 2). Mantissa bits 0x400000 make 1.5, so the result is 0.5.
	const uint32 Bits = 0x3F800000u | (Seed & 0x007fffffu);
	float Result;
	// Copying the bytes reinterprets the bits without breaking the aliasing rules.
	std::memcpy(&Result, &Bits, sizeof(Result));
	return Result - 1.0f;
}

float FMath::Fmod(float X, float Y)
{
	// A zero divisor gives 0 instead of NaN.
	if (Abs(Y) <= SMALL_NUMBER)
	{
		return 0.f;
	}
	// The library's answer for an X already inside the divisor (an angle in its turn, nearly
	// always), without its call.
	if (Abs(X) < Abs(Y))
	{
		return X;
	}
	return std::fmod(X, Y);
}

float FMath::UnwindDegrees(float A)
{
	// Both ends are kept as they are: 540 becomes 180 and -540 becomes -180.
	while (A > 180.f)
	{
		A -= 360.f;
	}
	while (A < -180.f)
	{
		A += 360.f;
	}
	return A;
}

float FMath::UnwindRadians(float A)
{
	while (A > PI)
	{
		A -= TWO_PI;
	}
	while (A < -PI)
	{
		A += TWO_PI;
	}
	return A;
}

float FMath::ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees)
{
	// Works with the centre and half width of the range, so a range across zero is handled. For
	// 350 to 10 the half width is 10 and the centre 0; an angle of 30 is 30 from the centre and
	// returns 10, while 355 is inside and returns as -5.
	const float MaxDelta = FRotator::ClampAxis(MaxAngleDegrees - MinAngleDegrees) * 0.5f;
	const float RangeCenter = FRotator::ClampAxis(MinAngleDegrees + MaxDelta);
	const float DeltaFromCenter = FRotator::NormalizeAxis(AngleDegrees - RangeCenter);
	if (DeltaFromCenter > MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter + MaxDelta);
	}
	if (DeltaFromCenter < -MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter - MaxDelta);
	}
	return FRotator::NormalizeAxis(AngleDegrees);
}

float FMath::FindDeltaAngleDegrees(float A1, float A2)
{
	// One correction is made, so the inputs should be within a turn of each other: from 350 to 10
	// the difference of -340 becomes 20.
	float Delta = A2 - A1;
	if (Delta > 180.f)
	{
		Delta -= 360.f;
	}
	else if (Delta < -180.f)
	{
		Delta += 360.f;
	}
	return Delta;
}

float FMath::FindDeltaAngleRadians(float A1, float A2)
{
	float Delta = A2 - A1;
	if (Delta > PI)
	{
		Delta -= TWO_PI;
	}
	else if (Delta < -PI)
	{
		Delta += TWO_PI;
	}
	return Delta;
}

float FMath::FixedTurn(float InCurrent, float InDesired, float DeltaRate)
{
	if (DeltaRate == 0.f)
	{
		return FRotator::ClampAxis(InCurrent);
	}
	if (DeltaRate >= 360.f)
	{
		return FRotator::ClampAxis(InDesired);
	}
	const float Current = FRotator::ClampAxis(InCurrent);
	const float Desired = FRotator::ClampAxis(InDesired);
	// The sign of the rate is dropped, as the direction comes from the shorter way round.
	const float Rate = Abs(DeltaRate);
	float Result = Current;
	if (Current > Desired)
	{
		// From 350 to 10 at rate 15 the gap is 340, so the turn goes up through 360: min(20, 15)
		// gives 365, which wraps to 5. Taking the minimum prevents passing the target.
		Result += (Current - Desired < 180.f) ? -Min(Current - Desired, Rate) : Min(Desired + 360.f - Current, Rate);
	}
	else
	{
		Result += (Desired - Current < 180.f) ? Min(Desired - Current, Rate) : -Min(Current + 360.f - Desired, Rate);
	}
	return FRotator::ClampAxis(Result);
}

float FMath::GetRangePct(float MinValue, float MaxValue, float Value)
{
	const float Divisor = MaxValue - MinValue;
	// A range of no width acts as a step at MaxValue instead of dividing by zero. The normal
	// result is not clamped, and a reversed range works: 2.5 in 10 to 0 gives 0.75.
	if (IsNearlyZero(Divisor))
	{
		return Value >= MaxValue ? 1.f : 0.f;
	}
	return (Value - MinValue) / Divisor;
}

float FMath::GetRangePct(const FVector2D& Range, float Value)
{
	return GetRangePct(Range.X, Range.Y, Value);
}

float FMath::GetRangeValue(const FVector2D& Range, float Pct)
{
	return Lerp(Range.X, Range.Y, Pct);
}

float FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	// Clamping the fraction, not the output, keeps this right for a reversed OutputRange: 150 in 0
	// to 100 mapped to 1 to 0 gives 0.
	return GetRangeValue(OutputRange, Clamp(GetRangePct(InputRange, Value), 0.f, 1.f));
}

float FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

float FMath::SmoothStep(float A, float B, float X)
{
	if (X < A)
	{
		return 0.f;
	}
	// When A equals B one of the two tests returns first, so the division below never sees a zero
	// width.
	if (X >= B)
	{
		return 1.f;
	}
	const float Fraction = (X - A) / (B - A);
	return Fraction * Fraction * (3.f - 2.f * Fraction);
}

float FMath::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	// A speed of zero or less means jump to Target, whereas FInterpConstantTo with zero speed
	// stays put.
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float Dist = Target - Current;
	if (Square(Dist) < SMALL_NUMBER)
	{
		return Target;
	}
	// Covers a share of the remaining distance: from 0 to 10 with time 0.1 and speed 5 it moves to
	// 5, then to 7.5. The clamp stops a long frame from overshooting. Two half-length frames do
	// not add up to one full one.
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

float FMath::FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Dist = Target - Current;
	if (Square(Dist) < SMALL_NUMBER)
	{
		return Target;
	}
	const float Step = InterpSpeed * DeltaTime;
	return Current + Clamp(Dist, -Step, Step);
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector Dist = Target - Current;
	// The squared distance is compared, so the snap happens closer than 0.01 units.
	if (Dist.SizeSquared() < KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Delta = Target - Current;
	const float DeltaM = Delta.Size();
	const float MaxStep = InterpSpeed * DeltaTime;
	if (DeltaM > MaxStep)
	{
		// Being here with a positive MaxStep means DeltaM is positive too, so the division is
		// sound. A step of zero or less holds Current.
		return MaxStep > 0.f ? Current + (Delta / DeltaM) * MaxStep : Current;
	}
	return Target;
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FVector2D Dist = Target - Current;
	if (Dist.SizeSquared() < KINDA_SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}

FVector2D FMath::Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	const FVector2D Delta = Target - Current;
	const float DeltaM = Delta.Size();
	const float MaxStep = InterpSpeed * DeltaTime;
	if (DeltaM > MaxStep)
	{
		return MaxStep > 0.f ? Current + (Delta / DeltaM) * MaxStep : Current;
	}
	return Target;
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	// Tested before the speed, so a frame of no time holds Current even where the speed asks for a
	// jump.
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	// Normalizing picks the shorter way for each axis: yaw 170 to -170 differs by -340, which
	// becomes 20.
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Delta.IsNearlyZero())
	{
		return Target;
	}
	return (Current + Delta * Clamp(InterpSpeed * DeltaTime, 0.f, 1.f)).GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	if (Current.Equals(Target))
	{
		return Target;
	}
	return FQuat::Slerp(Current, Target, Clamp(InterpSpeed * DeltaTime, 0.f, 1.f));
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f || Current == Target)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	// The step limits each axis separately, so the axes can arrive on different frames.
	const float Step = InterpSpeed * DeltaTime;
	const FRotator Delta = (Target - Current).GetNormalized();
	FRotator Result = Current;
	Result.Pitch += Clamp(Delta.Pitch, -Step, Step);
	Result.Yaw += Clamp(Delta.Yaw, -Step, Step);
	Result.Roll += Clamp(Delta.Roll, -Step, Step);
	return Result.GetNormalized();
}

FVector FMath::GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal)
{
	const FVector Normal = SurfaceNormal.GetSafeNormal();
	// The | operator is the dot product. Direction (1,0,-1) on normal (0,0,1) has dot -1 and
	// reflects to (1,0,1).
	return Direction - 2.f * (Direction | Normal) * Normal;
}

FVector FMath::ClosestPointOnLine(const FVector& LineStart, const FVector& LineEnd, const FVector& Point)
{
	const FVector Line = LineEnd - LineStart;
	const float A = (LineStart - Point) | Line;
	const float B = Line.SizeSquared();
	if (B < SMALL_NUMBER)
	{
		return LineStart;
	}
	// A was measured from Point to LineStart, hence the minus sign; the clamp keeps the result
	// between the two ends.
	return LineStart + Clamp(-A / B, 0.f, 1.f) * Line;
}

FVector FMath::ClosestPointOnInfiniteLine(const FVector& LineStart, const FVector& LineEnd, const FVector& Point)
{
	const FVector Line = LineEnd - LineStart;
	const float B = Line.SizeSquared();
	if (B < SMALL_NUMBER)
	{
		return LineStart;
	}
	return LineStart + (((Point - LineStart) | Line) / B) * Line;
}

FVector FMath::ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
	const FVector Segment = EndPoint - StartPoint;
	const FVector VectToPoint = Point - StartPoint;
	const float Dot1 = VectToPoint | Segment;
	// Coinciding ends give a dot of 0 and return here, before the division.
	if (Dot1 <= 0.f)
	{
		return StartPoint;
	}
	const float Dot2 = Segment | Segment;
	if (Dot2 <= Dot1)
	{
		return EndPoint;
	}
	return StartPoint + Segment * (Dot1 / Dot2);
}

float FMath::PointDistToSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint)
{
	return (Point - ClosestPointOnSegment(Point, StartPoint, EndPoint)).Size();
}

// Finds S along the first segment and T along the second, both in 0 to 1, where the gap is
// smallest. The inputs are copies, so the outputs may be the caller's own end points.
void FMath::SegmentDistToSegmentSafe(FVector A1, FVector B1, FVector A2, FVector B2, FVector& OutP1, FVector& OutP2)
{
	constexpr float Epsilon = 1.e-4f;
	const FVector D1 = B1 - A1;
	const FVector D2 = B2 - A2;
	const FVector R = A1 - A2;
	const float LenSq1 = D1 | D1;
	const float LenSq2 = D2 | D2;
	const float F = D2 | R;
	float S = 0.f;
	float T = 0.f;
	// Epsilon is compared with squared lengths, so a segment up to 0.01 long counts as a point.
	if (LenSq1 <= Epsilon && LenSq2 <= Epsilon)
	{
		OutP1 = A1;
		OutP2 = A2;
		return;
	}
	if (LenSq1 <= Epsilon)
	{
		T = Clamp(F / LenSq2, 0.f, 1.f);
	}
	else
	{
		const float C = D1 | R;
		if (LenSq2 <= Epsilon)
		{
			S = Clamp(-C / LenSq1, 0.f, 1.f);
		}
		else
		{
			const float B = D1 | D2;
			const float Denominator = LenSq1 * LenSq2 - B * B;
			// Parallel segments have no single closest pair: any S does, start from A1.
			S = Denominator > Epsilon * LenSq1 * LenSq2 ? Clamp((B * F - C * LenSq2) / Denominator, 0.f, 1.f) : 0.f;
			// T is the best match for the chosen S. If it falls outside the second segment it
			// moves to the nearer end, and S must be found again for that end. With
			// (0,0,0)-(10,0,0) and (5,3,0)-(5,1,0), S is 0.5 and T is 1.5; T becomes 1, S stays
			// 0.5, and the points are (5,0,0) and (5,1,0).
			T = (B * S + F) / LenSq2;
			if (T < 0.f)
			{
				T = 0.f;
				S = Clamp(-C / LenSq1, 0.f, 1.f);
			}
			else if (T > 1.f)
			{
				T = 1.f;
				S = Clamp((B - C) / LenSq1, 0.f, 1.f);
			}
		}
	}
	OutP1 = A1 + D1 * S;
	OutP2 = A2 + D2 * T;
}

bool FMath::SegmentIntersection2D(const FVector& SegmentStartA, const FVector& SegmentEndA, const FVector& SegmentStartB, const FVector& SegmentEndB,
	FVector& OutIntersectionPoint)
{
	const FVector VectorA = SegmentEndA - SegmentStartA;
	const FVector VectorB = SegmentEndB - SegmentStartB;
	const float Denominator = VectorA.X * VectorB.Y - VectorB.X * VectorA.Y;
	// Parallel (collinear included) or a segment of no length in the plane: no single crossing.
	if (Denominator == 0.f)
	{
		return false;
	}
	const float StartDeltaX = SegmentStartA.X - SegmentStartB.X;
	const float StartDeltaY = SegmentStartA.Y - SegmentStartB.Y;
	// S runs along B, T along A; both within 0..1 (ends included) is a crossing. A NaN fails both.
	const float S = (VectorA.X * StartDeltaY - VectorA.Y * StartDeltaX) / Denominator;
	const float T = (VectorB.X * StartDeltaY - VectorB.Y * StartDeltaX) / Denominator;
	if (!(S >= 0.f && S <= 1.f && T >= 0.f && T <= 1.f))
	{
		return false;
	}
	// Written on success alone; after a false return the caller's value is untouched.
	OutIntersectionPoint = SegmentStartA + VectorA * T;
	return true;
}

FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin, const FVector& PlaneNormal)
{
	// The normal need not be unit length, as it scales both dot products alike. The line must not
	// be parallel to the plane, or the divisor is zero. The result may lie beyond either point.
	return Point1 + (Point2 - Point1) * (((PlaneOrigin - Point1) | PlaneNormal) / ((Point2 - Point1) | PlaneNormal));
}
