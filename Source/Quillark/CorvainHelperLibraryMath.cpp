// The helper library's maths: interpolations that say whether they changed and a line's first hit on a sphere.
#include "CorvainHelperLibrary.h"

#include "Components/CapsuleComponent.h"
#include "CorvainDebugLibrary.h"
#include "Curves/CurveFloat.h"
#include "Engine/Canvas.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Math/NumericLimits.h"
#include "MathUtil.h"

namespace CorvainHelperLibraryMath
{
	// Collects stateless maths: angle and vector helpers, interception and attack leads, duration
	// text and sectors for damage directions. The interpolating methods write the new value into
	// Current and return whether that call moved it; the vector ones use this per-axis test.
	// Interception reduces its problem to a quadratic for SmallestPositiveRoot, while
	// CalculateAttackLead takes its aim from CalculateAttackLeadToLocation and then traces for
	// blocking geometry. The damage index for an actor turns the direction into the actor's frame
	// and hands over to the local version.
	bool Moved(const FVector& Before, const FVector& After)
	{
		return FMath::Abs(After.X - Before.X) > 1e-4f || FMath::Abs(After.Y - Before.Y) > 1e-4f || FMath::Abs(After.Z - Before.Z) > 1e-4f;
	}

	// Dereferences Actor unchecked, so callers test it with IsValid first. An actor without a root
	// counts as standing at the world origin.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor->GetRootComponent();
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	// The smallest positive root of A t^2 + B t + C = 0 (of B t + C = 0 when bLinear); false
	// without one.
	bool SmallestPositiveRoot(float A, float B, float C, bool bLinear, float& OutTime)
	{
		if (bLinear)
		{
			// With B zero as well there is nothing to solve, so -1 stands in and fails the
			// positive test below.
			OutTime = B != 0.f ? -C / B : -1.f;
			return OutTime > 0.f;
		}
		const float Discriminant = B * B - 4.f * A * C;
		if (Discriminant < 0.f)
		{
			return false;
		}
		const float Root = FMath::Sqrt(Discriminant);
		const float T1 = (Root - B) / (2.f * A);
		const float T2 = (-B - Root) / (2.f * A);
		// Which of the two is smaller depends on the sign of A, hence the Min rather than a fixed
		// pick.
		if (T1 > 0.f && T2 > 0.f)
		{
			OutTime = FMath::Min(T1, T2);
			return true;
		}
		// At most one root is positive here. If neither is, OutTime still receives T2 and the
		// result is false.
		OutTime = T1 > 0.f ? T1 : T2;
		return OutTime > 0.f;
	}
}

// Turns in the requested direction even when the other way is shorter. The result continues from
// Current without being normalised: from 350 towards 10 clockwise with DeltaTime * InterpSpeed at
// 0.5, half of the 20 degree arc gives 360, not 0.
float UCorvainHelperLibrary::FInterpAngleWithWay(float Current, float Target, float DeltaTime, float InterpSpeed, bool bClockWise)
{
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float From = FRotator::NormalizeAxis(Current);
	const float To = FRotator::NormalizeAxis(Target);
	// Both angles are normalised, so they differ by less than a turn and one subtraction of 360 is
	// enough below. From 350 (-10) to 10, clockwise gives 380, then 20; the other way gives 340,
	// negated later.
	float Arc = bClockWise ? 360.f + To - From : 360.f + From - To;
	if (Arc >= 360.f)
	{
		Arc -= 360.f;
	}
	if (!bClockWise)
	{
		Arc = -Arc;
	}
	if (Arc * Arc < 1e-4f)
	{
		return Target;
	}
	return Current + FMath::Clamp(DeltaTime * InterpSpeed, 0.f, 1.f) * Arc;
}

// Compares squares to spare the square root. The test is strict, so a point exactly at Distance is
// not closer, and the sign of Distance is lost in the squaring.
bool UCorvainHelperLibrary::IsCloserThan(FVector A, FVector B, float Distance)
{
	return FVector::DistSquared(A, B) < Distance * Distance;
}

bool UCorvainHelperLibrary::IsCloserThan2D(FVector A, FVector B, float Distance)
{
	return FVector::DistSquared2D(A, B) < Distance * Distance;
}

float UCorvainHelperLibrary::SquareDistance(FVector A, FVector B)
{
	return FVector::DistSquared(A, B);
}

// An invalid actor yields the largest float, so a search for the smallest distance passes it over.
float UCorvainHelperLibrary::SquareDistanceToActor(FVector A, const AActor* B)
{
	return IsValid(B) ? FVector::DistSquared(A, CorvainHelperLibraryMath::RootLocation(B)) : TNumericLimits<float>::Max();
}

// The signed turn from A1 to A2: 350 to 10 gives 20, not -340.
float UCorvainHelperLibrary::FindDeltaAngleDegrees(float A1, float A2)
{
	return FMath::FindDeltaAngleDegrees(A1, A2);
}

float UCorvainHelperLibrary::GetFloatValue(const FRuntimeFloatCurve& Source, float Time)
{
	// The second argument is the value returned for a curve without keys.
	return Source.GetRichCurveConst()->Eval(Time, 0.f);
}

// Solves |TargetVelocity * t - D| = MySpeed * t for the earliest positive t. A chaser at 0 with
// speed 5 and a target at 100 fleeing at 3 give A = -16, B = 600, C = 10000, whose positive root
// is 50: they meet at 250. Without such a time the target's start location is returned.
FVector UCorvainHelperLibrary::CalculateInterceptionTarget3D(FVector MyStartLocation, float MySpeed, FVector TargetStartLocation, FVector TargetVelocity)
{
	const FVector D = MyStartLocation - TargetStartLocation;
	// FMath::Cos below takes radians, so this angle has to be in radians for B to equal -2 times
	// the dot product of D and TargetVelocity.
	const float Theta = UMathUtil::VectorAngle(D, TargetVelocity);
	const float A = TargetVelocity.SizeSquared() - MySpeed * MySpeed;
	const float B = -2.f * D.Size() * TargetVelocity.Size() * FMath::Cos(Theta);
	const float C = D.SizeSquared();
	// Equal speeds leave a linear equation; the quadratic formula would divide by a zero (or a
	// rounding residue) there.
	const bool bEqualSpeeds = FMath::Abs(A) <= 1e-6f * (TargetVelocity.SizeSquared() + MySpeed * MySpeed);
	float Time = 0.f;
	if (!CorvainHelperLibraryMath::SmallestPositiveRoot(A, B, C, bEqualSpeeds, Time))
	{
		return TargetStartLocation;
	}
	return TargetStartLocation + Time * TargetVelocity;
}

// The multiplier acts per axis of the attacker's frame, as seconds of target movement. For an
// attacker facing +Y, a velocity of (0, 300, 0) is (300, 0, 0) locally; a multiplier of (0.5, 0,
// 0) makes it 150, rotated back to (0, 150, 0).
FVector UCorvainHelperLibrary::CalculateAttackLeadToLocation(const ACharacter* Attacker, FVector TargetLocation, FVector TargetVelocity, FVector LocalSpaceLeadMultiplier, bool bAllowBackwardsLead)
{
	if (!IsValid(Attacker))
	{
		return TargetLocation;
	}
	const USceneComponent* Root = Attacker->GetRootComponent();
	const FQuat Rotation = Root != nullptr ? Root->GetComponentQuat() : FQuat::Identity;
	FVector Lead = Rotation.UnrotateVector(TargetVelocity) * LocalSpaceLeadMultiplier;
	// A negative local X would pull the aim towards the attacker's rear. Only that axis is
	// cleared; sideways and vertical lead remain.
	if (!bAllowBackwardsLead && Lead.X <= 0.f)
	{
		Lead.X = 0.f;
	}
	return TargetLocation + Rotation.RotateVector(Lead);
}

FVector UCorvainHelperLibrary::CalculateAttackLead(const ACharacter* Attacker, const ACharacter* Target, FVector LocalSpaceLeadMultiplier, bool bAllowBackwardsLead)
{
	if (!IsValid(Attacker) || !IsValid(Target))
	{
		// Unlike CalculateAttackLeadToLocation, which falls back to the given location, an invalid
		// attacker gives the zero vector here too.
		return FVector::ZeroVector;
	}
	const FVector TargetLocation = CorvainHelperLibraryMath::RootLocation(Target);
	// With no lead to apply, the velocity lookup and the trace are skipped.
	if (LocalSpaceLeadMultiplier.GetAbsMax() <= 1e-4f)
	{
		return TargetLocation;
	}
	const FVector Aim = CalculateAttackLeadToLocation(Attacker, TargetLocation, Target->GetVelocity(), LocalSpaceLeadMultiplier, bAllowBackwardsLead);
	const UWorld* World = Attacker->GetWorld();
	FHitResult Hit;
	if (World == nullptr || !World->LineTraceSingleByChannel(Hit, TargetLocation, Aim, ECC_Visibility) || !Hit.bBlockingHit)
	{
		return Aim;
	}
	const UCapsuleComponent* Capsule = Attacker->GetCapsuleComponent();
	const FVector Scale = Capsule != nullptr ? Capsule->GetComponentScale() : FVector::ZeroVector;
	const float Radius = Capsule != nullptr ? Capsule->GetUnscaledCapsuleRadius() * FMath::Min(Scale.X, Scale.Y) : 0.f;
	// Backs off from the blocking surface by the attacker's scaled capsule radius, leaving room
	// for the capsule at the aim point. Without a capsule the radius is 0 and the impact point
	// itself is returned.
	return Hit.ImpactPoint + Hit.ImpactNormal * Radius;
}

// Splits whole seconds from the largest unit down, each step working on what the last one left.
// 90061 leaves 3661 after one day and 61 after one hour, giving "01:01:01:01"; 59 gives "00:59",
// since leading days and hours are dropped when zero.
FString UCorvainHelperLibrary::FormatDuration(int64 Duration)
{
	// In single precision, as the durations have always been shown.
	float Rest = static_cast<float>(Duration);
	const int32 Days = FMath::FloorToInt(Rest / 86400.f);
	Rest -= static_cast<float>(Days) * 86400.f;
	const int32 Hours = FMath::FloorToInt(Rest / 3600.f);
	Rest -= static_cast<float>(Hours) * 3600.f;
	const int32 Minutes = FMath::FloorToInt(Rest / 60.f);
	const int32 Seconds = FMath::FloorToInt(Rest - static_cast<float>(Minutes) * 60.f);
	if (Days > 0)
	{
		return FString::Printf(TEXT("%02i:%02i:%02i:%02i"), Days, Hours, Minutes, Seconds);
	}
	if (Hours > 0)
	{
		return FString::Printf(TEXT("%02i:%02i:%02i"), Hours, Minutes, Seconds);
	}
	return FString::Printf(TEXT("%02i:%02i"), Minutes, Seconds);
}

float UCorvainHelperLibrary::GetDefaultShadowDistance()
{
	return 20000.f;
}

// The result tells whether this call changed Current, not whether Target was reached. As FInterpTo
// jumps to Target at a speed of zero or less, that jump counts as a change too.
bool UCorvainHelperLibrary::FInterpToCheckChange(float& Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Before = Current;
	Current = FMath::FInterpTo(Current, Target, DeltaTime, InterpSpeed);
	return FMath::Abs(Current - Before) > 1e-8f;
}

bool UCorvainHelperLibrary::FInterpConstantToCheckChange(float& Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Before = Current;
	Current = FMath::FInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
	return FMath::Abs(Current - Before) > 1e-8f;
}

// Current is written even when the step is too small on every axis to be reported as a change.
bool UCorvainHelperLibrary::VInterpToCheckChange(FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Before = Current;
	Current = FMath::VInterpTo(Current, Target, DeltaTime, InterpSpeed);
	return CorvainHelperLibraryMath::Moved(Before, Current);
}

bool UCorvainHelperLibrary::VInterpConstantToCheckChange(FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Before = Current;
	Current = FMath::VInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
	return CorvainHelperLibraryMath::Moved(Before, Current);
}

// Direction must be of unit length, since G and T are used as distances along it. From 0 along X
// to a sphere at 10 with radius 3, G is 10, D2 is 9 and the hit lies at 7. The outputs stay
// untouched when false is returned.
bool UCorvainHelperLibrary::LineSphereFirstIntersectionPoint(const FVector& Start, const FVector& Direction, const FVector& Center, float Radius,
	FVector& OutPoint, float& OutDistance)
{
	const float G = FVector::DotProduct(Center - Start, Direction);
	// The squared radius less the squared distance of the centre from the line, which is the
	// square of half the chord.
	const float D2 = Radius * Radius - (FVector::DistSquared(Start, Center) - G * G);
	// Negative or not a number: no crossing.
	if (!(D2 >= 0.f))
	{
		return false;
	}
	float T = G - FMath::Sqrt(D2);
	if (T < 0.f)
	{
		// The entry lies behind Start, so Start may be inside the sphere and the exit is tried. If
		// that is behind as well, the whole sphere is.
		T = G + FMath::Sqrt(D2);
	}
	if (T < 0.f)
	{
		return false;
	}
	OutDistance = T;
	OutPoint = Start + T * Direction;
	return true;
}

int32 UCorvainHelperLibrary::GetSubdividedDamageDirectionIndex(AActor* DamagedActor, const FVector& DamageDirection, uint8 DirectionSubdivisions)
{
	if (DirectionSubdivisions == 0 || !IsValid(DamagedActor) || DamageDirection.GetAbsMax() <= 1e-4f)
	{
		// 0 is also the index of a real sector, so callers cannot tell a refused input from a hit
		// there.
		return 0;
	}
	const USceneComponent* Root = DamagedActor->GetRootComponent();
	const FQuat Rotation = Root != nullptr ? Root->GetComponentQuat() : FQuat::Identity;
	return GetSubdividedLocalDamageDirectionIndex(Rotation.UnrotateVector(DamageDirection), DirectionSubdivisions);
}

// Sector 0 is centred on local -X and the indices follow increasing yaw. With 4 sectors, -Y has a
// yaw of 90 from there and gives 1, +X gives 2, and +Y, at 270, gives 3.
int32 UCorvainHelperLibrary::GetSubdividedLocalDamageDirectionIndex(const FVector& LocalDirection, uint8 DirectionSubdivisions)
{
	if (DirectionSubdivisions == 0 || LocalDirection.GetAbsMax() <= 1e-4f)
	{
		return 0;
	}
	float Yaw = FMath::Fmod(FQuat::FindBetweenVectors(FVector(-1.f, 0.f, 0.f), LocalDirection).Rotator().Yaw, 360.f);
	if (Yaw < 0.f)
	{
		Yaw += 360.f;
	}
	const float Step = 360.f / static_cast<float>(DirectionSubdivisions);
	// The half step centres the sectors on their directions, and the remainder folds the last half
	// sector back into 0: with a step of 90, a yaw of 350 becomes 395, then 35, and so index 0.
	return FMath::FloorToInt(FMath::Fmod(Step * 0.5f + Yaw, 360.f) / Step);
}

FRotator UCorvainHelperLibrary::VectorAngleDifferenceDegrees(const FVector& ForwardVector, const FVector& OtherVector)
{
	// Fmod keeps the sign of its input, so negative angles need a turn added: -90 becomes 270.
	const auto Wrap = [](float Angle)
	{
		const float Wrapped = FMath::Fmod(Angle, 360.f);
		return Wrapped < 0.f ? Wrapped + 360.f : Wrapped;
	};
	const FRotator Difference = FQuat::FindBetweenVectors(ForwardVector, OtherVector).Rotator();
	return FRotator(Wrap(Difference.Pitch), Wrap(Difference.Yaw), Wrap(Difference.Roll));
}

float UCorvainHelperLibrary::UnwindAngleDegrees(float Angle)
{
	// Stepping by whole turns would never end on an infinite or NaN angle, and take long on a
	// huge one; the remainder gives the same result for every finite angle.
	if (!FMath::IsFinite(Angle))
	{
		return Angle;
	}
	// The remainder lies within one turn of zero, so a single correction suffices: 190 becomes
	// -170, while 540 leaves 180, which stays.
	float Unwound = FMath::Fmod(Angle, 360.f);
	if (Unwound > 180.f)
	{
		Unwound -= 360.f;
	}
	else if (Unwound < -180.f)
	{
		Unwound += 360.f;
	}
	return Unwound;
}

// Location plays no part, as vectors are transformed without translation. A non-zero scale in
// Transform cancels between the two calls, leaving only Scale applied along the rotated axes.
FVector UCorvainHelperLibrary::ScaleVectorInLocalSpace(const FVector& Vector, const FTransform& Transform, const FVector& Scale)
{
	return Transform.TransformVector(Transform.InverseTransformVector(Vector) * Scale);
}

float UCorvainHelperLibrary::SmoothStep(float v)
{
	// Written as a negation so that NaN also gives 0 instead of passing through.
	if (!(v >= 0.f))
	{
		return 0.f;
	}
	return v >= 1.f ? 1.f : v * v * (3.f - 2.f * v);
}

// Does no checking, unlike SmallestPositiveRoot: A must not be zero and the discriminant must not
// be negative. For 1, -5, 6 the roots are 3 and 2; with a negative A the first is the smaller.
void UCorvainHelperLibrary::SolveQuadratic(float A, float B, float C, float& OutRoot1, float& OutRoot2)
{
	const float Root = FMath::Sqrt(B * B - 4.f * A * C);
	OutRoot1 = (Root - B) * (0.5f / A);
	OutRoot2 = (0.5f / A) * (-B - Root);
}

void UCorvainHelperLibrary::DrawDebugCanvasCurve(UCanvas* Canvas, const UCurveFloat* Curve, float CurrentTime, const FVector2D& Position, const FVector2D& Size,
	int32 SegmentCount, bool bDrawCurrentTime, bool bDrawFrame, bool bDrawValues, const TArray<FVector2D>* ExtraPoints)
{
	if (!IsValid(Canvas) || !IsValid(Curve))
	{
		return;
	}
	// The frame, values and extra points would be drawn around the plot, which draws nothing yet.
	UCorvainDebugLibrary::DrawDebugCanvasCurve(Canvas, Curve, CurrentTime, Position, Size, SegmentCount, bDrawCurrentTime);
}
