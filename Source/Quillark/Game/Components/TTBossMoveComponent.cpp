/*
 * Moves its owner along a path of waypoints with a speed profile and reports the arrival. A linear
 * or orbit request calls BeginPath, fills PathPoints and hands over to RequestMovement, which
 * smooths and measures the path and switches the tick on. The tick advances PathPosition and
 * places the owner there. bIdle links the two: an accepted request clears it, and arrival sets it,
 * after which the tick broadcasts and switches itself off.
 */
#include "Game/Components/TTBossMoveComponent.h"

#include "Components/SceneComponent.h"
#include "Curves/CurveVector.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "MathUtil.h"

namespace
{
// The curve's Z at Fraction of its time range; no height from a missing curve.
float CurveHeightAt(const UCurveVector* Curve, float Fraction)
{
	if (!IsValid(Curve))
	{
		return 0.f;
	}
	float MinTime = 0.f;
	float MaxTime = 0.f;
	Curve->GetTimeRange(MinTime, MaxTime);
	// Fraction 0.25 on a curve running from 2 to 6 reads time 3.
	return Curve->GetVectorValue(FMath::Lerp(MinTime, MaxTime, Fraction)).Z;
}

FVector VectorFromYawPitch(float Yaw, float Pitch, float Length)
{
	return FRotator(Pitch, Yaw, 0.f).Vector() * Length;
}
}

UTTBossMoveComponent::UTTBossMoveComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

FVector UTTBossMoveComponent::GetOwnerLocation() const
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

void UTTBossMoveComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (DeltaTime <= 0.f)
	{
		return;
	}
	const FVector Location = GetOwnerLocation();
	// Measured from where the owner really is, so moves made by other code count too.
	MeasuredVelocity = (Location - LastOwnerLocation) / DeltaTime;
	LastOwnerLocation = Location;
	if (!bIdle)
	{
		const FVector Desired = CalculateDesiredLocation(DeltaTime);
		if (AActor* Owner = GetOwner())
		{
			Owner->SetActorLocation(Desired, false, nullptr, ETeleportType::None);
		}
		if (!bIdle)
		{
			return;
		}
	}
	OnMovementFinished.Broadcast();
	SetComponentTickEnabled(false);
}

void UTTBossMoveComponent::BeginPath()
{
	PathPosition = GetOwnerLocation();
	// Ends a movement under way, and stays set if the new request is refused.
	bIdle = true;
	PathPoints.Reset();
	PathPoints.Add(FWaypoint{PathPosition, 0.f});
}

// The curve lifts the last point too, so a path ends exactly at its target only when Height or the
// curve's final Z is 0.
void UTTBossMoveComponent::AddPoint(const FVector& Location, const UCurveVector* Curve, float Height, float Fraction)
{
	PathPoints.Add(FWaypoint{Location + FVector(0.f, 0.f, Height * CurveHeightAt(Curve, Fraction)), 0.f});
}

bool UTTBossMoveComponent::RequestLinearMovement(FVector InTarget, UCurveVector* InCurve, float InHeight, float InMaxSpeed, float InAcceleration, float InDeceleration)
{
	BeginPath();
	const FVector Start = PathPosition;
	const FVector Line = InTarget - Start;
	// Holds for straight down as well; such a line is one segment and ignores curve and height.
	const bool bStraightUp = Line.X == 0.f && Line.Y == 0.f && Line.Z != 0.f && PathVelocity.X == 0.f && PathVelocity.Y == 0.f;
	if (bStraightUp)
	{
		PathPoints.Add(FWaypoint{InTarget, 0.f});
	}
	else
	{
		const float Length = Line.Size();
		const FVector Along = Length > 0.f ? Line / Length : FVector::ZeroVector;
		// The last step is cut to Length. If LinearStep were 100, a line of 250 would get points
		// at 100, 200 and 250. A zero length adds none, and the request is refused.
		for (int32 Step = 1; Length > 0.f && LinearStep * (Step - 1) < Length; ++Step)
		{
			const float Distance = FMath::Min(LinearStep * Step, Length);
			AddPoint(Start + Along * Distance, InCurve, InHeight, Distance / Length);
		}
	}
	return RequestMovement(InMaxSpeed, InAcceleration, InDeceleration);
}

bool UTTBossMoveComponent::RequestOrbitMovement(FVector InPivot, float InYawMovement, float InPitchMovement, float InFinalRadius, UCurveVector* InCurve,
	float InHeight, float InMaxSpeed, float InAcceleration, float InDeceleration)
{
	BeginPath();
	const FVector Offset = PathPosition - InPivot;
	const float StartRadius = Offset.Size();
	const float StartYaw = FMath::RadiansToDegrees(FMath::Atan2(Offset.Y, Offset.X));
	const float StartPitch = FMath::RadiansToDegrees(FMath::Atan2(Offset.Z, Offset.Size2D()));
	// The larger angle sets the number of steps; yaw, pitch and radius share its fraction. For 90
	// yaw and -30 pitch, the point at 45 degrees has 45 yaw, -15 pitch and half the radius change.
	const float Walk = FMath::Max(FMath::Abs(InYawMovement), FMath::Abs(InPitchMovement));
	for (int32 Step = 1; Walk > 0.f && OrbitStepDegrees * (Step - 1) < Walk; ++Step)
	{
		const float Fraction = FMath::Min(OrbitStepDegrees * Step, Walk) / Walk;
		const float Radius = StartRadius + (InFinalRadius - StartRadius) * Fraction;
		const FVector Point = InPivot + VectorFromYawPitch(StartYaw + Fraction * InYawMovement, StartPitch + Fraction * InPitchMovement, Radius);
		AddPoint(Point, InCurve, InHeight, Fraction);
	}
	return RequestMovement(InMaxSpeed, InAcceleration, InDeceleration);
}

bool UTTBossMoveComponent::RequestMovement(float InMaxSpeed, float InAcceleration, float InDeceleration)
{
	if (PathPoints.Num() < 2)
	{
		return false;
	}
	bIdle = false;
	MoveMaxSpeed = InMaxSpeed;
	MoveAcceleration = InAcceleration;
	MoveDeceleration = InDeceleration;
	const UWorld* World = GetWorld();
	MoveStartTime = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	PathVelocity = MeasuredVelocity;
	MovementRatio = 0.f;
	NextPointIndex = 1;
	// The inner points' heights are smoothed in order: each already sees its smoothed predecessor.
	for (int32 Index = 1; Index + 1 < PathPoints.Num(); ++Index)
	{
		float& Z = PathPoints[Index].Location.Z;
		// The weights 2, 4 and 1 add up to 7, so a level stretch keeps its height. Heights 0, 70,
		// 70 turn the middle one into 50. The two end points stay as they are.
		Z = (2.f * PathPoints[Index - 1].Location.Z + 4.f * Z + PathPoints[Index + 1].Location.Z) / 7.f;
	}
	// Must follow the smoothing, which changes the distances.
	for (int32 Index = 1; Index < PathPoints.Num(); ++Index)
	{
		PathPoints[Index].PathLength = PathPoints[Index - 1].PathLength + FVector::Dist(PathPoints[Index - 1].Location, PathPoints[Index].Location);
	}
	Heading = (PathPoints[1].Location - PathPoints[0].Location).GetSafeNormal();
	// Also keeps the division by Total in CalculateDesiredLocation away from zero.
	if (GetTotalDistance() < 1.f)
	{
		bIdle = true;
		return false;
	}
	SetComponentTickEnabled(true);
	return true;
}

// Passing is judged by projection, so a boss beside the path still advances: on a segment from 0
// to 100 along X, (100, 30, 0) counts as past. The last point stays the target even when overshot.
void UTTBossMoveComponent::UpdatePathIndex()
{
	while (NextPointIndex + 1 < PathPoints.Num())
	{
		const FVector From = PathPoints[NextPointIndex - 1].Location;
		const FVector Segment = PathPoints[NextPointIndex].Location - From;
		const float Length = Segment.Size();
		if (Length > 0.f && FVector::DotProduct(PathPosition - From, Segment / Length) < Length)
		{
			return;
		}
		++NextPointIndex;
	}
}

FVector UTTBossMoveComponent::CalculateDesiredLocation(float DeltaTime)
{
	UpdatePathIndex();
	const float Total = GetTotalDistance();
	const FWaypoint& Ahead = PathPoints[NextPointIndex];
	// 50 away from a point at 200 on a path of 500 leaves 350.
	const float Remaining = FVector::Dist(PathPosition, Ahead.Location) + (Total - Ahead.PathLength);
	const FVector Towards = (Ahead.Location - PathPosition).GetSafeNormal();
	if (!Towards.IsZero())
	{
		// Bends of up to about 84 degrees turn the velocity with them, keeping its speed. At a
		// sharper one only the part along the new heading counts as speed.
		if (FVector::DotProduct(Towards, Heading) >= 0.1f)
		{
			PathVelocity = FQuat::FindBetweenNormals(Heading, Towards).RotateVector(PathVelocity);
		}
		Heading = Towards;
	}
	// Over the first three seconds the speed the boss had blends into the profile.
	const UWorld* World = GetWorld();
	const float Since = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) - MoveStartTime : 0.f;
	const float Blend = FMath::Square(FMath::Min(Since * 0.333f, 1.f));
	const float Speed = FVector::DotProduct(PathVelocity, Heading);
	// Eases out speed above the maximum or against the heading. At blend 0.25 and maximum 500, 800
	// becomes 725 and -200 becomes -150.
	const float StartSpeed = Speed > MoveMaxSpeed ? Speed - (Speed - MoveMaxSpeed) * Blend : Speed - FMath::Min(Blend * Speed, 0.f);
	const float NewSpeed = UMathUtil::EvaluateMovement1D_NoOvershoot(MoveAcceleration, MoveDeceleration, MoveMaxSpeed, Remaining, DeltaTime, 0.f, StartSpeed);
	// The sideways part shrinks by this factor every tick, so old drift dies out.
	PathVelocity = (PathVelocity - Heading * Speed) * (1.f - Blend) + Heading * NewSpeed;
	PathPosition += PathVelocity * DeltaTime;
	UpdatePathIndex();
	const FWaypoint& Next = PathPoints[NextPointIndex];
	const float Left = (Total - Next.PathLength + FVector::Dist(PathPosition, Next.Location)) / Total;
	// Progress never falls back. It can end just below 1, since arrival counts within
	// ArrivalDistance.
	MovementRatio = FMath::Max(MovementRatio, 1.f - FMath::Clamp(Left, 0.f, 1.f));
	if (FVector::DistSquared(PathPosition, PathPoints.Last().Location) < FMath::Square(ArrivalDistance))
	{
		bIdle = true;
	}
	return PathPosition;
}

void UTTBossMoveComponent::Reset()
{
	// Otherwise a jump made from outside would be measured as speed. Path and progress are kept
	// for QueryDistance.
	LastOwnerLocation = GetOwnerLocation();
	MeasuredVelocity = FVector::ZeroVector;
	bIdle = true;
}

void UTTBossMoveComponent::AddDirectOffsetToActor(FVector InOffset)
{
	if (bIdle)
	{
		if (AActor* Owner = GetOwner())
		{
			Owner->SetActorLocation(GetOwnerLocation() + InOffset, false, nullptr, ETeleportType::None);
		}
		return;
	}
	// PathPosition is not shifted, so the boss steers over to the moved path instead of jumping.
	// The path lengths stay valid.
	for (FWaypoint& Waypoint : PathPoints)
	{
		Waypoint.Location += InOffset;
	}
}

// The first flag picks world units over a fraction from 0 to 1, the second the distance left over
// the distance covered. At ratio 0.75 of 400 units, 100 are left and 300 covered: 150 passes for
// the target, 350 fails for the source.
bool UTTBossMoveComponent::QueryDistance(bool InDistanceOrPercentage, bool InTargetOrSource, float InValue) const
{
	const bool bEmpty = PathPoints.Num() == 0;
	const float Total = GetTotalDistance();
	if (InDistanceOrPercentage)
	{
		if (InTargetOrSource)
		{
			return InValue >= (bEmpty ? 0.f : Total * (1.f - MovementRatio));
		}
		return InValue <= (bEmpty ? 0.f : Total * MovementRatio);
	}
	return InTargetOrSource ? InValue >= 1.f - MovementRatio : InValue <= MovementRatio;
}
