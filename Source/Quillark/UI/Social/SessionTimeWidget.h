#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "SessionTimeWidget.generated.h"

class UTextBlock;

// The HUD's clock of the run's gameplay time, "hh:mm:ss.t", refreshed on the widget's delay tick;
// content hears when a challenge run begins and ends.
UCLASS(Blueprintable)
class QUILLARK_API USessionTimeWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// Seconds as "%02d:%02d:%02d.%d": hours, minutes, seconds and tenths, each truncated.
	static FString FormatGameplayTime(float Seconds);

	virtual bool DelayTick(float DeltaTime) override;

	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void ChallengeModeBegin();
	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void ChallengeModeEnd();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Social", meta = (BindWidgetOptional))
	UTextBlock* TextBlock_Time = nullptr;

protected:
	virtual void NativeConstruct() override;
};
