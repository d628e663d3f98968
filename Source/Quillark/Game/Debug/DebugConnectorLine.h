#pragma once

#include "CoreMinimal.h"
#include "UI/ConnectorLine.h"
#include "DebugConnectorLine.generated.h"

class UImage;

// Content's logic of the label's connector until content scripts exist: its two pieces grow from
// the target to the frame over the connector's animation time while the line is to be seen, and
// drop back to nothing when it is not.
UCLASS(Blueprintable)
class QUILLARK_API UDebugConnectorLine : public UConnectorLine
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Connector", meta = (BindWidgetOptional))
	UImage* Segment_0 = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Connector", meta = (BindWidgetOptional))
	UImage* Segment_1 = nullptr;

protected:
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};
