#include "Game/Components/InteractableSphereComponent.h"

#include "CorvainCustomVersion.h"
#include "Engine/OverlapInfo.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Serialization/Archive.h"

UInteractableSphereComponent::UInteractableSphereComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UInteractableSphereComponent::Serialize(FArchive& Ar)
{
	Super::Serialize(Ar);
	Ar.UsingCustomVersion(FCorvainCustomVersion::GUID);
}

void UInteractableSphereComponent::BecomeInteractable_Implementation(AController* InteractingController)
{
	OnBecomeInteractable.Broadcast(InteractingController);
}

void UInteractableSphereComponent::BecomeUninteractable_Implementation(AController* InteractingController)
{
	OnBecomeUninteractable.Broadcast(InteractingController, bTemporaryDisabledUntilEveryoneExit);
}

void UInteractableSphereComponent::BeginDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode)
{
	OnBeginDelayedInteract.Broadcast(InteractingController, Mode);
}

void UInteractableSphereComponent::EndDelayedInteract_Implementation(AController* InteractingController, EInteractMode Mode, bool Complete)
{
	OnEndDelayedInteract.Broadcast(InteractingController, Mode, Complete);
}

void UInteractableSphereComponent::ReportDelayedInteractProgress_Implementation(AController* InteractingController, EInteractMode Mode, float Progress)
{
	OnReportDelayedInteractProgress.Broadcast(InteractingController, Mode, Progress);
}

void UInteractableSphereComponent::ClientGainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	OnClientGainFocus.Broadcast(InteractingController);
}

void UInteractableSphereComponent::ClientLoseFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	OnClientLoseFocus.Broadcast(InteractingController);
}

float UInteractableSphereComponent::GetInteractionDelay_Implementation(ACorvainPlayerController* InteractingController)
{
	// Content may change the delay from the delegate before it is read.
	OnGetInteractionDelay.Broadcast(InteractingController);
	return InteractionDelay;
}

bool UInteractableSphereComponent::GetInteractionDelayRequired_Implementation(ACorvainPlayerController* InteractingController)
{
	OnGetInteractionDelayRequired.Broadcast(InteractingController);
	return bInteractionDelayRequired;
}

void UInteractableSphereComponent::EndAnalysing_Implementation(ACorvainPlayerController* InteractingController)
{
	OnEndAnalysing.Broadcast(InteractingController);
}

void UInteractableSphereComponent::SetLocalInteractionsEnabled(bool bEnabled)
{
	if (bLocalInteractionsEnabled == bEnabled)
	{
		return;
	}
	bLocalInteractionsEnabled = bEnabled;
	UpdateInteractableState();
}

void UInteractableSphereComponent::UpdateInteractableState()
{
	const bool bNewState = bInteractionsEnabled && bLocalInteractionsEnabled && IsRegistered();
	if (bNewState)
	{
		SetCollisionEnabled(InteractableCollision);
	}
	else
	{
		if (IsCollisionEnabled())
		{
			InteractableCollision = GetCollisionEnabled();
		}
		SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	if (bNewState != bIsInteractableState)
	{
		bIsInteractableState = bNewState;
		OnInteractionStateChanged.Broadcast(this, bNewState);
	}
}

void UInteractableSphereComponent::BeginPlay()
{
	Super::BeginPlay();
	if (IsCollisionEnabled())
	{
		InteractableCollision = GetCollisionEnabled();
	}
	SetLocalInteractionsEnabled(bStartInteractionsEnabled);
	OnComponentBeginOverlap.AddUniqueDynamic(this, &UInteractableSphereComponent::EventOnComponentBeginOverlap);
	OnComponentEndOverlap.AddUniqueDynamic(this, &UInteractableSphereComponent::EventOnComponentEndOverlap);
	// Actors already inside when play begins are handled like new arrivals.
	UpdateOverlaps();
	const TArray<FOverlapInfo> Existing = GetOverlapInfos();
	for (const FOverlapInfo& Overlap : Existing)
	{
		UPrimitiveComponent* Other = Overlap.GetComponent();
		EventOnComponentBeginOverlap(this, Other != nullptr ? Other->GetOwner() : nullptr, Other, Overlap.GetBodyIndex(), Overlap.bFromSweep, Overlap.OverlapInfo);
	}
}

void UInteractableSphereComponent::GainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	FocusingController = InteractingController;
	OnGainFocus.Broadcast(InteractingController);
}

void UInteractableSphereComponent::LoseFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	FocusingController.Reset();
	OnLoseFocus.Broadcast(InteractingController);
}

void UInteractableSphereComponent::EventOnComponentBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
	bool bFromSweep, const FHitResult& SweepResult)
{
	++BeginOverlapCount;
}

void UInteractableSphereComponent::EventOnComponentEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
}
