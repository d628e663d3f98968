/*
 * Gives registered actors a pointer widget in the HUD's overlay and keeps the pairs in
 * ThingPointers. A registration looks for the overlay first; without one the actor goes into
 * QueuedRegisters, which the tick replays when it finds the overlay. A tick that starts with
 * bNeedsOverlaySetup already clear switches ticking off. Unregistering and visibility changes both
 * go through GetRegisteredActorThingPointer.
 */
#include "Game/Components/OffscreenPointerManagerComponent.h"

#include "GameFramework/PlayerController.h"
#include "UI/CorvainHUD.h"
#include "UI/OnScreenThingPointer.h"
#include "UI/OverlayHUD_Base.h"

UOffscreenPointerManagerComponent::UOffscreenPointerManagerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UOffscreenPointerManagerComponent::BeginPlay()
{
	Super::BeginPlay();
	if (!bStartEnabled)
	{
		SetComponentTickEnabled(false);
	}
}

void UOffscreenPointerManagerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!bNeedsOverlaySetup)
	{
		SetComponentTickEnabled(false);
		return;
	}
	SetupOverlayWidget();
	if (bNeedsOverlaySetup || OnScreenThingPointerClass.Get() == nullptr)
	{
		return;
	}
	// RegisterInteractable can itself add to QueuedRegisters, so the loop walks a list of its own
	// and the member is emptied first.
	const TArray<AActor*> Queued = MoveTemp(QueuedRegisters);
	QueuedRegisters.Reset();
	for (AActor* Actor : Queued)
	{
		RegisterInteractable(Actor);
	}
}

void UOffscreenPointerManagerComponent::SetupOverlayWidget()
{
	const APlayerController* Controller = Cast<APlayerController>(GetOwner());
	const ACorvainHUD* HUD = IsValid(Controller) ? Controller->GetHUD<ACorvainHUD>() : nullptr;
	if (IsValid(HUD) && !HUD->IsActorBeingDestroyed() && IsValid(HUD->OverlayWidget))
	{
		CachedOverlayWidget = HUD->OverlayWidget;
	}
	// The flag follows the cached widget, not this lookup: an overlay found earlier and still
	// valid counts even if the HUD is gone now.
	bNeedsOverlaySetup = !IsValid(CachedOverlayWidget);
}

void UOffscreenPointerManagerComponent::RegisterInteractable(AActor* TargetActor)
{
	if (bNeedsOverlaySetup)
	{
		SetupOverlayWidget();
	}
	if (!IsValid(CachedOverlayWidget))
	{
		QueuedRegisters.AddUnique(TargetActor);
		return;
	}
	if (OnScreenThingPointerClass.Get() != nullptr)
	{
		ThingPointers.Add(TargetActor, CachedOverlayWidget->AddOnScreenThingPointerAdvanced(OnScreenThingPointerClass, FVector::ZeroVector, TargetActor));
	}
}

void UOffscreenPointerManagerComponent::UnregisterInteractable(AActor* TargetActor)
{
	UOnScreenThingPointer* Pointer = GetRegisteredActorThingPointer(TargetActor);
	if (Pointer == nullptr)
	{
		return;
	}
	// The widget is not destroyed here. Dropping the map entry alone would leave it aimed at the
	// actor.
	Pointer->TargetActor = nullptr;
	ThingPointers.Remove(TargetActor);
}

void UOffscreenPointerManagerComponent::SetInteractableVisibility(AActor* TargetActor, ESlateVisibility Visibility)
{
	if (UOnScreenThingPointer* Pointer = GetRegisteredActorThingPointer(TargetActor))
	{
		Pointer->SetVisibility(Visibility);
	}
}

UOnScreenThingPointer* UOffscreenPointerManagerComponent::GetRegisteredActorThingPointer(AActor* Actor) const
{
	UOnScreenThingPointer* const* Pointer = ThingPointers.Find(Actor);
	// An entry can outlive its widget, so a dead widget is reported like a missing entry.
	return Pointer != nullptr && IsValid(*Pointer) ? *Pointer : nullptr;
}
