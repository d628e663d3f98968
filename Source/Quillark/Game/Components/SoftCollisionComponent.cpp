#include "Game/Components/SoftCollisionComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/OverlapInfo.h"
#include "Engine/World.h"
#include "Game/Characters/SoftCollisionActor.h"
#include "GameFramework/Actor.h"

USoftCollisionComponent::USoftCollisionComponent()
{
	// After physics: the pushes answer where this frame's movement left the characters.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

USoftCollisionComponent::USoftCollisionComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void USoftCollisionComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	CollisionInstances.Reset();
	UpdateSoftCollisionInstances();
	TotalForceAppliedThisFrame = FVector::ZeroVector;
	const float PushDeltaTime = FMath::Min(DeltaTime, MaxPushDeltaTime);
	{
		// Each contact may push the owner once; its attached parts follow once, after the last.
		AActor* Owner = GetOwner();
		FScopedMovementUpdate Pushes(Owner != nullptr ? Owner->GetRootComponent() : nullptr, EScopedUpdate::DeferredUpdates);
		Pushes.DeferChildTransformUpdates();
		for (const FSoftCollisionInstance& Instance : CollisionInstances)
		{
			HandleSoftCollision(Instance, PushDeltaTime);
		}
	}
	PostHandleSoftCollision(DeltaTime);
	if (TotalForceAppliedThisFrame.SizeSquared() > 1e-4f && PushDeltaTime > 0.f)
	{
		OnForceApplied.Broadcast(TotalForceAppliedThisFrame.GetSafeNormal(), TotalForceAppliedThisFrame.Size() / PushDeltaTime);
	}
}

void USoftCollisionComponent::ApplyCollisionForce(const FVector& Force, float DeltaTime)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr || Force.ContainsNaN())
	{
		return;
	}
	Owner->AddActorWorldOffset(Force * DeltaTime, true);
	TotalForceAppliedThisFrame += Force;
}

namespace SoftCollisionImpl
{
	bool TakesPart(const AActor* Actor)
	{
		return IsValid(Actor) && Actor->GetClass()->ImplementsInterface(USoftCollisionActor::StaticClass());
	}

	// The interface's answers of an actor that takes part: its native bodies where nothing
	// overrides them (Native), else the reflected events.
	UPrimitiveComponent* GetShape(AActor* Actor, const ISoftCollisionActor* Native)
	{
		return Native != nullptr ? Native->GetSoftCollisionPrimitive_Implementation() : ISoftCollisionActor::Execute_GetSoftCollisionPrimitive(Actor);
	}

	bool IsActorCollisionValid(AActor* Actor, const ISoftCollisionActor* Native)
	{
		return Native != nullptr ? Native->IsCollisionValid_Implementation() : ISoftCollisionActor::Execute_IsCollisionValid(Actor);
	}

	bool UsesCustomPushOrigin(AActor* Actor, const ISoftCollisionActor* Native)
	{
		return Native != nullptr ? Native->UseCustomSoftCollisionPushOrigin_Implementation() : ISoftCollisionActor::Execute_UseCustomSoftCollisionPushOrigin(Actor);
	}

	FVector GetCustomPushOrigin(AActor* Actor, const ISoftCollisionActor* Native, AActor* OtherActor)
	{
		return Native != nullptr ? Native->GetCustomSoftCollisionPushOrigin_Implementation(OtherActor) : ISoftCollisionActor::Execute_GetCustomSoftCollisionPushOrigin(Actor, OtherActor);
	}

	// Two capsules side by side overlap by their radii less the distance of their axes.
	float CapsuleOverlapDepth(const UPrimitiveComponent& Own, const FCollisionShape& OwnShape, const UPrimitiveComponent& Other)
	{
		const FCollisionShape OtherShape = Other.GetCollisionShape();
		if (!OwnShape.IsCapsule() || !OtherShape.IsCapsule())
		{
			return -1.f;
		}
		const float Apart = FVector::Dist2D(Own.GetComponentLocation(), Other.GetComponentLocation());
		return FMath::Max(0.f, OwnShape.GetCapsuleRadius() + OtherShape.GetCapsuleRadius() - Apart);
	}
}

FORCEINLINE USoftCollisionComponent::FOwnerEvents USoftCollisionComponent::GetOwnerEvents(const AActor* Owner) const
{
	if (Owner != nullptr && Owner == OwnerEvents.Owner && Owner->GetClass() == OwnerEvents.Class && UClass::GetDispatchVersion() == OwnerEvents.DispatchVersion && IsInGameThread())
	{
		return OwnerEvents;
	}
	return AskOwnerEvents(Owner);
}

USoftCollisionComponent::FOwnerEvents USoftCollisionComponent::AskOwnerEvents(const AActor* Owner) const
{
	FOwnerEvents Events;
	Events.Owner = Owner;
	Events.Class = Owner != nullptr ? Owner->GetClass() : nullptr;
	Events.DispatchVersion = UClass::GetDispatchVersion();
	Events.bImplements = Events.Class != nullptr && Events.Class->ImplementsInterface(USoftCollisionActor::StaticClass());
	Events.Native = Events.bImplements ? ISoftCollisionActor::GetNativeEvents(Owner) : nullptr;
	if (IsInGameThread())
	{
		OwnerEvents = Events;
	}
	return Events;
}

UPrimitiveComponent* USoftCollisionComponent::GetPrimitiveComponent() const
{
	AActor* Owner = GetOwner();
	if (!IsValid(Owner))
	{
		return nullptr;
	}
	const FOwnerEvents Events = GetOwnerEvents(Owner);
	return Events.bImplements ? SoftCollisionImpl::GetShape(Owner, Events.Native) : nullptr;
}

FVector USoftCollisionComponent::GetSoftCollisionPushOrigin(AActor* OtherActor) const
{
	AActor* Owner = GetOwner();
	if (!IsValid(Owner))
	{
		return FVector::ZeroVector;
	}
	const FOwnerEvents Events = GetOwnerEvents(Owner);
	if (Events.bImplements && SoftCollisionImpl::UsesCustomPushOrigin(Owner, Events.Native))
	{
		return SoftCollisionImpl::GetCustomPushOrigin(Owner, Events.Native, OtherActor);
	}
	return Owner->GetActorLocation();
}

bool USoftCollisionComponent::IsCollisionValid() const
{
	return GetValidPrimitive() != nullptr;
}

UPrimitiveComponent* USoftCollisionComponent::GetValidPrimitive() const
{
	AActor* Owner = GetOwner();
	if (!IsValid(Owner) || CollisionCategory == ECharacterCollisionCategory::None)
	{
		return nullptr;
	}
	const FOwnerEvents Events = GetOwnerEvents(Owner);
	if (!Events.bImplements)
	{
		return nullptr;
	}
	UPrimitiveComponent* Primitive = SoftCollisionImpl::GetShape(Owner, Events.Native);
	return IsValid(Primitive) && SoftCollisionImpl::IsActorCollisionValid(Owner, Events.Native) ? Primitive : nullptr;
}

void USoftCollisionComponent::UpdateSoftCollisionInstances()
{
	UPrimitiveComponent* Primitive = GetValidPrimitive();
	if (Primitive == nullptr)
	{
		return;
	}
	// Gathering moves nothing, so the owner's shape is asked once for all its contacts.
	if (Primitive->GetGenerateOverlapEvents())
	{
		// Overlaps the engine keeps as bodies move, some found by a sweep that knows its depth.
		const TArray<FOverlapInfo>& Overlaps = Primitive->GetOverlapInfos();
		const FOwnSide Own{*Primitive, Overlaps.Num() > 0 ? Primitive->GetCollisionShape() : FCollisionShape()};
		for (const FOverlapInfo& Overlap : Overlaps)
		{
			ConsiderContact(Own, Overlap.GetComponent(), Overlap.bFromSweep ? &Overlap.OverlapInfo : nullptr);
		}
		return;
	}
	// A shape that keeps no overlaps (so that moves never pay for them) is asked once a frame.
	Primitive->ComponentOverlapMulti(FoundOverlaps, GetWorld(), Primitive->GetComponentLocation(), Primitive->GetComponentQuat(), Primitive->GetCollisionObjectType());
	const FOwnSide Own{*Primitive, FoundOverlaps.Num() > 0 ? Primitive->GetCollisionShape() : FCollisionShape()};
	for (const FOverlapResult& Found : FoundOverlaps)
	{
		ConsiderContact(Own, Found.GetComponent(), nullptr);
	}
}

void USoftCollisionComponent::ConsiderContact(const FOwnSide& Own, UPrimitiveComponent* Component, const FHitResult* Sweep)
{
	AActor* Other = IsValid(Component) ? Component->GetOwner() : nullptr;
	if (Other == GetOwner() || !IsValid(Other))
	{
		return;
	}
	// Each overlap is with one component: an actor whose soft shape it is appears once. Where the
	// soft component is the actor's own, its valid shape already says whether the actor takes part.
	USoftCollisionComponent* OtherSoft = Other->FindComponentByClass<USoftCollisionComponent>();
	if (!IsValid(OtherSoft) || OtherSoft == this || (OtherSoft->GetOwner() != Other && !SoftCollisionImpl::TakesPart(Other)))
	{
		return;
	}
	if (OtherSoft->GetValidPrimitive() == Component)
	{
		AddContact(*OtherSoft, Own, *Component, Sweep);
	}
}

void USoftCollisionComponent::AddContact(USoftCollisionComponent& Other, const FOwnSide& Own, const UPrimitiveComponent& OtherPrimitive, const FHitResult* Sweep)
{
	AActor* Owner = GetOwner();
	FSoftCollisionInstance& Instance = CollisionInstances.AddDefaulted_GetRef();
	Instance.OverlappingComponent = &Other;
	if (bUseCollisionNormals && Sweep != nullptr && Sweep->PenetrationDepth > 1e-8f)
	{
		Instance.DepenetrationDir = FVector(Sweep->Normal.X, Sweep->Normal.Y, 0.f).GetSafeNormal();
		Instance.DepenetrationDist = Sweep->PenetrationDepth;
		return;
	}
	const FVector Away = GetSoftCollisionPushOrigin(Other.GetOwner()) - Other.GetSoftCollisionPushOrigin(Owner);
	// Points that coincide, or stand one above the other, give no side to push to: the owner's right.
	if (FVector(Away.X, Away.Y, 0.f).IsNearlyZero(1e-4f))
	{
		Instance.DepenetrationDir = Owner->GetActorRightVector();
	}
	else
	{
		Instance.DepenetrationDir = FVector(Away.X, Away.Y, 0.f).GetSafeNormal();
	}
	// The shapes' own overlap, where both are capsules: a push then ends where they part.
	Instance.DepenetrationDist = SoftCollisionImpl::CapsuleOverlapDepth(Own.Primitive, Own.Shape, OtherPrimitive);
}
