#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"
#include "Rendering/SlateRenderTransform.h"
#include "Templates/SharedPointer.h"

class FHittestGrid;
class FSlateWindowElementList;

/**
 * The base of every Slate widget: visibility, enabled state, render opacity, the size it wants
 * and the box it was given, the hovered flag, and the events the application routes to it.
 *
 * A frame lays widgets out in three steps the tree's root drives: CacheDesiredSize (children
 * first), Arrange (parents first: each widget keeps its geometry, joins the hit-test grid in
 * paint order and arranges its children), then TickTree. Paint draws into an element list.
 * Subclasses with children override the On... steps and visit them.
 */
class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget() = default;
	virtual ~SWidget() = default;
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	EVisibility GetVisibility() const { return Visibility; }
	void SetVisibility(EVisibility InVisibility) { Visibility = InVisibility; }
	bool IsEnabled() const { return bEnabled; }
	void SetEnabled(bool bInEnabled) { bEnabled = bInEnabled; }
	float GetRenderOpacity() const { return RenderOpacity; }
	void SetRenderOpacity(float InOpacity) { RenderOpacity = InOpacity; }

	// The widget's own render transform, in its local units (applied about the pivot).
	void SetRenderTransform(const FVector2D& Translation, const FVector2D& Scale, const FVector2D& Shear, float Angle, const FVector2D& Pivot);

	const FVector2D& GetDesiredSize() const { return DesiredSize; }
	const FGeometry& GetCachedGeometry() const { return CachedGeometry; }
	const FGeometry& GetTickSpaceGeometry() const { return CachedGeometry; }
	// Where the widget is drawn: the render transforms of it and its ancestors, in pixels.
	const FSlateRenderTransform& GetAccumulatedRenderTransform() const { return AccumulatedRenderTransform; }

	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidget.Pin(); }
	void AssignParentWidget(const TSharedPtr<SWidget>& Parent) { ParentWidget = Parent; }

	// The hovered flag is the application's: set as the pointer enters and leaves.
	virtual bool IsHovered() const { return bIsHovered; }
	void SetHovered(bool bInHovered) { bIsHovered = bInHovered; }
	virtual bool SupportsKeyboardFocus() const { return false; }

	// The layout steps (see the class comment).
	void SlatePrepass(float LayoutScaleMultiplier);
	void Arrange(const FGeometry& AllottedGeometry, const FSlateRenderTransform& ParentTransform, FHittestGrid& Grid, bool bParentAllowsHits);
	void TickTree(double CurrentTime, float DeltaTime);
	void Paint(FSlateWindowElementList& OutDrawElements, float ParentOpacity) const;

	// Kind and name of the widget in pictures and logs.
	virtual FString GetTypeAsString() const { return TEXT("SWidget"); }
	virtual FString GetReadableLocation() const { return GetTypeAsString(); }

	virtual FReply OnPreviewKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	// Seen from the root down to the widget under the pointer before any of them handles the press.
	virtual FReply OnPreviewMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) { bIsHovered = true; }
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) { bIsHovered = false; }
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) { return FReply::Unhandled(); }
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) {}
	// Where focus goes from here; Escape lets the parent decide.
	virtual FNavigationReply OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent) { return FNavigationReply::Escape(); }

protected:
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const { return FVector2D(0.f, 0.f); }
	// Children's desired sizes first; a widget without children has none.
	virtual void CacheChildrenDesiredSize(float LayoutScaleMultiplier) {}
	virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) {}
	virtual void Tick(const FGeometry& AllottedGeometry, double InCurrentTime, float InDeltaTime) {}
	virtual void OnTickChildren(double InCurrentTime, float InDeltaTime) {}
	// Draws the widget itself; Opacity is its own times its ancestors'.
	virtual void OnPaint(FSlateWindowElementList& OutDrawElements, float Opacity) const {}
	virtual void OnPaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const {}

	// Pixels of the widget's box mapped through its render transform.
	FSlateRenderTransform AccumulatedRenderTransform;

private:
	TWeakPtr<SWidget> ParentWidget;
	FGeometry CachedGeometry;
	FVector2D DesiredSize = FVector2D(0.f, 0.f);
	FVector2D RenderTranslation = FVector2D(0.f, 0.f);
	FVector2D RenderScale = FVector2D(1.f, 1.f);
	FVector2D RenderShear = FVector2D(0.f, 0.f);
	FVector2D RenderPivot = FVector2D(0.5f, 0.5f);
	float RenderAngle = 0.f;
	float RenderOpacity = 1.f;
	EVisibility Visibility = EVisibility::Visible;
	bool bEnabled = true;
	bool bIsHovered = false;
	bool bHasRenderTransform = false;
};

/**
 * Which widgets are under a point: every widget that takes hits joins it as it is arranged, in
 * paint order, so the last one containing the point is the topmost. Rebuilt each layout pass
 * (its storage kept).
 */
class SLATECORE_API FHittestGrid
{
public:
	void Clear() { Entries.Reset(); }
	void AddWidget(const TSharedRef<SWidget>& Widget, const FGeometry& Geometry, const FSlateRenderTransform& RenderTransform);
	// The topmost widget under the point (pixels), null over none (or a widget since destroyed).
	TSharedPtr<SWidget> FindTopmostWidget(const FVector2D& ScreenPosition) const;
	int32 Num() const { return Entries.Num(); }

private:
	struct FEntry
	{
		TWeakPtr<SWidget> Widget;
		FGeometry Geometry;
		FSlateRenderTransform InverseTransform;
	};
	TArray<FEntry> Entries;
};
