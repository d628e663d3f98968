/*
 * Simulates a bending ray as an array of control points, each with a location and a direction.
 * StartFiring seeds the array and enables the tick, which splits the frame into sub-steps. In each
 * sub-step UpdatePoints moves, turns and possibly extends the chain, then Collide sweeps its
 * segments and cuts it at a blocking hit, so the sweep works on the new positions. StopFiring
 * empties the array and disables the tick.
 */
#include "Game/Weapons/PlasmaRayComponent.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

UPlasmaRayComponent::UPlasmaRayComponent()
{
	// SetComponentTickEnabled has an effect only when the component can tick at all; the tick
	// starts off because there is no chain before StartFiring.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

FVector UPlasmaRayComponent::GetStartLocation_Implementation() const
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FVector UPlasmaRayComponent::GetStartForward_Implementation() const
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner != nullptr ? Owner->GetRootComponent() : nullptr;
	return Root != nullptr ? Root->GetForwardVector() : FVector::ForwardVector;
}

void UPlasmaRayComponent::AddControlPoint()
{
	FControlPoint Point;
	if (ControlPoints.Num() > 0)
	{
		// A new point starts as a copy of the tip, lying exactly on it, and separates during later
		// updates. Copying before Add also avoids holding a reference into an array that may
		// reallocate.
		Point = ControlPoints.Last();
	}
	else
	{
		Point.Location = GetStartLocation();
		Point.Direction = GetStartForward();
	}
	ControlPoints.Add(Point);
}

void UPlasmaRayComponent::StartFiring()
{
	// Collide needs two points for one segment. On an empty chain both calls yield the same
	// location, so the ray starts with zero length.
	AddControlPoint();
	AddControlPoint();
	bFiring = true;
	SetComponentTickEnabled(true);
}

void UPlasmaRayComponent::StopFiring()
{
	ControlPoints.Reset();
	bFiring = false;
	SetComponentTickEnabled(false);
}

TArray<FVector> UPlasmaRayComponent::GetSplinePoints() const
{
	TArray<FVector> Points;
	Points.Reserve(ControlPoints.Num());
	for (const FControlPoint& Point : ControlPoints)
	{
		Points.Add(Point.Location);
	}
	return Points;
}

void UPlasmaRayComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bFiring)
	{
		return;
	}
	// A frame of 0.05 s runs as about 0.033 and 0.017. A long frame runs several passes, so
	// OnRayHit can fire more than once in a tick.
	for (float Left = DeltaTime; Left > 0.f; Left -= SubStep)
	{
		const float Step = FMath::Min(Left, SubStep);
		UpdatePoints(Step);
		Collide(Step);
	}
}

void UPlasmaRayComponent::UpdatePoints(float Step)
{
	// The lower bound of 1 keeps the division defined for a count of zero or less. The defaults
	// give 1000 / 10 = 100 units a segment.
	const int32 Count = FMath::Max(ControlPointCount, 1);
	const float SegmentLength = MaxDistance / Count;
	const FVector StartLocation = GetStartLocation();
	const FVector StartForward = GetStartForward();
	float K = 1.f;
	for (int32 Index = 0; Index < ControlPoints.Num(); ++Index)
	{
		// The predecessor was updated earlier in this same pass, so a move of the start reaches
		// down the chain within one sub-step.
		const FVector PredLocation = Index == 0 ? StartLocation : ControlPoints[Index - 1].Location;
		const FVector PredDirection = Index == 0 ? StartForward : ControlPoints[Index - 1].Direction;
		UpdatePoint(Index, PredLocation, PredDirection, Step, K);
		const bool bTip = Index == ControlPoints.Num() - 1;
		const FVector Target = PredLocation + PredDirection * SegmentLength;
		if (bTip && ControlPoints.Num() < Count && FVector::Dist(ControlPoints[Index].Location, Target) <= MoveSpeed * Step)
		{
			// The tip has caught up: the chain grows by one and the pass ends.
			AddControlPoint();
			// The loop reads Num() afresh, so without the break it would also move the point just
			// added.
			break;
		}
	}
	const int32 Num = ControlPoints.Num();
	// Also grows a chain whose tip is 95 of 100 units from its predecessor but off the straight
	// target. After growth in the loop the last two points coincide, so with a positive segment
	// length no second point is added.
	if (Num < Count && (Num <= 1 || FVector::Dist(ControlPoints[Num - 1].Location, ControlPoints[Num - 2].Location) >= 0.95f * SegmentLength))
	{
		AddControlPoint();
	}
}

void UPlasmaRayComponent::UpdatePoint(int32 Index, const FVector& PredLocation, const FVector& PredDirection, float Step, float& K)
{
	const int32 Count = FMath::Max(ControlPointCount, 1);
	const float SegmentLength = MaxDistance / Count;
	FControlPoint& Point = ControlPoints[Index];
	if (Index == 0)
	{
		// The first point is pinned to the start without a speed limit, though its direction below
		// still turns at a limited rate.
		Point.Location = PredLocation;
	}
	else
	{
		// Points further out move faster.
		const FVector Target = PredLocation + PredDirection * SegmentLength;
		const FVector Difference = Target - Point.Location;
		const float Distance = Difference.Size();
		// A point already on its target has no direction to move in; the zero vector avoids
		// dividing by a zero distance.
		const FVector Towards = Difference.SizeSquared() < 1e-8f ? FVector::ZeroVector : Difference / Distance;
		// With 10 points, index 5 gets a factor of 2, so at speed 50 it moves at most 3.33 units
		// in a full sub-step. The Min below stops it from overshooting.
		const float MaxMove = (2.f / Count * Index + 1.f) * MoveSpeed * Step;
		Point.Location += Towards * FMath::Min(MaxMove, Distance);
		const FVector FromPred = Point.Location - PredLocation;
		// Keeps neighbours within one segment when the owner moves quickly: a point left 130 units
		// behind is pulled in to 100. Shorter gaps are left alone.
		if (FromPred.Size() > SegmentLength)
		{
			Point.Location = PredLocation + FromPred.GetSafeNormal() * SegmentLength;
		}
	}
	// Points further out turn more slowly: K falls with every point more than a degree off.
	const float Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(FVector::DotProduct(Point.Direction, PredDirection), -1.f, 1.f)));
	float Turn = 0.f;
	// Beyond five degrees the excess is removed at once, plus the normal turn. With K = 1 and a
	// full sub-step, 30 degrees off turns by 25 + 1.5 = 26.5, leaving 3.5. K drops by at most 1 /
	// Count a point, so it stays positive while the chain has no more than Count points.
	if (Angle > 5.f)
	{
		Turn = FMath::Min(Angle - 5.f + RotationSpeed * Step * K, Angle);
		K -= 1.f / Count;
	}
	else
	{
		Turn = FMath::Min(RotationSpeed * Step * K, Angle);
		// Points within one degree leave K alone, so a nearly straight stretch does not slow the
		// points beyond it.
		if (Angle > 1.f)
		{
			K -= 1.f / Count;
		}
	}
	FVector Axis = FVector::CrossProduct(PredDirection, Point.Direction);
	// Parallel or opposite directions have a cross product near zero, which gives no axis. Up
	// replaces it so that a horizontal point facing exactly backwards can still turn.
	if (FMath::Abs(Axis.X) <= 1e-4f && FMath::Abs(Axis.Y) <= 1e-4f && FMath::Abs(Axis.Z) <= 1e-4f)
	{
		Axis = FVector::UpVector;
	}
	// About predecessor x point, a negative angle turns the point toward the predecessor.
	Point.Direction = Point.Direction.RotateAngleAxis(-Turn, Axis.GetSafeNormal()).GetSafeNormal();
}

void UPlasmaRayComponent::Collide(float Step)
{
	UWorld* World = GetWorld();
	if (World == nullptr || ControlPoints.Num() < 2)
	{
		return;
	}
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(CollisionRadius);
	// Segments are swept from the start outwards, so the first blocking hit is the one nearest
	// along the chain.
	for (int32 Index = 1; Index < ControlPoints.Num(); ++Index)
	{
		FHitResult Hit;
		if (World->SweepSingleByChannel(Hit, ControlPoints[Index - 1].Location, ControlPoints[Index].Location, FQuat::Identity, ECC_WorldDynamic, Sphere)
			&& Hit.bBlockingHit)
		{
			// Hit.Location is the centre of the swept sphere at contact, not the touched surface
			// point, so the tip can rest up to CollisionRadius away from the surface.
			ControlPoints[Index].Location = Hit.Location;
			OnRayHit.Broadcast(Hit, Step);
			// A hit on segment 3 keeps points 0 to 3; the ray has to grow again from the contact
			// once the way is free.
			ControlPoints.SetNum(Index + 1);
			return;
		}
	}
}
