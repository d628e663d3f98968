/*
 * Supplies the fallback location and score of an interactable. The location depends on what kind
 * of object implements the interface, and the default score measures to it through the virtual
 * call, so overriding GetInteractLocation also moves the point that is scored.
 */
#include "Game/Components/Interactable.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	FVector RootLocationOf(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

FVector IInteractable::GetInteractLocation() const
{
	const UObject* Object = _getUObject();
	if (const AActor* Actor = Cast<AActor>(Object))
	{
		return RootLocationOf(Actor);
	}
	// Tested before UActorComponent, its base class; in the other order a scene component would
	// report its owner's root instead of its own position.
	if (const USceneComponent* Scene = Cast<USceneComponent>(Object))
	{
		return Scene->GetComponentLocation();
	}
	if (const UActorComponent* Component = Cast<UActorComponent>(Object))
	{
		return RootLocationOf(Component->GetOwner());
	}
	return FVector::ZeroVector;
}

float IInteractable::CalcScore(ACorvainPlayerController* InteractingController, const FVector& CharacterLocation, const FVector& CameraLocation, const FVector& CameraForward,
	float DeltaTime)
{
	return CalcDefaultScore(_getUObject(), CharacterLocation);
}

float IInteractable::CalcDefaultScore(const UObject* Interactable, const FVector& Location)
{
	// The cast is null for an object whose class implements the interface only in Blueprint, and
	// such an object gets the score that is never selected.
	const IInteractable* Native = Cast<IInteractable>(Interactable);
	if (Native == nullptr)
	{
		return NoCandidateScore;
	}
	const float Distance = FVector::Dist(Native->GetInteractLocation(), Location);
	const float Bias = Execute_GetInteractionScoreBias(const_cast<UObject*>(Interactable));
	// With no bias, 200 cm scores 0.005 and 100 cm scores 0.01.
	return Bias + 1.f / FMath::Max(Distance, NoCandidateScore);
}
