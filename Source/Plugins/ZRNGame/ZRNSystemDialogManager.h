#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZRNSystemDialogManager.generated.h"

/*
 * Shows the platform's system dialogs on behalf of the game; owned by the game instance. There
 * is no platform dialog here: a shown dialog is logged ("SystemDialog: error 3") and kept, and it
 * counts as busy until it is closed, or, as a headless host has no one to press its button, until
 * AutoCloseSeconds of the platform clock have passed (0 keeps it until CloseDialogs).
 */
UCLASS()
class ZRNGAME_API UZRNSystemDialogManager : public UObject
{
	GENERATED_BODY()

public:
	// A dialog is up.
	bool AnyDialogsBusy() const;
	// The platform's error dialog of that type.
	void ShowError(int32 ErrorType);
	void ShowMessage(const FText& Message);
	// The platform's notice that this account may not talk to other players.
	void ShowCommunicationRestrictionDialog();
	// The player pressed the button of every open dialog.
	void CloseDialogs();

	// What was shown, oldest first: "error <type>", "message <text>", "communication restriction".
	const TArray<FString>& GetShownDialogs() const { return ShownDialogs; }

	double AutoCloseSeconds = 3.0;

private:
	void Open(FString Description);

	TArray<FString> ShownDialogs;
	bool bDialogOpen = false;
	double OpenedAt = 0.0;
};
