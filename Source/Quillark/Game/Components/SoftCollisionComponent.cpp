#include "Game/Components/SoftCollisionComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/OverlapInfo.h"
#include "Game/Characters/SoftCollisionActor.h"
#include "GameFramework/Actor.h"

USoftCollisionComponent::USoftCollisionComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

USoftCollisionComponent::USoftCollisionComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void USoftCollisionComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	CollisionInstances.Reset();
	UpdateSoftCollisionInstances();
	TotalForceAppliedThisFrame = FVector::ZeroVector;
	const float PushDeltaTime = FMath::Min(DeltaTime, MaxPushDeltaTime);
	for (const FSoftCollisionInstance& Instance : CollisionInstances)
	{
		HandleSoftCollision(Instance, PushDeltaTime);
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

	// Two capsules side by side overlap by their radii less the distance of their axes.
	float CapsuleOverlapDepth(const UPrimitiveComponent* Own, const UPrimitiveComponent* Other)
	{
		const FCollisionShape OwnShape = Own->GetCollisionShape();
		const FCollisionShape OtherShape = Other->GetCollisionShape();
		if (!OwnShape.IsCapsule() || !OtherShape.IsCapsule())
		{
			return -1.f;
		}
		const float Apart = FVector::Dist2D(Own->GetComponentLocation(), Other->GetComponentLocation());
		return FMath::Max(0.f, OwnShape.GetCapsuleRadius() + OtherShape.GetCapsuleRadius() - Apart);
	}
}

UPrimitiveComponent* USoftCollisionComponent::GetPrimitiveComponent() const
{
	AActor* Owner = GetOwner();
	return SoftCollisionImpl::TakesPart(Owner) ? ISoftCollisionActor::Execute_GetSoftCollisionPrimitive(Owner) : nullptr;
}

FVector USoftCollisionComponent::GetSoftCollisionPushOrigin(AActor* OtherActor) const
{
	AActor* Owner = GetOwner();
	if (!IsValid(Owner))
	{
		return FVector::ZeroVector;
	}
	if (SoftCollisionImpl::TakesPart(Owner) && ISoftCollisionActor::Execute_UseCustomSoftCollisionPushOrigin(Owner))
	{
		return ISoftCollisionActor::Execute_GetCustomSoftCollisionPushOrigin(Owner, OtherActor);
	}
	return Owner->GetActorLocation();
}

bool USoftCollisionComponent::IsCollisionValid() const
{
	AActor* Owner = GetOwner();
	if (!SoftCollisionImpl::TakesPart(Owner) || CollisionCategory == ECharacterCollisionCategory::None)
	{
		return false;
	}
	const UPrimitiveComponent* Primitive = ISoftCollisionActor::Execute_GetSoftCollisionPrimitive(Owner);
	return IsValid(Primitive) && ISoftCollisionActor::Execute_IsCollisionValid(Owner);
}

bool USoftCollisionComponent::OwnerTakesPart() const
{
	const UPrimitiveComponent* Primitive = GetPrimitiveComponent();
	return IsValid(GetOwner()) && IsValid(Primitive) && IsCollisionValid();
}

void USoftCollisionComponent::UpdateSoftCollisionInstances()
{
	using namespace SoftCollisionImpl;
	if (!OwnerTakesPart())
	{
		return;
	}
	const AActor* Owner = GetOwner();
	// The shape's overlaps are kept by the engine as bodies move: each is with one component, so
	// an actor whose soft shape it is appears once.
	for (const FOverlapInfo& Overlap : GetPrimitiveComponent()->GetOverlapInfos())
	{
		const UPrimitiveComponent* Component = Overlap.GetComponent();
		AActor* Other = IsValid(Component) ? Component->GetOwner() : nullptr;
		if (Other == Owner || !TakesPart(Other))
		{
			continue;
		}
		USoftCollisionComponent* OtherSoft = Other->FindComponentByClass<USoftCollisionComponent>();
		if (IsValid(OtherSoft) && OtherSoft != this && OtherSoft->IsCollisionValid() && OtherSoft->GetPrimitiveComponent() == Component)
		{
			AddContact(*OtherSoft, Overlap);
		}
	}
}

void USoftCollisionComponent::AddContact(USoftCollisionComponent& Other, const FOverlapInfo& Overlap)
{
	AActor* Owner = GetOwner();
	FSoftCollisionInstance& Instance = CollisionInstances.AddDefaulted_GetRef();
	Instance.OverlappingComponent = &Other;
	const FHitResult& Sweep = Overlap.OverlapInfo;
	if (bUseCollisionNormals && Overlap.bFromSweep && Sweep.PenetrationDepth > 1e-8f)
	{
		Instance.DepenetrationDir = FVector(Sweep.Normal.X, Sweep.Normal.Y, 0.f).GetSafeNormal();
		Instance.DepenetrationDist = Sweep.PenetrationDepth;
		return;
	}
	const FVector Away = GetSoftCollisionPushOrigin(Other.GetOwner()) - Other.GetSoftCollisionPushOrigin(Owner);
	// Points that coincide, or stand one above the other, give no side to push to: the owner's right.
	if (FVector(Away.X, Away.Y, 0.f).IsNearlyZero(1e-4f))
	{
		const USceneComponent* Root = Owner->GetRootComponent();
		Instance.DepenetrationDir = Root != nullptr ? Owner->GetActorRightVector() : FVector::RightVector;
	}
	else
	{
		Instance.DepenetrationDir = FVector(Away.X, Away.Y, 0.f).GetSafeNormal();
	}
	// The shapes' own overlap, where both are capsules: a push then ends where they part.
	Instance.DepenetrationDist = SoftCollisionImpl::CapsuleOverlapDepth(GetPrimitiveComponent(), Other.GetPrimitiveComponent());
}
