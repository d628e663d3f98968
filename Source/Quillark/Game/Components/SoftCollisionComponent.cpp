#include "Game/Components/SoftCollisionComponent.h"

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
	TotalForceAppliedThisFrame = FVector::ZeroVector;
	UpdateSoftCollisionInstances();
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
