#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "CorvainTutorialWidget.generated.h"

class UCorvainTutorialPanel;

/*
 * A tutorial the HUD queues and shows in its panel. Its show, hide and end requests go to the
 * enclosing panel (nothing outside one); unless told otherwise it ends when its player moves to
 * another room than the one it started in.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCorvainTutorialWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Tutorial")
	void ShowTutorial();
	UFUNCTION(BlueprintCallable, Category = "Tutorial")
	void HideTutorial();
	UFUNCTION(BlueprintCallable, Category = "Tutorial")
	void EndTutorial();
	UFUNCTION(BlueprintImplementableEvent, Category = "Tutorial")
	void OnStartTutorial();
	UFUNCTION(BlueprintImplementableEvent, Category = "Tutorial")
	void OnEndTutorial();

	UCorvainTutorialPanel* GetPanel() const;
	int32 GetTutorialRoomIndex() const { return TutorialRoomIndex; }

	// Read by content only.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tutorial")
	FName AssociatedTutorialFlag;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tutorial")
	bool bPauseTutorial = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tutorial")
	bool bAltLocation = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tutorial")
	bool bEndWhenRoomChanges = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tutorial")
	bool bShortcutToTutorialViewer = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tutorial")
	bool bShortcutToControllerPreset = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tutorial")
	bool bShortcutToSuitMenuParasite = false;
	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Transient, Category = "Tutorial", meta = (EditConst))
	bool bTutorialShortcutTriggered = false;

protected:
	virtual void NativeConstruct() override;

	UFUNCTION()
	void PlayerRoomChanged(int32 RoomIndex, bool bRoomCleared);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tutorial", meta = (EditConst))
	int32 TutorialRoomIndex = 0;
};
