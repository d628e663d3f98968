#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "NamedSlot.generated.h"

// A place in a user widget's tree that whoever uses the widget fills with content of its own.
UCLASS()
class UMG_API UNamedSlot : public UContentWidget
{
	GENERATED_BODY()

public:
	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
};
