#pragma once

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"
#include "Templates/SubclassOf.h"
#include "CorvainHUD.generated.h"

class UCorvainTutorialWidget;
class UGameHUDWidget;
class UOverlayHUD_Base;
class UNotificationWidget;
class UPauseMenu;
class UZRNScreenWidget;
enum class EHUDMenuType : uint8;
enum class EPeripheralType : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCorvainHUDTutorialQueuedSignature, UCorvainTutorialWidget*, TutorialWidget);

// A player's HUD, holding its main widget.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainHUD : public AHUD
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UGameHUDWidget* HUDWidget = nullptr;
	// The overlay above every other widget (the HUD's screens make it; nothing does yet).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UOverlayHUD_Base* OverlayWidget = nullptr;

	// Queues a notice of the class on the local player's HUD, which shows the queue in turn;
	// nothing for no class or without such a HUD.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDShowNotificationByClass(const UObject* WorldContextObject, TSubclassOf<UNotificationWidget> NotificationClass);

	// The HUD of the first local player controller, or null.
	static ACorvainHUD* Get(const UObject* WorldContextObject);

	ACorvainHUD();

	// Follows the run's gameplay from the progress manager.
	virtual void BeginPlay() override;
	// Counts the menu-open delay down, and starts it once the menu it opened is closed.
	virtual void Tick(float DeltaSeconds) override;
	// A menu closed: no menu opens for "Corvain.MenuOpenDelay" seconds.
	void NotifyMenuClosed();

	// Whether a pause-type menu or a tutorial may open now: during gameplay, no menu-open delay
	// left, the screen not fading, the game state in Game, and on top of the screen stack nothing,
	// the debug HUD or a tutorial panel.
	bool CanOpenMenu() const;
	// Opens the menu's screen; false without a class for it or a screen manager. A
	// peripheral-disconnect screen is told which kind of device went away.
	bool OpenMenu(EHUDMenuType Type, EPeripheralType PeripheralType);

	UFUNCTION()
	void HandleGameplayStarted() { bHUDGameplayActive = true; }
	UFUNCTION()
	void HandleGameplayEnded() { bHUDGameplayActive = false; }

	bool bHUDGameplayActive = false;
	// Raised around a load of saved player state, so the widgets see its result, not each step.
	void SuspendUpdates() { ++UpdateSuspensionCount; }
	void ResumeUpdates() { UpdateSuspensionCount = FMath::Max(UpdateSuspensionCount - 1, 0); }
	bool AreUpdatesSuspended() const { return UpdateSuspensionCount > 0; }
	int32 UpdateSuspensionCount = 0;
	// Seconds of real time before a menu may open again; set when a menu closes.
	float MenuOpenDelayLeft = 0.f;
	// The menu screen this HUD opened last, while it is up.
	TWeakObjectPtr<UZRNScreenWidget> OpenedMenu;

	UPROPERTY(EditAnywhere, Category = "HUD")
	TSubclassOf<UZRNScreenWidget> DebugHUDWidgetClass;
	UPROPERTY(EditAnywhere, Category = "HUD")
	TSubclassOf<UPauseMenu> PauseMenuClass;
	UPROPERTY(EditAnywhere, Category = "HUD")
	TSubclassOf<UPauseMenu> SystemMenuClass;
	UPROPERTY(EditAnywhere, Category = "HUD")
	TSubclassOf<UPauseMenu> PhotoModeMenuClass;
	UPROPERTY(EditAnywhere, Category = "HUD")
	TSubclassOf<UPauseMenu> PeripheralDisconnectClass;

	// The system menu may open (the controller switches it).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	bool bSystemMenuEnabled = true;

	// False while the HUD is not shown, a hide request stands or the local player carries
	// "Player.HUD.Off".
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsHUDEnabled() const;
	// The HUD is enabled, no combat-HUD hide request stands and the player lacks
	// "Player.HUD.CombatOff".
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsCombatHUDEnabled() const;

	// Counted hide requests: nested requesters (rooms, the pause menu, cheats) show the HUD
	// again only when the last one lets go; a release without a request is ignored.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void DisableHUD();
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void EnableHUD();
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void DisableCombatHUD();
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void EnableCombatHUD();
	int32 GetHUDDisableCount() const { return HUDDisableCount; }
	int32 GetCombatHUDDisableCount() const { return CombatHUDDisableCount; }
	// The HUD widget shown exactly while the HUD is enabled.
	void UpdateHUDVisibility();

	int32 HUDDisableCount = 0;
	int32 CombatHUDDisableCount = 0;

public:
	// Raised when a tutorial joins the HUD's queue (the tutorial queue comes with the HUD's
	// screens; the HUD event hub binds it).
	UPROPERTY(BlueprintAssignable, Category = "HUD")
	FCorvainHUDTutorialQueuedSignature OnTutorialQueued;

	// The notices waiting or showing, oldest first.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	TArray<UNotificationWidget*> QueuedNotifications;
};
