#include "Navigation/PathFollowingComponent.h"

#include "GameFramework/Controller.h"
#include "GameFramework/NavMovementComponent.h"
#include "GameFramework/Pawn.h"

UPathFollowingComponent::UPathFollowingComponent() = default;

UPathFollowingComponent::UPathFollowingComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
}

void UPathFollowingComponent::Initialize()
{
	UpdateMovementComponent(true);
}

void UPathFollowingComponent::Cleanup()
{
	MovementComp = nullptr;
}

bool UPathFollowingComponent::UpdateMovementComponent(bool bForce)
{
	if (MovementComp != nullptr && !bForce)
	{
		return true;
	}
	// On a pawn the pawn's own movement; on a controller the possessed pawn's.
	AActor* Owner = GetOwner();
	APawn* Pawn = Cast<APawn>(Owner);
	if (Pawn == nullptr)
	{
		if (const AController* Controller = Cast<AController>(Owner))
		{
			Pawn = Controller->GetPawn();
		}
	}
	MovementComp = Pawn != nullptr ? Pawn->FindComponentByClass<UNavMovementComponent>() : nullptr;
	return MovementComp != nullptr;
}
