#pragma once

#include "CoreMinimal.h"
#include "Components/InputComponent.h"
#include "InputCoreTypes.h"
#include "Rendering/DrawElements.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "Widgets/SWidget.h"
#include "GameViewportClient.generated.h"

class FViewport;
class UGameInstance;
class UWorld;

// One key event as the viewport receives it.
struct ENGINE_API FInputKeyEventArgs
{
	FInputKeyEventArgs(FViewport* InViewport, int32 InControllerId, FKey InKey, EInputEvent InEvent, float InAmountDepressed = 1.f, bool bInIsTouchEvent = false)
		: Viewport(InViewport)
		, ControllerId(InControllerId)
		, Key(InKey)
		, Event(InEvent)
		, AmountDepressed(InAmountDepressed)
		, bIsTouchEvent(bInIsTouchEvent)
	{
	}

	FViewport* Viewport = nullptr;
	int32 ControllerId = 0;
	FKey Key;
	EInputEvent Event = IE_Pressed;
	float AmountDepressed = 1.f;
	bool bIsTouchEvent = false;
};

/**
 * The game's view of its window. It holds the widgets shown over the game (by z-order, then
 * the order added), lays them out once a frame after the world ticks (over the first local
 * player's viewport size, scaled by the shortest-side DPI rule: 1.0 at 1080 pixels), ticks them
 * on real time, and routes input: keys go to the focused widgets first (Slate) and to the
 * player's input stack only when no widget handled them; the pointer goes to the topmost
 * widget under it. At the frame's end it serves a requested picture of the screen.
 */
UCLASS()
class ENGINE_API UGameViewportClient : public UObject
{
	GENERATED_BODY()

public:
	virtual void Init(UWorld* InWorld, UGameInstance* InGameInstance);
	virtual UWorld* GetWorld() const override;
	UGameInstance* GetGameInstance() const { return GameInstance; }

	// Gives the key to Slate, then (unhandled) to the controller of the local player with the
	// event's controller id; true when either took it.
	virtual bool InputKey(const FInputKeyEventArgs& EventArgs);
	// The pointer at a position in pixels; true when a widget took the event.
	bool InputMouseButton(const FVector2D& Position, const FKey& Button, EInputEvent Event, int32 ControllerId = 0);
	bool InputMouseMove(const FVector2D& Position, int32 ControllerId = 0);
	bool InputMouseWheel(const FVector2D& Position, float Delta, int32 ControllerId = 0);

	// While set the world is not drawn (the widgets still are); the headless host draws neither.
	UPROPERTY(Transient)
	bool bDisableWorldRendering = false;

	// A widget over the game; Owner (a user widget) is kept alive while it is shown. Adding one
	// that is shown already does nothing.
	void AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder = 0, UObject* Owner = nullptr);
	void RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent);
	void RemoveAllViewportWidgets();
	int32 GetNumViewportWidgets() const { return Contents.Num(); }
	// The widgets in paint order.
	void GetViewportWidgets(TArray<TSharedRef<SWidget>>& OutWidgets) const;

	// The size in pixels and the DPI scale it gives.
	void GetViewportSize(FVector2D& OutViewportSize) const;
	FIntPoint GetViewportSizeXY() const;
	float GetDPIScale() const;
	static float GetDPIScaleForSize(const FIntPoint& Size);

	// A frame's work: layout, then the widgets' ticks (DeltaSeconds of real time).
	virtual void Tick(float DeltaSeconds);
	void LayoutWidgets();
	void TickWidgets(float DeltaSeconds);
	// Draws the shown widgets into Out (reset first), in paint order.
	void PaintWidgets(FSlateWindowElementList& Out) const;
	const FHittestGrid& GetHittestGrid() const { return HittestGrid; }
	// Serves a pending screenshot request (see FScreenshotRequest); true when one was written.
	bool ProcessScreenShots();

protected:
	UPROPERTY(Transient)
	UWorld* World = nullptr;
	UPROPERTY(Transient)
	UGameInstance* GameInstance = nullptr;

private:
	struct FContent
	{
		TSharedRef<SWidget> Widget;
		int32 ZOrder = 0;
	};

	bool RouteKeyToPlayer(const FInputKeyEventArgs& EventArgs);
	void RemoveContentAt(int32 Index);

	TArray<FContent> Contents;
	// The owners of Contents, index for index, kept alive while shown.
	UPROPERTY(Transient)
	TArray<UObject*> ContentOwners;
	TArray<TSharedRef<SWidget>> TickSnapshot;
	FHittestGrid HittestGrid;
	FVector2D LastPointerPosition = FVector2D(0.f, 0.f);
	double WidgetTime = 0.0;
};
