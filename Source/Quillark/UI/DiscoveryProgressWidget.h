#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "DiscoveryProgressWidget.generated.h"

// A discovery's progress on the HUD while it runs (content draws it).
UCLASS(Blueprintable)
class QUILLARK_API UDiscoveryProgressWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, Category = "Discovery")
	void UpdateProgress(float Progress);
};
