#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "ZRNScreenWidget.h"
#include "SocialLobbyDeviceScreenWidget.generated.h"

class ASocialLobbyDevice;
class UCorvainSocialManager;

// Which of the lobby screen's two views shows.
UENUM(BlueprintType)
enum class ESocialLobbyDeviceWidgetMode : uint8
{
	Options = 0,
	InProgress = 1,
};

/*
 * The screen a lobby device pushes while the player uses it: the choices (host a private game,
 * host a public game, join a public game) and the in-progress view while the social layer
 * matchmakes, invites or waits for a session. It gives up waiting for a session after 60 s and
 * goes when the device stops working or the player goes offline.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialLobbyDeviceScreenWidget : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	USocialLobbyDeviceScreenWidget();

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeDestroyScreen() override;
	virtual bool DelayTick(float DeltaTime) override;
	// Each records the player's input device in the save game's tracking; the events go on unhandled
	// (keys through the widget's own key handling).
	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;

	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void HostPrivateGame();
	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void HostPublicGame();
	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void JoinPublicGame();
	// In progress: back to the choices; on the choices: the device's use ends and the screen goes.
	UFUNCTION(BlueprintCallable, Category = "Lobby")
	void Close();
	UFUNCTION(BlueprintPure, Category = "Lobby")
	bool IsDevTesting(int32 TestIndex) const { return false; }
	UFUNCTION(BlueprintPure, Category = "Lobby")
	bool IsSimulationMode() const { return false; }

	UFUNCTION()
	void MultiplayerStateChanged();
	UFUNCTION()
	void MultiplayerMatchmakingDone(bool bSuccess);
	UFUNCTION()
	void MultiplayerInviteDialogClosed(int32 ErrorCode, bool bSuccess);

	// Content hooks.
	UFUNCTION(BlueprintImplementableEvent, Category = "Lobby")
	void SwitchMode(ESocialLobbyDeviceWidgetMode Mode);
	UFUNCTION(BlueprintImplementableEvent, Category = "Lobby")
	void UpdateMultiplayerState(ESocialMultiplayerState State);
	UFUNCTION(BlueprintImplementableEvent, Category = "Lobby")
	void UpdateMatchmaking(bool bSuccess);
	UFUNCTION(BlueprintNativeEvent, Category = "Lobby")
	void TimeoutWaitingSession();
	virtual void TimeoutWaitingSession_Implementation() {}

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Lobby")
	ASocialLobbyDevice* LobbyDevice = nullptr;

	bool bWaitingForSession = false;
	bool bInProgress = false;
	float SessionWaitTime = 0.0f;

	// Seconds a successful matchmaking waits for its session.
	static constexpr float SessionWait = 60.0f;

protected:
	void SwitchToInProgress();
	void SwitchToOptions();

private:
	// Pops this screen when it is the topmost and nothing is pending; else only lets go of the device.
	void PopOrRelease();
	void PopSelf();
	UCorvainSocialManager* GetSocial() const;
};
