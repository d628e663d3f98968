/*
 * Puts pointers, labels and other widgets on the layout's canvases and keeps them up to date each
 * frame. Every pointer, whether created here or elsewhere, goes through PlacePointer, which picks
 * the canvas and then runs the pointer's PostConstruct. The tick asks for a full-screen redraw
 * when the geometry changes, then runs the pointer passes and the labels' combat fade, both of
 * which need the player given to SetupPlayer. Layout widgets are checked before use because
 * content may leave them out.
 */
#include "UI/GameHUDWidget.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/BossHealthWidget.h"
#include "UI/HUDLabelWidget.h"
#include "UI/OnScreenPointerLibrary.h"
#include "UI/OnScreenThingPointer.h"
#include "UObject/UObjectIterator.h"
#include "ZRNRetainerBox.h"
#include "ZRNTweakable.h"

namespace
{
	TAutoConsoleVariable<bool> CVarCombatLabelControl(TEXT("ZRN.CombatLabelControl"), true, TEXT("Hide HUD labels during combat"));
	TAutoConsoleVariable<bool> CVarDistanceSortOnScreenThings(TEXT("ZRN.DistanceSortOnScreenThings"), true, TEXT(""));

	TZRNTweakable<bool> GCombatLabelEnableFire(TEXT("corvain__hud__combat_label_enable_fire"), true, true, 0.f, 1.f);
	TZRNTweakable<bool> GCombatLabelEnableMove(TEXT("corvain__hud__combat_label_enable_move"), false, true, 0.f, 1.f);
	TZRNTweakable<float> GCombatLabelFadeSpeed(TEXT("corvain__hud__combat_label_fade_speed"), 10.f, true, 0.1f, 60.f);
	TZRNTweakable<float> GCombatLabelHiddenFireDuration(TEXT("corvain__hud__combat_label_hidden_fire_duration"), 1.5f, true, 0.f, 10.f);
	TZRNTweakable<float> GCombatLabelHiddenMoveDuration(TEXT("corvain__hud__combat_label_hidden_move_duration"), 0.5f, true, 0.f, 10.f);
	// Compared with the squared speed, (units per second) squared.
	TZRNTweakable<float> GCombatLabelSpeedThreshold(TEXT("corvain__hud__combat_label_speed_threshold"), 200000.f, true, 0.f, 1000000.f);

	void SetPanelVisibility(UWidget* Panel, bool bVisible)
	{
		if (IsValid(Panel))
		{
			// Shown panels take no mouse hits themselves but let their children take them;
			// collapsed ones also give up their space in the layout.
			Panel->SetVisibility(bVisible ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
	}

	// Uses Point both as the anchor on the canvas and as the widget's own pivot. (0.5, 0.5)
	// centres the widget, while (0.5, 1) sets the middle of its lower edge on the middle of the
	// canvas's lower edge.
	UCanvasPanelSlot* AddAligned(UCanvasPanel* Canvas, UCorvainWidgetBase* Widget, const FVector2D& Point)
	{
		if (!IsValid(Canvas) || !IsValid(Widget))
		{
			return nullptr;
		}
		UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Widget);
		if (Slot != nullptr)
		{
			Slot->SetAlignment(Point);
			Slot->SetAnchors(FAnchors(Point.X, Point.Y, Point.X, Point.Y));
			Slot->SetAutoSize(true);
		}
		Widget->VisibilityChanged(true);
		return Slot;
	}
}

UOnScreenThingPointer* UGameHUDWidget::AddOnScreenThingPointer(TSubclassOf<UOnScreenThingPointer> TargetClass)
{
	return AddOnScreenThingPointerAdvanced(TargetClass, FVector::ZeroVector, nullptr);
}

UOnScreenThingPointer* UGameHUDWidget::AddOnScreenThingPointerAdvanced(TSubclassOf<UOnScreenThingPointer> TargetClass, FVector TargetPoint, AActor* TargetActor)
{
	UClass* Class = TargetClass.Get();
	UWorld* World = GetWorld();
	// An abstract class cannot be instantiated, so it is refused here just like a missing class or
	// world.
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract) || World == nullptr)
	{
		return nullptr;
	}
	UOnScreenThingPointer* Pointer = CreateWidget<UOnScreenThingPointer>(World, Class);
	if (Pointer == nullptr || Pointer->GetClass() != Class)
	{
		return nullptr;
	}
	// The target must be set before PlacePointer, which ends by running PostConstruct on the
	// pointer.
	Pointer->TargetPoint = TargetPoint;
	Pointer->TargetActor = TargetActor;
	if (IsValid(Pointer))
	{
		PlacePointer(*Pointer);
	}
	return Pointer;
}

void UGameHUDWidget::AddOnScreenThingPointerInstance(UOnScreenThingPointer* Pointer)
{
	if (IsValid(Pointer))
	{
		PlacePointer(*Pointer);
	}
}

void UGameHUDWidget::PlacePointer(UOnScreenThingPointer& Pointer)
{
	UCanvasPanel* Canvas = Pointer.bIsCombatPointer ? CombatIndicatorCanvas : IndicatorCanvas;
	// A pointer already on the right canvas is not added again and so keeps its slot; one on
	// another panel is moved, since adding a child takes it from its old parent.
	if (IsValid(Canvas) && Pointer.GetParent() != Canvas)
	{
		Canvas->AddChildToCanvas(&Pointer);
	}
	// Runs on every call, also when the canvas is missing or the pointer was already on it.
	Pointer.PostConstruct();
}

UOnScreenThingPointer* UGameHUDWidget::GetOnScreenThingPointerUnderCursor(TSubclassOf<UOnScreenThingPointer> BaseClass, float ViewSpaceThreshold) const
{
	const UGameViewportClient* Viewport = GEngine != nullptr ? GEngine->GameViewport : nullptr;
	if (!IsValid(IndicatorCanvas) || Viewport == nullptr)
	{
		return nullptr;
	}
	FVector2D ViewportSize;
	Viewport->GetViewportSize(ViewportSize);
	const FVector2D Centre = ViewportSize * 0.5f;
	// One margin for both axes, taken from the larger side: 1920 by 1080 with a threshold of 0.05
	// gives 96.
	const float Margin = FMath::Max(ViewportSize.X, ViewportSize.Y) * ViewSpaceThreshold;
	// Children are tried in canvas order and the first hit wins, even if a later pointer lies
	// closer to the centre.
	for (int32 Index = 0; Index < IndicatorCanvas->GetChildrenCount(); ++Index)
	{
		UOnScreenThingPointer* Pointer = Cast<UOnScreenThingPointer>(IndicatorCanvas->GetChildAt(Index));
		if (Pointer == nullptr || (BaseClass.Get() != nullptr && !Pointer->IsA(BaseClass.Get())))
		{
			continue;
		}
		const FGeometry& Geometry = Pointer->GetCachedGeometry();
		const FVector2D Local = Geometry.AbsoluteToLocal(Centre);
		const FVector2D Size = Geometry.GetLocalSize();
		if (Local.X >= -Margin && Local.X <= Margin + Size.X && Local.Y >= -Margin && Local.Y <= Margin + Size.Y)
		{
			return Pointer;
		}
	}
	return nullptr;
}

UCanvasPanelSlot* UGameHUDWidget::AddGenericWidget(UCorvainWidgetBase* Widget)
{
	return AddAligned(Content, Widget, FVector2D(0.5f, 0.5f));
}

void UGameHUDWidget::AddLabelWidget(UCorvainWidgetBase* Widget)
{
	AddAligned(Labels, Widget, FVector2D(0.5f, 1.f));
}

void UGameHUDWidget::SetContentVisibility_Implementation(bool bVisible)
{
	SetPanelVisibility(Content, bVisible);
}

void UGameHUDWidget::SetLabelVisibility(bool bVisible)
{
	SetPanelVisibility(Labels, bVisible);
}

void UGameHUDWidget::SetupPlayer(APlayerCharacter* Player)
{
	// Null is accepted: the tick then stops before the pointer passes and the label fade.
	CachedPlayer = Player;
	if (IsValid(BossHealth))
	{
		BossHealth->SetupPlayer(Player);
	}
}

void UGameHUDWidget::ShowBossHealth(AActor* Boss)
{
	if (!IsValid(BossHealth))
	{
		return;
	}
	// IsValid also fails for an actor that is being destroyed, so such a boss closes the bar just
	// as null does.
	if (IsValid(Boss))
	{
		BossHealth->Register(Boss);
	}
	else
	{
		BossHealth->Unregister(true, false);
	}
}

bool UGameHUDWidget::IsBossHealthVisible() const
{
	return IsValid(BossHealth) && BossHealth->IsActive();
}

void UGameHUDWidget::UpdateLabelColors()
{
	const UWorld* World = GetWorld();
	// The iterator walks the objects of the whole process, so class defaults and widgets of other
	// worlds, such as a second play session in the editor, have to be filtered out. Without a
	// world the loop ends at once.
	for (TObjectIterator<UAnimatedLabelContainerWidget> It; It && World != nullptr; ++It)
	{
		if (IsValid(*It) && !It->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject) && It->GetWorld() == World)
		{
			It->UpdateColors();
		}
	}
	for (TObjectIterator<UHUDLabelWidget> It; It && World != nullptr; ++It)
	{
		if (IsValid(*It) && !It->HasAnyFlags(RF_ClassDefaultObject) && It->GetWorld() == World)
		{
			It->ReceiveUpdateColors();
		}
	}
}

// Called when the widget is reconstructed, becomes visible or changes geometry. It does nothing
// while the box has bRetainRender set.
void UGameHUDWidget::RequestFullScreenRender()
{
	if (IsValid(RetainerBox_FullScreen) && !RetainerBox_FullScreen->bRetainRender)
	{
		RetainerBox_FullScreen->RequestRender();
	}
}

void UGameHUDWidget::NativeReconstruct()
{
	Reconstruct();
	RequestFullScreenRender();
}

void UGameHUDWidget::NativeVisibilityChanged(bool bIsVisible)
{
	if (bIsVisible)
	{
		RequestFullScreenRender();
	}
	VisibilityChanged(bIsVisible);
}

void UGameHUDWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Comparing with the last geometry limits the redraw request to frames in which size or
	// position changed.
	if (!(MyGeometry == CachedGeometry))
	{
		CachedGeometry = MyGeometry;
		RequestFullScreenRender();
	}
	FOnScreenPointerView View;
	// This return also guards UpdateLabelCombatState, which uses CachedPlayer without a check of
	// its own.
	if (!IsValid(CachedPlayer) || !UOnScreenPointerLibrary::GetPlayerView(GetOwningPlayer(), *CachedPlayer, View))
	{
		return;
	}
	if (IsValid(IndicatorCanvas))
	{
		UOnScreenPointerLibrary::UpdateOnScreenPointers(InDeltaTime, OnScreenPointersToSort, IndicatorCanvas, View, CVarDistanceSortOnScreenThings.GetValueOnGameThread());
	}
	if (IsValid(CombatIndicatorCanvas))
	{
		// Both passes use the same scratch list, so they have to run one after the other. The
		// console variable only affects the normal canvas; this one always passes true.
		UOnScreenPointerLibrary::UpdateOnScreenPointers(InDeltaTime, OnScreenPointersToSort, CombatIndicatorCanvas, View, true);
	}
	if (CVarCombatLabelControl.GetValueOnGameThread())
	{
		UpdateLabelCombatState(InDeltaTime);
	}
}

void UGameHUDWidget::UpdateLabelCombatState(float DeltaTime)
{
	const bool bFired = GCombatLabelEnableFire.Get() && CachedPlayer->IsFiring();
	// Squared speed spares a root; the default threshold of 200000 is about 447 units per second.
	const bool bMoved = GCombatLabelEnableMove.Get() && CachedPlayer->GetCharacterMovementVelocity().SizeSquared() > GCombatLabelSpeedThreshold.Get();
	if (bFired)
	{
		TimeSinceFire = 0.f;
	}
	if (bMoved)
	{
		TimeSinceMove = 0.f;
	}
	if (bLabelsHiddenForCombat)
	{
		// The timers run once the fade-out is over; the labels come back a tick after they clear.
		if (LabelOpacity == LabelTargetOpacity)
		{
			TimeSinceMove += DeltaTime;
			TimeSinceFire += DeltaTime;
		}
		// Both timers must be done, so a short move timer cannot bring the labels back while the
		// fire timer still runs.
		if (TimeSinceMove >= GCombatLabelHiddenMoveDuration.Get() && TimeSinceFire >= GCombatLabelHiddenFireDuration.Get())
		{
			bLabelsHiddenForCombat = false;
		}
	}
	else
	{
		bLabelsHiddenForCombat = bFired || bMoved;
		// The target changes only in this branch. If the player fires again on the very tick after
		// the release, it stays 0 and the labels do not flash up.
		LabelTargetOpacity = bLabelsHiddenForCombat ? 0.f : 1.f;
	}
	// Moves at a constant rate and lands exactly on the target, which the equality test above
	// relies on. At speed 10 a tick of 0.02 seconds changes the opacity by 0.2.
	LabelOpacity = FMath::FInterpConstantTo(LabelOpacity, LabelTargetOpacity, DeltaTime, GCombatLabelFadeSpeed.Get());
	if (IsValid(Labels))
	{
		// Only the render opacity changes, so the fade does not disturb the visibility set through
		// SetLabelVisibility.
		Labels->SetRenderOpacity(LabelOpacity);
	}
}
