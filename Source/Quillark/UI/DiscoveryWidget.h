#pragma once

#include "CoreMinimal.h"
#include "UI/HUDLabelWidget.h"
#include "DiscoveryWidget.generated.h"

// The label an undiscovered object shows instead of its own: the scan's progress, and whether
// the player holds the scan input for a scan that needs it.
UCLASS(Blueprintable)
class QUILLARK_API UDiscoveryWidget : public UHUDLabelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Discovery")
	void SetManualDiscoveryActive(bool bNewActive);
	virtual void SetManualDiscoveryActive_Implementation(bool bNewActive) { bManualDiscoveryShown = bNewActive; }
	UFUNCTION(BlueprintNativeEvent, Category = "Discovery")
	void UpdateProgress(float Progress);
	virtual void UpdateProgress_Implementation(float Progress) { ShownProgress = Progress; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	bool bManualDiscoveryShown = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Discovery")
	float ShownProgress = 0.f;
};
