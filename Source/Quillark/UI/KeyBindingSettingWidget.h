#pragma once

#include "CoreMinimal.h"
#include "UI/SystemSettingBase.h"
#include "KeyBindingSettingWidget.generated.h"

/*
 * Our content's key-binding entry of the keyboard binding page: selecting it starts a rebinding
 * of its action's slot, the next key pressed becomes that slot's key in the player's own keyboard
 * scheme (the key that held it moves to where the new key was), which is put into effect and
 * kept. It stands in for what content's Blueprint entries do with the rebinding library.
 */
UCLASS(Blueprintable)
class QUILLARK_API UKeyBindingSettingWidget : public USystemSettingBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FName ActionName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	int32 BindingSlot = 0;

	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;

private:
	void StartRebinding(USysSettingsTab& Tab);
	void Rebind(USysSettingsTab& Tab, const FKey& NewKey);
};
