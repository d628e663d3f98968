/*
 * Passes movement input between a movement component and the pawn that owns the component it
 * moves. No input is stored here: adding, reading and consuming all act on the pawn's vectors
 * through its Internal_ methods. SetUpdatedComponent must have found a pawn first; until then
 * added input is dropped and reads give zero.
 */
#include "GameFramework/PawnMovementComponent.h"

#include "GameFramework/Pawn.h"

UPawnMovementComponent::UPawnMovementComponent() = default;

UPawnMovementComponent::UPawnMovementComponent(const FObjectInitializer& ObjectInitializer)
	: UNavMovementComponent(ObjectInitializer)
{
}

void UPawnMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	Super::SetUpdatedComponent(NewUpdatedComponent);
	// Clearing the updated component, or moving one whose owner is not a pawn, leaves PawnOwner
	// null.
	PawnOwner = NewUpdatedComponent != nullptr ? Cast<APawn>(NewUpdatedComponent->GetOwner()) : nullptr;
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
	if (PawnOwner != nullptr)
	{
		PawnOwner->Internal_AddMovementInput(WorldVector, bForce);
	}
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
	return PawnOwner != nullptr ? PawnOwner->Internal_GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::GetLastInputVector() const
{
	return PawnOwner != nullptr ? PawnOwner->Internal_GetLastMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
	return PawnOwner != nullptr ? PawnOwner->Internal_ConsumeMovementInputVector() : FVector::ZeroVector;
}

bool UPawnMovementComponent::IsMoveInputIgnored() const
{
	return PawnOwner != nullptr && PawnOwner->IsMoveInputIgnored();
}

void UPawnMovementComponent::RequestPathMove(const FVector& MoveInput)
{
	if (PawnOwner != nullptr)
	{
		// Path input is not forced, so it is dropped while the controller ignores move input.
		PawnOwner->Internal_AddMovementInput(MoveInput);
	}
}
