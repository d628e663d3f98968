/*
 * Turns a hit location into one damage factor. CacheShapeComponents binds the entries to the
 * owner's shapes by name; GetLocalDamageMultiplierForLocation tests the location against the bound
 * shapes that are active and scales the result by the product of the global requests.
 * ApplySettings replaces the whole entry list, so the binding has to be done again after it.
 */
#include "Game/Components/DamageMultiplierManagerComponent.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/SphereComponent.h"
#include "GameFramework/Actor.h"
#include "Game/Enemies/EnemyTweakables.h"

namespace
{
	// The closest-point query counts a point within this distance as touching the shape.
	constexpr float ShapeContactTolerance = 0.001f;

	// Undoes translation, rotation and scale in that order, so the result compares directly with a
	// shape's unscaled size. A point 80 units along X from a sphere of radius 50 scaled by 2
	// becomes 40, which is inside.
	FVector PointInShapeSpace(const USceneComponent* Shape, const FVector& Location)
	{
		const FTransform& Transform = Shape->GetComponentTransform();
		const FVector Scale = Transform.GetScale3D();
		const FVector Unrotated = Transform.GetRotation().UnrotateVector(Location - Transform.GetLocation());
		// An axis scaled to nothing has no extent along it: its local coordinate is 0.
		return FVector(FMath::IsNearlyZero(Scale.X) ? 0.f : Unrotated.X / Scale.X,
			FMath::IsNearlyZero(Scale.Y) ? 0.f : Unrotated.Y / Scale.Y,
			FMath::IsNearlyZero(Scale.Z) ? 0.f : Unrotated.Z / Scale.Z);
	}
}

void UDamageMultiplierManagerComponent::BeginPlay()
{
	Super::BeginPlay();
	CacheShapeComponents();
}

void UDamageMultiplierManagerComponent::ApplySettings(const FEnemyLocalDamageMultiplierSettings& Settings)
{
	if (Settings.LocalDamageMultipliers.Num() == 0)
	{
		return;
	}
	LocalDamageMultipliers = Settings.LocalDamageMultipliers;
	// Before play has begun, BeginPlay does the binding.
	if (HasBegunPlay())
	{
		CacheShapeComponents();
	}
}

void UDamageMultiplierManagerComponent::CacheShapeComponents()
{
	AActor* Owner = GetOwner();
	const bool bOwnerLive = IsValid(Owner) && !Owner->IsPendingKillPending();
	TArray<UShapeComponent*> Shapes;
	if (bOwnerLive)
	{
		Owner->GetComponents(Shapes);
	}
	for (FLocalDamageMultiplier& Entry : LocalDamageMultipliers)
	{
		for (UShapeComponent* Shape : Shapes)
		{
			if (Shape->GetName().Equals(Entry.ShapeComponentName, ESearchCase::IgnoreCase))
			{
				Entry.ShapeComponent = Shape;
				break;
			}
		}
		// An entry whose name matches nothing keeps the shape it had. Each bound shape returns to
		// its default active state, so calling this again undoes a switch made during play.
		if (IsValid(Entry.ShapeComponent))
		{
			Entry.ShapeComponent->SetActive(Entry.bActiveByDefault, false);
		}
	}
}

bool UDamageMultiplierManagerComponent::IsLocationInsideShape(const UShapeComponent* Shape, const FVector& Location)
{
	const FVector Local = PointInShapeSpace(Shape, Location);
	if (const USphereComponent* Sphere = Cast<USphereComponent>(Shape))
	{
		return FMath::Square(Sphere->GetUnscaledSphereRadius()) >= Local.SizeSquared();
	}
	if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Shape))
	{
		const float Radius = Capsule->GetUnscaledCapsuleRadius();
		const float AxisHalf = Capsule->GetUnscaledCapsuleHalfHeight() - Radius;
		// The nearest point on the capsule's inner axis. With radius 30 and half height 80 the
		// axis runs from -50 to 50: a point at Z 70 clamps to 50, is 20 away and so inside.
		const FVector Closest(0.f, 0.f, FMath::Clamp(Local.Z, -FMath::Abs(AxisHalf), FMath::Abs(AxisHalf)));
		return Radius >= FVector::Dist(Local, Closest);
	}
	if (const UBoxComponent* Box = Cast<UBoxComponent>(Shape))
	{
		const FVector Extent = Box->GetUnscaledBoxExtent();
		return FMath::Abs(Local.X) <= Extent.X && FMath::Abs(Local.Y) <= Extent.Y && FMath::Abs(Local.Z) <= Extent.Z;
	}
	FVector OnBody;
	// This query takes the world location, not the local one. It answers 0 inside the shape and a
	// negative value when there is no usable collision, which must not count as a hit.
	const float Distance = Shape->GetClosestPointOnCollision(Location, OnBody);
	return Distance >= 0.f && Distance <= ShapeContactTolerance;
}

float UDamageMultiplierManagerComponent::GetLocalDamageMultiplierForLocation(const FVector& Location)
{
	// Weak points switched off leave every location at the default: answering 0 here would make
	// every located hit (every bullet hit on an enemy) deal nothing.
	if (!EnemyTweakables::WeakPoints.Get())
	{
		return DefaultDamageMultiplier * GetGlobalDamageMultiplier();
	}
	float Best = 0.f;
	// Kept apart from Best so that a shape with multiplier 0 still counts as found and does not
	// fall back to the default. Overlapping shapes of 0.5 and 2 give 2; a global product of 1.5
	// makes that 3.
	bool bFound = false;
	for (const FLocalDamageMultiplier& Entry : LocalDamageMultipliers)
	{
		const UShapeComponent* Shape = Entry.ShapeComponent;
		if (!IsValid(Shape) || Shape->IsBeingDestroyed() || !Shape->IsActive() || !IsLocationInsideShape(Shape, Location))
		{
			continue;
		}
		Best = FMath::Max(Best, Entry.DamageMultiplierValue);
		bFound = true;
	}
	if (!bFound)
	{
		Best = DefaultDamageMultiplier;
	}
	return Best * GetGlobalDamageMultiplier();
}

float UDamageMultiplierManagerComponent::GetGlobalDamageMultiplier() const
{
	// Starting at 1 leaves the damage unchanged when there are no requests.
	float Product = 1.f;
	for (const TPair<UObject*, float>& Pair : RequestedGlobalMultipliers)
	{
		if (IsValid(Pair.Key))
		{
			Product *= Pair.Value;
		}
	}
	return Product;
}

void UDamageMultiplierManagerComponent::RequestGlobalDamageMultiplier(UObject* RequestSource, float Multiplier)
{
	RequestedGlobalMultipliers.Add(RequestSource, Multiplier);
}

void UDamageMultiplierManagerComponent::RemoveGlobalDamageMultiplier(UObject* RequestSource)
{
	RequestedGlobalMultipliers.Remove(RequestSource);
}
