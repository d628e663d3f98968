#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "PauseMenu.generated.h"

class UAkAudioEvent;
class UButton;
class UPlayerHUDInfo;

UENUM(BlueprintType)
enum class EPCInputDevices : uint8
{
	Input_Keyboard = 0,
	Input_Mouse = 1,
};

/*
 * The in-game pause menu and the base of the game's full-screen menus. While it is up it binds
 * "CloseMenu" (released, consumed, also while paused), pauses or disables the effects update and
 * hides the HUD (one HUDDisableCount from its fresh entry until it is destroyed). Closing pops it
 * off the stack once; a second request while closing only replays the close sound.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UPauseMenu : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Menu")
	bool bUseFirstPersonTransition = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Menu")
	bool bUsePlayerMenuTransition = false;
	UPROPERTY(EditDefaultsOnly, Category = "Menu")
	bool bRequireCloseMenuActionBinding = true;
	UPROPERTY(EditDefaultsOnly, Category = "Menu")
	bool bCloseOnAcceptingInvite = false;
	UPROPERTY(BlueprintReadOnly, Category = "Menu")
	EPCInputDevices PCInputDevice = EPCInputDevices::Input_Keyboard;
	// On a multiplayer connection the effects update keeps running.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Menu")
	bool bPCEnableParticleUpdate = false;

	UFUNCTION(BlueprintCallable, Category = "Menu")
	void ExitToMainMenu();
	UFUNCTION(BlueprintCallable, Category = "Menu")
	void RestartGame();
	UFUNCTION(BlueprintPure, Category = "Menu")
	int32 GetSavedPauseMenuTabIndex() const;
	UFUNCTION(BlueprintCallable, Category = "Menu")
	void SetSavedPauseMenuTabIndex(int32 TabIndex);
	UFUNCTION(BlueprintCallable, Category = "Menu")
	UPlayerHUDInfo* GetHUDInfo() const;
	UFUNCTION(BlueprintCallable, Category = "Input")
	void ListenBetterForInputAction(FName ActionName, TEnumAsByte<EInputEvent> EventType, bool bConsume, bool bExecuteWhenPaused, FOnInputAction Callback);
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent, Category = "Menu")
	void InputAction_CloseMenu();

	UFUNCTION(BlueprintImplementableEvent, Category = "Menu")
	void ControllerSettingsChanged();
	// Opens the party manager's friend-invite screen.
	UFUNCTION(BlueprintCallable, Category = "Menu")
	void InviteFriends();

	bool IsClosing() const { return bClosing; }
	int32 GetCloseSoundCount() const { return CloseSoundCount; }

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeExitScreen(const FZRNScreenEntry& Entry) override;
	virtual void NativeDestroyScreen() override;
	virtual float NativeBeginEnterTransition(const FZRNScreenEntry& Entry, bool bTransition) override;
	virtual void NativeEndEnterTransition() override;
	virtual float NativeBeginExitTransition(const FZRNScreenEntry& Entry, bool bTransition) override;
	virtual bool DelayTick(float DeltaTime) override;

	bool bPauseEffectsUpdate = false;
	bool bDisableEffectsUpdate = true;
	bool bPauseGameAfterTransition = false;
	bool bEnterTransitionPerformed = false;
	bool bClosing = false;

protected:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Menu")
	UAkAudioEvent* OpenSound = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Menu")
	UAkAudioEvent* CloseSound = nullptr;
	// The menu's "Invite" entry: a click opens the invite screen; Down from the menu reaches it.
	UPROPERTY(BlueprintReadOnly, Category = "Menu", meta = (BindWidgetOptional))
	UButton* InviteButton = nullptr;

	virtual void NativeConstruct() override;
	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual void InputAction_CloseMenu_Implementation();
	virtual void OnCloseMenu();
	// Tells the save game's input-type tracking which device the player uses.
	void ReportInputType(const FKey& Key);

	UFUNCTION()
	void MultiplayerStatusChanged();
	UFUNCTION(BlueprintImplementableEvent, Category = "Menu")
	void EnterTransitionSkipped();
	UFUNCTION(BlueprintImplementableEvent, Category = "Menu")
	void MultiplayerInvitePending();

	void PerformEnterTransition(float& Duration);
	void PerformExitTransition(float& Duration);
	void PlayCloseSound();
	void EnterTransitionComplete();

private:
	void SetEffectsUpdate(bool bMenuUp) const;
	void BindControllerSettings();
	void BindInviteButton();
	void ChangeHUDDisableCount(int32 Delta) const;
	void SetRootOpacity(float Opacity);

	int32 CloseSoundCount = 0;
	// Raised the HUD's count at a fresh entry: only then does destruction lower it.
	bool bHUDHidden = false;
};
