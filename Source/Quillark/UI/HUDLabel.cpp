/*
 * Runs a label's life from first show to teardown. Focus events or a caller reach
 * ApplyLabelVisibility, which builds the widgets on demand, fills them through UpdateWidget and
 * starts a core ticker; the ticker's placement code then puts them on the HUD with
 * AttachWidgetsToHUD. Hiding takes two steps: bLabelEnabled drops at once, while the ticker and
 * widgets live on until FinishHide ends the fade. FinishHide keeps the widgets for the next show,
 * whereas StopLabel drops them, so a later show builds new ones.
 */
#include "UI/HUDLabel.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/Interactable.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "TimerManager.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/ConnectorLine.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/HUDLabelWidget.h"

void UHUDLabel::BeginPlay()
{
	Super::BeginPlay();
	if (TargetObject == nullptr)
	{
		TargetObject = GetOwner();
	}
	// Focus is bound once, to the target held at this moment: SetTargetObject does not move the
	// bindings. A target that is no actor gets none, so its label shows only when a caller asks.
	AActor* TargetActor = Cast<AActor>(TargetObject);
	if (bConnectToInteractable && TargetActor != nullptr)
	{
		if (UInteractableComponent* Interactable = TargetActor->FindComponentByClass<UInteractableComponent>())
		{
			Interactable->OnGainFocus.AddUniqueDynamic(this, &ThisClass::HandleGainFocus);
			Interactable->OnLoseFocus.AddUniqueDynamic(this, &ThisClass::HandleLoseFocus);
		}
		else if (UInteractableSphereComponent* Sphere = TargetActor->FindComponentByClass<UInteractableSphereComponent>())
		{
			Sphere->OnGainFocus.AddUniqueDynamic(this, &ThisClass::HandleGainFocus);
			Sphere->OnLoseFocus.AddUniqueDynamic(this, &ThisClass::HandleLoseFocus);
		}
	}
	if (UHUDDetailsComponent* Details = GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UHUDDetailsComponent>() : nullptr)
	{
		Details->OnDetailsChanged.AddUniqueDynamic(this, &ThisClass::HandleHUDDetailsChanged);
	}
}

void UHUDLabel::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopLabel();
	Super::EndPlay(EndPlayReason);
}

void UHUDLabel::PoolEndPlay()
{
	StopLabel();
}

void UHUDLabel::HandleGainFocus(ACorvainPlayerController* InteractingController)
{
	if (IsValid(InteractingController) && InteractingController->IsLocalPlayerController())
	{
		ApplyLabelVisibility(true, false);
		bHasFocus = true;
	}
}

void UHUDLabel::HandleLoseFocus(ACorvainPlayerController* InteractingController)
{
	ApplyLabelVisibility(false, false);
	bHasFocus = false;
}

void UHUDLabel::HandleHUDDetailsChanged(UHUDDetailsComponent* DetailsComp)
{
	// May build the widgets of a hidden label; they join the HUD only once the ticker places them.
	UpdateWidget();
}

void UHUDLabel::SetTargetObject(UObject* InTargetObject)
{
	if (InTargetObject == TargetObject)
	{
		return;
	}
	TargetObject = InTargetObject;
	// A hidden label only stores the target, since ApplyLabelVisibility runs UpdateWidget on each
	// show.
	if (bLabelEnabled)
	{
		UpdateWidget();
	}
}

void UHUDLabel::SetLabelWidgetClass(TSubclassOf<UHUDLabelWidget> InLabelWidgetClass)
{
	// Unfit classes become null before the comparison, so going from one unfit class to another
	// rebuilds nothing.
	const auto AsLabelClass = [](UClass* Class) { return Class != nullptr && Class->IsChildOf(UHUDLabelWidget::StaticClass()) ? Class : nullptr; };
	UClass* Current = AsLabelClass(LabelWidgetClass.Get());
	UClass* New = AsLabelClass(InLabelWidgetClass.Get());
	if (Current == New)
	{
		return;
	}
	LabelWidgetClass = New;
	// Without a container this does nothing; UpdateWidget then makes the container, and its
	// content with the new class.
	EnsureContentWidget(true);
	UpdateWidget();
}

UHUDLabelWidget* UHUDLabel::GetContentWidget() const
{
	return IsValid(Widget) ? Widget->GetContentWidget() : nullptr;
}

ACorvainHUD* UHUDLabel::GetCorvainHUD()
{
	if (IsValid(HudReference))
	{
		return HudReference;
	}
	const UWorld* World = GetWorld();
	const APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	HudReference = IsValid(Controller) ? Cast<ACorvainHUD>(Controller->GetHUD()) : nullptr;
	return HudReference;
}

void UHUDLabel::ApplyLabelVisibility(bool bEnabled, bool bImmediate)
{
	// Without this, hiding a label that was never shown would build its widgets just to hide them.
	if (!bEnabled && !IsValid(Widget))
	{
		return;
	}
	if (!EnsureWidgets())
	{
		return;
	}
	// Runs on each show request, even for a label already shown, so asking again refreshes the
	// content.
	if (bEnabled)
	{
		UpdateWidget();
	}
	if (UHUDLabelWidget* Content = GetContentWidget())
	{
		Content->SetPromptVisibility(bEnabled);
	}
	UWorld* World = GetWorld();
	// A label shown again during its fade also comes through here: the pending FinishHide must be
	// cleared or it would collapse the label just shown, and the ticker still running is kept
	// rather than doubled.
	if (bEnabled && !bLabelEnabled)
	{
		// State from the last showing is dropped: full opacity, no held X, and a jump to the new
		// place instead of a slide from the old one.
		OcclusionAlpha = 1.f;
		LastLabelX = 0.f;
		bSnapPosition = true;
		bLabelEnabled = true;
		if (World != nullptr)
		{
			World->GetTimerManager().ClearTimer(HideTimerHandle);
		}
		if (!LabelTickerHandle.IsValid())
		{
			// Weakly held: a label destroyed while shown never runs again.
			TWeakObjectPtr<UHUDLabel> WeakThis(this);
			LabelTickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("UHUDLabel"), 0.f, [WeakThis](float DeltaTime) {
				UHUDLabel* Label = WeakThis.Get();
				// False makes the core ticker drop this delegate, so a dead label's entry ends by
				// itself.
				return Label != nullptr && Label->LabelTick(DeltaTime);
			});
		}
		Widget->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		if (IsValid(ConnectorLine))
		{
			ConnectorLine->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		}
	}
	else if (!bEnabled && bLabelEnabled)
	{
		if (Widget->GetParent() != nullptr && Widget->IsVisible())
		{
			if (bImmediate || Widget->TotalFadeOutTime <= 0.f || World == nullptr)
			{
				FinishHide();
			}
			else
			{
				// The ticker goes on through the fade, so the frame still follows its target. With
				// a TotalFadeOutTime of 0.3, FinishHide collapses it 0.3 seconds from now.
				World->GetTimerManager().SetTimer(HideTimerHandle, this, &ThisClass::FinishHide, Widget->TotalFadeOutTime, false);
			}
		}
		// This starts the fade: the next placement sees the flag down and requests the hidden
		// effect for frame and line.
		bLabelEnabled = false;
	}
}

void UHUDLabel::FinishHide()
{
	bLabelEnabled = false;
	if (IsValid(Widget))
	{
		Widget->SetVisibility(ESlateVisibility::Collapsed);
	}
	if (IsValid(ConnectorLine))
	{
		ConnectorLine->SetVisibility(ESlateVisibility::Collapsed);
	}
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(HideTimerHandle);
	}
	RemoveTicker();
}

void UHUDLabel::StopLabel()
{
	bLabelEnabled = false;
	if (IsValid(Widget))
	{
		Widget->RemoveFromParent();
	}
	if (IsValid(ConnectorLine))
	{
		ConnectorLine->RemoveFromParent();
	}
	Widget = nullptr;
	ConnectorLine = nullptr;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(HideTimerHandle);
	}
	RemoveTicker();
}

void UHUDLabel::RemoveTicker()
{
	if (LabelTickerHandle.IsValid())
	{
		FTSTicker::RemoveTicker(LabelTickerHandle);
	}
	LabelTickerHandle.Reset();
	// A trace left from this showing must not answer for the next one; with an invalid handle
	// TraceBlocked asks at once.
	OcclusionTraceHandle.Invalidate();
	TargetTraceHandle.Invalidate();
}

// True promises the container only: the connector line and the content can still be null and need
// their own checks.
bool UHUDLabel::EnsureWidgets()
{
	if (IsValid(Widget))
	{
		return true;
	}
	UWorld* World = GetWorld();
	UClass* ContainerClass = AnimatedContainerWidgetClass.Get();
	if (World == nullptr || ContainerClass == nullptr || !ContainerClass->IsChildOf(UAnimatedLabelContainerWidget::StaticClass()))
	{
		Widget = nullptr;
		return false;
	}
	Widget = CreateWidget<UAnimatedLabelContainerWidget>(World, ContainerClass);
	if (Widget == nullptr)
	{
		return false;
	}
	UClass* LineClass = Widget->ConnectorClass.Get();
	ConnectorLine = LineClass != nullptr && LineClass->IsChildOf(UConnectorLine::StaticClass()) ? CreateWidget<UConnectorLine>(World, LineClass) : nullptr;
	// Both start hidden; the placement brings in the line first and then the frame.
	Widget->RequestVisibilityEffect(false);
	if (ConnectorLine != nullptr)
	{
		ConnectorLine->RequestVisibilityEffect(false);
	}
	EnsureContentWidget(true);
	return true;
}

// Returns what the container holds, reusing it unless bRecreate is set. With no fitting class the
// container is given null, leaving the label empty.
UHUDLabelWidget* UHUDLabel::EnsureContentWidget(bool bRecreate)
{
	if (!IsValid(Widget))
	{
		return nullptr;
	}
	UHUDLabelWidget* Old = Widget->GetContentWidget();
	if (!bRecreate && IsValid(Old))
	{
		return Old;
	}
	if (IsValid(Old))
	{
		Old->RecursivelyRemoveFromParent();
	}
	UClass* Class = LabelWidgetClass.Get();
	UWorld* World = GetWorld();
	UHUDLabelWidget* Content = Class != nullptr && World != nullptr && Class->IsChildOf(UHUDLabelWidget::StaticClass()) ? CreateWidget<UHUDLabelWidget>(World, Class) : nullptr;
	Widget->SetContentWidget(Content);
	return Widget->GetContentWidget();
}

bool UHUDLabel::HasValidCachedPlayer()
{
	// A character that has lost its controller counts as stale too and is looked up again.
	if (!IsValid(CachedPlayer) || CachedPlayer->GetCachedController() == nullptr)
	{
		CachedPlayer = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	}
	return IsValid(CachedPlayer) && CachedPlayer->GetCachedController() != nullptr;
}

void UHUDLabel::GatherInteractArgs(UObject* Object, const APlayerController* Controller, FInteractionArgs& Args) const
{
	if (Object == nullptr)
	{
		return;
	}
	// Asking the class and calling through Execute_ also covers objects that implement the
	// interface in Blueprint, which a C++ cast to IInteractable would miss.
	if (Object->GetClass()->ImplementsInterface(UInteractable::StaticClass()))
	{
		Args.Merge(IInteractable::Execute_GetInteractArgs(Object, Controller), true);
	}
	if (const AActor* Actor = Cast<AActor>(Object))
	{
		for (UActorComponent* Component : Actor->GetComponents())
		{
			if (IsValid(Component) && Component->GetClass()->ImplementsInterface(UInteractable::StaticClass()))
			{
				Args.Merge(IInteractable::Execute_GetInteractArgs(Component, Controller), true);
			}
		}
	}
}

void UHUDLabel::UpdateWidget()
{
	if (!IsValid(TargetObject) || !HasValidCachedPlayer())
	{
		return;
	}
	const APlayerController* Controller = CachedPlayer->GetCachedController();
	FInteractionArgs Args;
	GatherInteractArgs(TargetObject, Controller, Args);
	AActor* Owner = GetOwner();
	// When the target is the owner itself, a second pass would merge the same arguments twice.
	if (Owner != TargetObject)
	{
		GatherInteractArgs(Owner, Controller, Args);
	}
	UHUDLabelWidget* Content = EnsureWidgets() ? GetContentWidget() : nullptr;
	if (Content == nullptr)
	{
		return;
	}
	// The content learns its target and player before SetupLabel, so its handlers can rely on them
	// while the details are filled in.
	Content->TargetActor = TargetObject;
	Content->PlrCharacter = CachedPlayer;
	Content->ReceiveSetTargetObject(TargetObject, Owner, CachedPlayer);
	Content->TargetSetCallback.ExecuteIfBound(TargetObject, Owner, CachedPlayer);
	AActor* TargetActor = Cast<AActor>(TargetObject);
	const UHUDDetailsComponent* DetailsComponent = TargetActor != nullptr ? TargetActor->FindComponentByClass<UHUDDetailsComponent>() : nullptr;
	const ACollectibleBase* Collectible = Cast<ACollectibleBase>(TargetObject);
	// The target's details component wins over a collectible's own details; with neither, defaults
	// are used. The interaction arguments are then applied on top.
	FHUDDetailsData Details = DetailsComponent != nullptr ? DetailsComponent->GetDetails() : Collectible != nullptr ? Collectible->GetHUDDetails(CachedPlayer) : FHUDDetailsData();
	Details.ApplyInteractionArgs(Args);
	Content->SetupLabel(Details);
}

void UHUDLabel::AttachWidgetsToHUD()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(HideTimerHandle);
	}
	if (!IsValid(Widget) || !HasValidCachedPlayer())
	{
		return;
	}
	const ACorvainHUD* HUD = Cast<ACorvainHUD>(CachedPlayer->GetCachedController()->GetHUD());
	if (!IsValid(HUD) || !IsValid(HUD->HUDWidget))
	{
		return;
	}
	HUD->HUDWidget->AddLabelWidget(Widget);
	// The line joins whichever canvas took the frame, so both share one coordinate space; the
	// parent check keeps it from being added again.
	UCanvasPanel* Canvas = Cast<UCanvasPanel>(Widget->GetParent());
	if (Canvas == nullptr || !IsValid(ConnectorLine) || ConnectorLine->GetParent() == Canvas)
	{
		return;
	}
	if (UCanvasPanelSlot* LineSlot = Canvas->AddChildToCanvas(ConnectorLine))
	{
		// Stretched over the whole canvas, the line has its origin in the top left corner, where
		// the frame's position is counted from too.
		LineSlot->SetAnchors(FAnchors(0.f, 0.f, 1.f, 1.f));
		LineSlot->SetAlignment(FVector2D(0.f, 0.f));
		LineSlot->SetOffsets(FMargin(0.f, 0.f, 0.f, 0.f));
	}
}
