/*
 * Keeps the ordered list of widgets over the game and drives them each frame: layout refills the
 * hit-test grid, and the pointer methods then hand that grid to Slate to find the widget hit.
 * Contents and ContentOwners are parallel arrays and must change together. Size and DPI scale come
 * from the first local player on each call, so a changed viewport size takes effect at the next
 * layout.
 */
#include "Engine/GameViewportClient.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/UnrealClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"

void UGameViewportClient::Init(UWorld* InWorld, UGameInstance* InGameInstance)
{
	World = InWorld;
	GameInstance = InGameInstance;
}

UWorld* UGameViewportClient::GetWorld() const
{
	// The game instance's current world wins, so the one given to Init only serves while there is
	// none.
	if (GameInstance != nullptr && GameInstance->GetWorld() != nullptr)
	{
		return GameInstance->GetWorld();
	}
	return World;
}

bool UGameViewportClient::InputKey(const FInputKeyEventArgs& EventArgs)
{
	// A negative id becomes user 0; cast directly, -1 would wrap to 4294967295.
	const uint32 User = static_cast<uint32>(FMath::Max(0, EventArgs.ControllerId));
	if (EventArgs.Event == IE_Pressed || EventArgs.Event == IE_Repeat)
	{
		if (FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EventArgs.Key, User, EventArgs.Event == IE_Repeat)))
		{
			return true;
		}
	}
	else if (EventArgs.Event == IE_Released)
	{
		if (FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EventArgs.Key, User, false)))
		{
			return true;
		}
	}
	// Events other than press, repeat and release come straight here without passing through
	// Slate.
	return RouteKeyToPlayer(EventArgs);
}

bool UGameViewportClient::RouteKeyToPlayer(const FInputKeyEventArgs& EventArgs)
{
	if (GameInstance == nullptr)
	{
		return false;
	}
	for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
	{
		// Compares the raw id, not the clamped Slate user, so -1 does not stand for player 0. The
		// first match ends the search, whether or not its controller takes the key.
		if (Player != nullptr && Player->GetControllerId() == EventArgs.ControllerId)
		{
			APlayerController* Controller = Player->GetPlayerController(GetWorld());
			return Controller != nullptr && Controller->InputKey(EventArgs.Key, EventArgs.Event, EventArgs.AmountDepressed, EventArgs.Key.IsGamepadKey());
		}
	}
	return false;
}

bool UGameViewportClient::InputMouseButton(const FVector2D& Position, const FKey& Button, EInputEvent Event, int32 ControllerId)
{
	// Built before LastPointerPosition is overwritten: the event carries both the new and the
	// previous position, and the other order would make them equal.
	const FPointerEvent PointerEvent(Position, LastPointerPosition, Button, 0.f, static_cast<uint32>(FMath::Max(0, ControllerId)));
	LastPointerPosition = Position;
	FSlateApplication& Slate = FSlateApplication::Get();
	// Every event but a release is sent as a button press.
	return Event == IE_Released ? Slate.ProcessMouseButtonUpEvent(HittestGrid, PointerEvent) : Slate.ProcessMouseButtonDownEvent(HittestGrid, PointerEvent);
}

bool UGameViewportClient::InputMouseMove(const FVector2D& Position, int32 ControllerId)
{
	const FPointerEvent PointerEvent(Position, LastPointerPosition, FKey(), 0.f, static_cast<uint32>(FMath::Max(0, ControllerId)));
	LastPointerPosition = Position;
	return FSlateApplication::Get().ProcessMouseMoveEvent(HittestGrid, PointerEvent);
}

bool UGameViewportClient::InputMouseWheel(const FVector2D& Position, float Delta, int32 ControllerId)
{
	const FPointerEvent PointerEvent(Position, LastPointerPosition, FKey(), Delta, static_cast<uint32>(FMath::Max(0, ControllerId)));
	LastPointerPosition = Position;
	return FSlateApplication::Get().ProcessMouseWheelOrGestureEvent(HittestGrid, PointerEvent);
}

void UGameViewportClient::AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder, UObject* Owner)
{
	for (const FContent& Content : Contents)
	{
		// The early return leaves the shown widget's z-order and owner as they were; to change
		// them, remove the widget and add it again.
		if (Content.Widget == ViewportContent)
		{
			return;
		}
	}
	// After every widget of the same or a lower z-order: equal ones keep the order added.
	int32 Index = Contents.Num();
	// With z-orders 0, 5, 5, 10 a new 5 starts at index 4, steps past the 10 to 3 and stops at the
	// equal 5, so it is painted above both older fives and below the 10.
	while (Index > 0 && Contents[Index - 1].ZOrder > ZOrder)
	{
		--Index;
	}
	Contents.Insert(FContent{ViewportContent, ZOrder}, Index);
	// Inserted even when Owner is null, so that the indexes of both arrays stay matched.
	ContentOwners.Insert(Owner, Index);
	ViewportContent->AssignParentWidget(nullptr);
}

void UGameViewportClient::RemoveContentAt(int32 Index)
{
	Contents.RemoveAt(Index);
	ContentOwners.RemoveAt(Index);
}

void UGameViewportClient::RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent)
{
	for (int32 Index = 0; Index < Contents.Num(); ++Index)
	{
		if (Contents[Index].Widget == ViewportContent)
		{
			RemoveContentAt(Index);
			// One removal is enough, since AddViewportWidgetContent refuses a widget already in
			// the list.
			return;
		}
	}
}

void UGameViewportClient::RemoveAllViewportWidgets()
{
	Contents.Reset();
	ContentOwners.Reset();
	// The grid was filled from the removed widgets, so it is emptied now rather than at the next
	// layout.
	HittestGrid.Clear();
}

void UGameViewportClient::GetViewportWidgets(TArray<TSharedRef<SWidget>>& OutWidgets) const
{
	OutWidgets.Reset();
	for (const FContent& Content : Contents)
	{
		OutWidgets.Add(Content.Widget);
	}
}

FIntPoint UGameViewportClient::GetViewportSizeXY() const
{
	const ULocalPlayer* Player = GameInstance != nullptr ? GameInstance->GetFirstGamePlayer() : nullptr;
	// Without a local player, 1920 by 1080 is assumed, which gives a DPI scale of 1.
	return Player != nullptr ? Player->ViewportSize : FIntPoint(1920, 1080);
}

void UGameViewportClient::GetViewportSize(FVector2D& OutViewportSize) const
{
	const FIntPoint Size = GetViewportSizeXY();
	OutViewportSize = FVector2D(static_cast<float>(Size.X), static_cast<float>(Size.Y));
}

float UGameViewportClient::GetDPIScaleForSize(const FIntPoint& Size)
{
	// The shortest side against the 1080 pixels layouts are made for.
	const int32 Shortest = FMath::Min(Size.X, Size.Y);
	// 1280 by 720 gives 720 / 1080, about 0.67. A zero or negative side gives 1, which keeps
	// LayoutWidgets from dividing by zero.
	return Shortest > 0 ? static_cast<float>(Shortest) / 1080.f : 1.f;
}

float UGameViewportClient::GetDPIScale() const
{
	return GetDPIScaleForSize(GetViewportSizeXY());
}

void UGameViewportClient::Tick(float DeltaSeconds)
{
	// Layout goes first so that the ticks see this frame's geometry.
	LayoutWidgets();
	TickWidgets(DeltaSeconds);
}

void UGameViewportClient::LayoutWidgets()
{
	// Arrange adds to the grid, so last frame's entries must go first.
	HittestGrid.Clear();
	FVector2D Size;
	GetViewportSize(Size);
	const float Scale = GetDPIScale();
	// The root is sized in unscaled layout units: 3840 by 2160 pixels at scale 2 becomes 1920 by
	// 1080.
	const FGeometry Root(Size / Scale, FVector2D(0.f, 0.f), Scale);
	for (const FContent& Content : Contents)
	{
		// The prepass works out the desired sizes that Arrange then relies on.
		Content.Widget->SlatePrepass(1.f);
		Content.Widget->Arrange(Root, FSlateRenderTransform(), HittestGrid, true);
	}
}

void UGameViewportClient::TickWidgets(float DeltaSeconds)
{
	WidgetTime += DeltaSeconds;
	// A snapshot: a widget's tick may add or remove viewport widgets.
	TickSnapshot.Reset();
	for (const FContent& Content : Contents)
	{
		TickSnapshot.Add(Content.Widget);
	}
	for (const TSharedRef<SWidget>& Widget : TickSnapshot)
	{
		// An earlier widget's tick may have removed this one; the snapshot's reference keeps it
		// alive, but it must not tick any more.
		const bool bStillShown = Contents.ContainsByPredicate([&Widget](const FContent& Content) { return Content.Widget == Widget; });
		if (bStillShown)
		{
			Widget->TickTree(WidgetTime, DeltaSeconds);
		}
	}
	// Drops the extra references, so the snapshot does not hold removed widgets until the next
	// frame.
	TickSnapshot.Reset();
}

void UGameViewportClient::PaintWidgets(FSlateWindowElementList& Out) const
{
	Out.Reset();
	Out.ResetCounts();
	for (const FContent& Content : Contents)
	{
		Content.Widget->Paint(Out, 1.f);
	}
}

bool UGameViewportClient::ProcessScreenShots()
{
	if (!FScreenshotRequest::IsScreenshotRequested())
	{
		return false;
	}
	FSlateWindowElementList Elements;
	if (FScreenshotRequest::ShouldShowUI())
	{
		PaintWidgets(Elements);
	}
	// When the request leaves out the UI, the element list is still empty here and the picture is
	// written without widgets.
	return FScreenshotRequest::WritePicture(Elements, GetViewportSizeXY());
}
