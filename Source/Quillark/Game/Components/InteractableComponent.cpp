#include "Game/Components/InteractableComponent.h"

#include "CorvainCustomVersion.h"
#include "Serialization/Archive.h"

UInteractableComponent::UInteractableComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UInteractableComponent::Serialize(FArchive& Ar)
{
	Super::Serialize(Ar);
	Ar.UsingCustomVersion(FCorvainCustomVersion::GUID);
}

void UInteractableComponent::BecomeInteractable_Implementation(AController* InteractingController)
{
	OnBecomeInteractable.Broadcast(InteractingController);
}

void UInteractableComponent::BecomeUninteractable_Implementation(AController* InteractingController)
{
	OnBecomeUninteractable.Broadcast(InteractingController, bTemporaryDisabledUntilEveryoneExit);
}

void UInteractableComponent::BeginDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode)
{
	OnBeginDelayedInteract.Broadcast(InteractingController, Mode);
}

void UInteractableComponent::EndDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode, bool Complete)
{
	OnEndDelayedInteract.Broadcast(InteractingController, Mode, Complete);
}

void UInteractableComponent::ReportDelayedInteractProgress_Implementation(AController* InteractingController, EInteractMode Mode, float Progress)
{
	OnReportDelayedInteractProgress.Broadcast(InteractingController, Mode, Progress);
}

void UInteractableComponent::ClientGainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	OnClientGainFocus.Broadcast(InteractingController);
}

void UInteractableComponent::ClientLoseFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	OnClientLoseFocus.Broadcast(InteractingController);
}

float UInteractableComponent::GetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController)
{
	// Content may change the delay from the delegate before it is read.
	OnGetInteractionDelay.Broadcast(InteractingController);
	return InteractionDelay;
}

bool UInteractableComponent::GetInteractionDelayRequired_Implementation(ACorvainPlayerController* InteractingController)
{
	OnGetInteractionDelayRequired.Broadcast(InteractingController);
	return bInteractionDelayRequired;
}

void UInteractableComponent::EndAnalysing_Implementation(ACorvainPlayerController* InteractingController)
{
	OnEndAnalysing.Broadcast(InteractingController);
}

void UInteractableComponent::SetLocalInteractionsEnabled(bool bEnabled)
{
	if (bLocalInteractionsEnabled == bEnabled)
	{
		return;
	}
	bLocalInteractionsEnabled = bEnabled;
	UpdateInteractableState();
}

void UInteractableComponent::UpdateInteractableState()
{
	const bool bNewState = bInteractionsEnabled && bLocalInteractionsEnabled && IsRegistered();
	if (bNewState != bIsInteractableState)
	{
		bIsInteractableState = bNewState;
		OnInteractionStateChanged.Broadcast(this, bNewState);
	}
}
