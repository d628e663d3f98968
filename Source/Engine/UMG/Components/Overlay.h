#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Overlay.generated.h"

class UOverlaySlot;

// Children stacked over one another in one box, each aligned by its slot; later ones on top.
UCLASS()
class UMG_API UOverlay : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UOverlaySlot* AddChildToOverlay(UWidget* Content);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;

protected:
	virtual UClass* GetSlotClass() const override;
};
