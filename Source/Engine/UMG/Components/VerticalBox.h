#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "VerticalBox.generated.h"

class UVerticalBoxSlot;

// Children in a row along the box (top to bottom): automatic ones at their desired size, the
// space left shared among the Fill ones by their values.
UCLASS()
class UMG_API UVerticalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content);

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;

protected:
	virtual UClass* GetSlotClass() const override;
};
