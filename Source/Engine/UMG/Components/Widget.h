#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Components/Visual.h"
#include "Layout/Geometry.h"
#include "Slate/WidgetTransform.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"
#include "Blueprint/WidgetNavigation.h"
#include "Widget.generated.h"

class APlayerController;
class FHittestGrid;
class FSlateWindowElementList;
class SWidget;
class UPanelSlot;
class UPanelWidget;
class UUserWidget;
class UWidgetNavigation;
struct FFocusEvent;
struct FKeyEvent;
struct FNavigationEvent;
struct FPointerEvent;
class FNavigationReply;
class FReply;

/**
 * The base of every UMG widget: what content sets (visibility, opacity, render transform and
 * pivot, enabled, navigation rules) and the Slate widget it is shown through, made on first use
 * (TakeWidget) and dropped when it leaves the screen.
 *
 * Layout is the widget's own: its Slate widget asks it for its desired size, to arrange and draw
 * its children and to tick. Panels hold their children through slots (Slot); user widgets hold
 * a widget tree.
 */
UCLASS(Abstract, BlueprintType)
class UMG_API UWidget : public UVisual
{
	GENERATED_BODY()

public:
	UWidget();
	virtual void BeginDestroy() override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Layout")
	UPanelSlot* Slot = nullptr;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	ESlateVisibility GetVisibility() const { return Visibility; }
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetVisibility(ESlateVisibility InVisibility);
	// Visible, hit-test invisible or self hit-test invisible: drawn.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool IsVisible() const;
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool IsRendered() const { return IsVisible(); }

	UFUNCTION(BlueprintCallable, Category = "Widget")
	float GetRenderOpacity() const { return RenderOpacity; }
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetRenderOpacity(float InOpacity);

	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransform(FWidgetTransform InTransform);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderScale(FVector2D Scale);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderShear(FVector2D Shear);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransformAngle(float Angle);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	float GetRenderTransformAngle() const { return RenderTransform.Angle; }
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTranslation(FVector2D Translation);
	UFUNCTION(BlueprintCallable, Category = "Widget|Transform")
	void SetRenderTransformPivot(FVector2D Pivot);
	const FWidgetTransform& GetRenderTransform() const { return RenderTransform; }
	FVector2D GetRenderTransformPivot() const { return RenderTransformPivot; }

	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool GetIsEnabled() const { return bIsEnabled; }
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void SetIsEnabled(bool bInIsEnabled);

	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool IsFocusable() const { return bIsFocusable; }
	void SetIsFocusable(bool bInIsFocusable) { bIsFocusable = bInIsFocusable; }

	// Focus of the player's user (its controller id); keyboard focus is user 0's.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetUserFocus(APlayerController* PlayerController);
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetKeyboardFocus();
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool HasUserFocus(APlayerController* PlayerController) const;
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool HasKeyboardFocus() const;
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool HasAnyUserFocus() const;
	// This widget or one below it has the user's focus.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool HasFocusedDescendants() const;
	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool HasUserFocusedDescendants(APlayerController* PlayerController) const;

	UFUNCTION(BlueprintCallable, Category = "Widget")
	bool IsHovered() const;

	// The box of the last layout pass.
	const FGeometry& GetCachedGeometry() const;
	const FGeometry& GetTickSpaceGeometry() const { return GetCachedGeometry(); }
	UFUNCTION(BlueprintCallable, Category = "Widget")
	FVector2D GetDesiredSize() const;
	// Recomputes the desired size now (of this widget and what it holds) from current values.
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void ForceLayoutPrepass();

	UFUNCTION(BlueprintCallable, Category = "Widget")
	UPanelWidget* GetParent() const;
	// Takes the widget out of its panel (a user widget also out of the viewport).
	UFUNCTION(BlueprintCallable, Category = "Widget")
	virtual void RemoveFromParent();

	// Navigation rules: explicit (to a widget), custom (a function asked for the widget), or
	// one of the others for the direction.
	UFUNCTION(BlueprintCallable, Category = "Navigation")
	void SetNavigationRuleExplicit(EUINavigation Direction, UWidget* InWidget);
	UFUNCTION(BlueprintCallable, Category = "Navigation")
	void SetNavigationRuleCustom(EUINavigation Direction, FCustomWidgetNavigationDelegate InCustomDelegate);
	UFUNCTION(BlueprintCallable, Category = "Navigation")
	void SetNavigationRuleBase(EUINavigation Direction, EUINavigationRuleSetting Rule);
	// Resolves the rules' widget names within the widget's user widget.
	virtual void BuildNavigation();
	UWidgetNavigation* GetNavigation() const { return Navigation; }

	// The user widget whose tree holds this one; null for one outside any tree.
	UUserWidget* GetOwningUserWidget() const;
	UFUNCTION(BlueprintCallable, Category = "Widget")
	APlayerController* GetOwningPlayer() const;

	// The Slate widget, made (with those of the children) on the first call.
	TSharedRef<SWidget> TakeWidget();
	TSharedPtr<SWidget> GetCachedWidget() const { return MyWidget; }
	// Pushes the reflected values to the Slate widget.
	virtual void SynchronizeProperties();
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

	// The name shown in pictures and logs.
	FString GetDisplayLabel() const { return GetName(); }

	// The Slate widget's steps (see the class comment); overridden by widgets that hold or draw.
	virtual FVector2D LayoutDesiredSize(float LayoutScale) const;
	virtual void LayoutChildrenDesiredSize(float LayoutScale) {}
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) {}
	virtual void TickSelf(const FGeometry& AllottedGeometry, float DeltaTime) {}
	virtual void TickChildren(double CurrentTime, float DeltaTime) {}
	// Draws the widget's own box (titled with its class and name) and what it shows.
	virtual void PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const;
	virtual void PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const {}

	// Events from the widget's Slate widget; only widgets that take input handle them.
	virtual FReply HandleKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent, bool bPreview);
	virtual FReply HandleKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply HandlePreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply HandleMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply HandleMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply HandleMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual FReply HandleMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
	virtual void HandleMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) {}
	virtual void HandleMouseLeave(const FPointerEvent& InMouseEvent) {}
	virtual FReply HandleFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent);
	virtual void HandleFocusLost(const FFocusEvent& InFocusEvent) {}
	FNavigationReply HandleNavigation(const FGeometry& InGeometry, const FNavigationEvent& InNavigationEvent);

protected:
	// Makes the Slate widget; children's are taken by the panels' overrides.
	virtual TSharedRef<SWidget> RebuildWidget();
	virtual void OnWidgetRebuilt() {}
	// The Slate widget to which layout values go, null before one is made.
	SWidget* GetSlate() const { return MyWidget.Get(); }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	ESlateVisibility Visibility = ESlateVisibility::Visible;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	float RenderOpacity = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Render Transform")
	FWidgetTransform RenderTransform;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Render Transform")
	FVector2D RenderTransformPivot = FVector2D(0.5f, 0.5f);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bIsEnabled = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Interaction")
	bool bIsFocusable = false;

	UPROPERTY(EditAnywhere, Category = "Navigation")
	UWidgetNavigation* Navigation = nullptr;

private:
	void SyncRenderTransform() const;
	UWidgetNavigation* GetOrMakeNavigation();
	uint32 UserIndexOf(const APlayerController* PlayerController) const;

	TSharedPtr<SWidget> MyWidget;
};
