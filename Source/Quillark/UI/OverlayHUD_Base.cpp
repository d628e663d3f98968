/*
 * Creates world-marking pointers, puts them on the indicator canvas and, each tick, runs the
 * pointer pass and passes on the cinematic skip state. The add methods all end in
 * AddOnScreenThingPointerInstance, which a pointer made elsewhere can also enter directly.
 */
#include "UI/OverlayHUD_Base.h"

#include "Components/CanvasPanel.h"
#include "Engine/World.h"
#include "Game/Cinematics/CinematicSkipControllerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "UI/OnScreenPointerLibrary.h"
#include "UI/OnScreenThingPointer.h"

UOnScreenThingPointer* UOverlayHUD_Base::AddOnScreenThingPointer(TSubclassOf<UOnScreenThingPointer> TargetClass)
{
	return AddOnScreenThingPointerAdvanced(TargetClass, FVector::ZeroVector, nullptr);
}

UOnScreenThingPointer* UOverlayHUD_Base::AddOnScreenThingPointerAdvanced(TSubclassOf<UOnScreenThingPointer> TargetClass, FVector TargetPoint, AActor* TargetActor)
{
	UClass* Class = TargetClass.Get();
	UWorld* World = GetWorld();
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract) || World == nullptr)
	{
		return nullptr;
	}
	UOnScreenThingPointer* Pointer = CreateWidget<UOnScreenThingPointer>(World, Class);
	if (Pointer == nullptr || Pointer->GetClass() != Class)
	{
		return nullptr;
	}
	// Set before the pointer is added, because adding runs PostConstruct, which may read them.
	Pointer->TargetPoint = TargetPoint;
	Pointer->TargetActor = TargetActor;
	AddOnScreenThingPointerInstance(Pointer);
	return Pointer;
}

void UOverlayHUD_Base::AddOnScreenThingPointerInstance(UOnScreenThingPointer* Pointer)
{
	if (!IsValid(Pointer))
	{
		return;
	}
	// A pointer already on this canvas is not added twice, but PostConstruct still runs for it, as
	// it does when there is no canvas.
	if (IsValid(IndicatorCanvas) && Pointer->GetParent() != IndicatorCanvas)
	{
		IndicatorCanvas->AddChildToCanvas(Pointer);
	}
	Pointer->PostConstruct();
}

void UOverlayHUD_Base::ToggleIndicatorHUDVisibility()
{
	if (IsValid(IndicatorCanvas))
	{
		// Any state but Collapsed counts as shown, so a Hidden canvas first becomes Collapsed and
		// then Visible.
		IndicatorCanvas->SetVisibility(IndicatorCanvas->GetVisibility() == ESlateVisibility::Collapsed ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

void UOverlayHUD_Base::NativeConstruct()
{
	Super::NativeConstruct();
	const APlayerController* Owner = GetOwningPlayer();
	SkipController = Owner != nullptr ? Owner->FindComponentByClass<UCinematicSkipControllerComponent>() : nullptr;
}

void UOverlayHUD_Base::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	// The pawn may arrive after construction, so the lookup repeats until it finds a valid player
	// character.
	if (!IsValid(CachedPlayer))
	{
		CachedPlayer = Cast<APlayerCharacter>(GetOwningPlayerPawn());
	}
	FOnScreenPointerView View;
	if (IsValid(CachedPlayer) && IsValid(IndicatorCanvas) && UOnScreenPointerLibrary::GetPlayerView(GetOwningPlayer(), *CachedPlayer, View))
	{
		// Unsorted: the pointers keep their child order and their z-orders are left alone.
		UOnScreenPointerLibrary::UpdateOnScreenPointers(InDeltaTime, OnScreenPointersToSort, IndicatorCanvas, View, false);
	}
	if (IsValid(SkipController))
	{
		UpdateSkipState(SkipController->IsSkipActive(), SkipController->IsSkipTriggered(), SkipController->GetSkipPercentage(), SkipController->GetSkipOpacity());
	}
	Super::NativeTick(MyGeometry, InDeltaTime);
}
