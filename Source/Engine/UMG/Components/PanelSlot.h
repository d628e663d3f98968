#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "PanelSlot.generated.h"

class UPanelWidget;
class UWidget;

// Where a panel holds one child: the panel, the child, and (in subclasses) how it is placed.
UCLASS(Abstract)
class UMG_API UPanelSlot : public UVisual
{
	GENERATED_BODY()

public:
	UPROPERTY()
	UPanelWidget* Parent = nullptr;

	UPROPERTY()
	UWidget* Content = nullptr;

	// Pushes the slot's values to the layout.
	virtual void SynchronizeProperties() {}

protected:
	// A placement value changed: the parent's layout (or, inside a paint-only scope, only its
	// picture) is out of date.
	void InvalidateLayout();
};

/**
 * While one lives, slot changes count as paint-only invalidations, not layout ones: widgets
 * moved every frame (pointers over the world) say so rather than dirtying their panels.
 */
struct UMG_API FSlotOverrideInvalidateReasonPaintOnlyScoped
{
	FSlotOverrideInvalidateReasonPaintOnlyScoped();
	~FSlotOverrideInvalidateReasonPaintOnlyScoped();
	FSlotOverrideInvalidateReasonPaintOnlyScoped(const FSlotOverrideInvalidateReasonPaintOnlyScoped&) = delete;
	FSlotOverrideInvalidateReasonPaintOnlyScoped& operator=(const FSlotOverrideInvalidateReasonPaintOnlyScoped&) = delete;

	static bool IsActive();
};
