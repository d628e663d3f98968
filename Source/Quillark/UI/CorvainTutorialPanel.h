#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "CorvainTutorialPanel.generated.h"

class UCorvainTutorialPanel;
class UCorvainTutorialWidget;
class UContentWidget;

DECLARE_MULTICAST_DELEGATE_OneParam(FCorvainTutorialCompleteSignature, UCorvainTutorialPanel*);

/*
 * The screen a tutorial shows in; menus may still open over it. Its tutorial is meant to show
 * while the widget's show requests outnumber its hide requests (ShowCount above 0, not clamped)
 * and no cinematic runs. Ending reports completion once and pops the screen.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCorvainTutorialPanel : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	// Fired once when the tutorial ends; every binding goes then.
	FCorvainTutorialCompleteSignature OnTutorialComplete;

	UFUNCTION(BlueprintCallable, Category = "Tutorial")
	void EndTutorial();
	UFUNCTION(BlueprintPure, Category = "Tutorial")
	UCorvainTutorialWidget* GetTutorialWidget() const;

	// The queue puts the tutorial widget in here.
	UContentWidget* GetContentSlot() const { return Content; }
	void SetContentSlot(UContentWidget* InContent) { Content = InContent; }

	// The tutorial widget's counted requests.
	void ShowTutorial();
	void HideTutorial();

	int32 ShowCount = 1;
	bool bCinematicRunning = false;

protected:
	UFUNCTION(BlueprintImplementableEvent, Category = "Tutorial")
	void ReceiveShowTutorial();
	UFUNCTION(BlueprintImplementableEvent, Category = "Tutorial")
	void ReceiveHideTutorial();

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeTickScreen(float DeltaTime, bool bTopmost) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Tutorial", meta = (BindWidgetOptional))
	UContentWidget* Content = nullptr;
};
