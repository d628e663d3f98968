#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UI/CollectibleLabelWidget.h"
#include "DiscoveryWidget.generated.h"

class UDiscoveryProgressWidget;

// The label content of a discoverable object while the player studies it: the study's progress,
// shown by the label itself or, with a progress widget class, by a widget on the HUD that fades
// in over the first part of the progress while the label's frame fades out.
UCLASS(Blueprintable)
class QUILLARK_API UDiscoveryWidget : public UCollectibleLabelWidget
{
	GENERATED_BODY()

public:
	// Progress 0 to 1 from the discoverable component; 0 and 1 end the HUD's progress widget.
	void SetDiscoveryProgress(float Progress);
	UDiscoveryProgressWidget* GetProgressWidget() const { return ProgressWidget; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Discovery")
	void SetManualDiscoveryActive(bool bNewActive);

protected:
	UFUNCTION(BlueprintImplementableEvent, Category = "Discovery")
	void UpdateProgress(float Progress);

	UPROPERTY(EditDefaultsOnly, Category = "Discovery")
	TSubclassOf<UDiscoveryProgressWidget> ProgressWidgetClass;
	// In progress units: the span over which the progress widget fades in and the frame out.
	UPROPERTY(EditDefaultsOnly, Category = "Discovery")
	float ProgressWidgetFadeInDuration = 0.2f;
	UPROPERTY(Transient, Instanced)
	UDiscoveryProgressWidget* ProgressWidget = nullptr;

private:
	bool EnsureProgressWidget();
	void RemoveProgressWidget();
};
