#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "Engine/LatentActionManager.h"
#include "Engine/URL.h"
#include "UI/CommunicationQueueEntry.h"
#include "UObject/SoftObjectPtr.h"
#include "ZRNHUD.h"
#include "CorvainHUD.generated.h"

class APlayerCharacter;
class APlayerState;
class UCorvainTutorialPanel;
class UCorvainTutorialWidget;
class UGameHUDWidget;
class UGameplayEffect;
class UNotificationWidget;
class UOverlayHUD_Base;
class UPauseMenu;
class USystemSettingsMenu;
class UTimeDilationComponent;
class UUserWidget;
class UZRNScreenWidget;
enum class EBiome : uint8;
enum class EHUDLogMessageType : uint8;
enum class EBiomeState : uint8;
enum class EPeripheralType : uint8;


DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCorvainHUDInitializedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCorvainHUDTutorialQueuedSignature, UCorvainTutorialWidget*, TutorialWidget);

/*
 * A local player's HUD. It makes the HUD widgets, shows the HUD widget only while nothing hides
 * it (counted requests, tags, the biome not ready, the player's "HUD off" tag), follows the
 * controlled character, and opens the pause, system, photo-mode and peripheral-disconnect menus
 * on the screen stack; after one closes no menu opens for "Corvain.MenuOpenDelay" seconds.
 */
UCLASS(Blueprintable)
class QUILLARK_API ACorvainHUD : public AZRNHUD
{
	GENERATED_BODY()

public:
	ACorvainHUD();

	UPROPERTY(BlueprintAssignable, Category = "HUD")
	FCorvainHUDInitializedSignature OnHUDInitialized;
	// Raised when a tutorial joins the HUD's queue (the HUD event hub binds it).
	UPROPERTY(Transient, BlueprintAssignable, Category = "HUD")
	FCorvainHUDTutorialQueuedSignature OnTutorialQueued;

	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UPauseMenu> PauseMenuClass;
	// Configuration only: the teleporters open their own menu.
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UPauseMenu> TeleportMenuClass;
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UPauseMenu> SystemMenuClass;
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UPauseMenu> PhotoModeMenuClass;
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UPauseMenu> PeripheralDisconnectClass;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HUD")
	TSubclassOf<UGameHUDWidget> HUDWidgetClass;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HUD")
	TSubclassOf<UOverlayHUD_Base> OverlayWidgetClass;
	// Menus may open over the debug HUD's screen.
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UObject> DebugHUDWidgetClass;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HUD")
	TSubclassOf<UCorvainTutorialPanel> TutorialScreenClass;
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UNotificationWidget> MessageNotificationClass;
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UNotificationWidget> LargeMessageNotificationClass;
	// Added on top of everything.
	UPROPERTY(EditDefaultsOnly, Category = "HUD")
	TSubclassOf<UObject> WindowsPerformanceClass;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HUD")
	bool bUninitializeOnSeamlessTravel = true;
	// Content may set it; the HUD leaves it null.
	UPROPERTY(BlueprintReadOnly, Instanced, Category = "HUD")
	UObject* ZRNDebugMenuRenderComponent = nullptr;
	UPROPERTY(EditAnywhere, Instanced, Category = "HUD")
	UGameHUDWidget* HUDWidget = nullptr;
	UPROPERTY(BlueprintReadOnly, Instanced, Category = "HUD")
	UOverlayHUD_Base* OverlayWidget = nullptr;
	// The performance widget.
	UPROPERTY(EditAnywhere, Instanced, Category = "HUD")
	UUserWidget* UserWidget = nullptr;
	UPROPERTY(BlueprintReadOnly, Instanced, Category = "HUD")
	UTimeDilationComponent* TimeDilation = nullptr;
	// The character the owning controller controls, as of the last tick.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Transient, Category = "HUD")
	APlayerCharacter* CachedPlayer = nullptr;
	UPROPERTY(Transient, Instanced)
	UObject* DebugScreen = nullptr;
	// The open settings menu: it registers itself when initialised and leaves when destroyed.
	UPROPERTY(Transient, Instanced)
	USystemSettingsMenu* SettingsMenu = nullptr;
	// The communications waiting, oldest first; at most one notification and one tutorial show,
	// each moved out of here by the dispatch in Tick.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	TArray<FCommunicationQueueEntry> CommunicationQueue;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UNotificationWidget* ActiveCommunication = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UCorvainTutorialPanel* ActiveTutorial = nullptr;
	// The next tutorial load's identifier; back to 0 after the largest.
	UPROPERTY(Transient)
	int32 NextCommunicationLoadingId = 0;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void Reset() override;

	// The HUD of the first local player controller, or null.
	static ACorvainHUD* Get(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static ACorvainHUD* GetCorvainHUD(const UObject* WorldContextObject) { return Get(WorldContextObject); }
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static USystemSettingsMenu* GetSystemSettingsMenu(const UObject* WorldContextObject);
	// Fire LanguageSettingsChanged or ControllerSettingsChanged on every game widget of the world.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDLanguageSettingsChanged(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDControllerSettingsChanged(const UObject* WorldContextObject);
	// Counted hiding of the HUD widget's content and of its labels: the widget changes only when
	// the first hide comes and the last one goes; a show without a hide is ignored.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDSetContentVisibility(const UObject* WorldContextObject, bool bVisible);
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDSetLabelVisibility(const UObject* WorldContextObject, bool bVisible);
	// Broadcasts the message on the local player's HUD event hub.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDLogMessage(const UObject* WorldContextObject, const FText& Message, EHUDLogMessageType Type);

	// The communication queue's statics; each acts on the local player's HUD and does nothing
	// (null, false, 0) without one.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDShowNotification(const UObject* WorldContextObject, UNotificationWidget* Notification);
	// Makes a notice of the class for the HUD's player and queues it; the notice is returned even
	// when it is not queued (notices blocked); null for a class that is no notice class.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static UNotificationWidget* HUDShowNotificationByClass(const UObject* WorldContextObject, TSubclassOf<UNotificationWidget> NotificationClass);
	// A message notice (the large one with bLargeComms); nothing for an empty message.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDShowNotificationMessage(const UObject* WorldContextObject, const FText& Message, bool bLargeComms);
	// Not queued: the overlay shows the message at once.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDShowOverlayNotification(const UObject* WorldContextObject, const FText& Message, float Duration);
	// Drops the queued notices of the class; the one showing stays.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDCancelNotificationByClass(const UObject* WorldContextObject, TSoftClassPtr<UNotificationWidget> NotificationClass);
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static UNotificationWidget* HUDGetActiveNotification(const UObject* WorldContextObject);
	// A notice of the class shows or waits; a null class matches any notice.
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static bool HUDIsNotificationActive(const UObject* WorldContextObject, TSoftClassPtr<UNotificationWidget> NotificationClass);
	// How much shorter notices should show while others wait: 1 without a HUD or few waiting,
	// down to "Corvain.CommsDurationMaxModifier" with many.
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static float HUDGetNotificationDurationModifier(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDShowTutorial(const UObject* WorldContextObject, TSubclassOf<UCorvainTutorialWidget> Tutorial, UCorvainTutorialWidget*& Widget);
	// Queues a place for the tutorial at once and fills it when its class has loaded.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject", Latent, LatentInfo = "LatentInfo"))
	static void HUDShowTutorialAsync(const UObject* WorldContextObject, TSoftClassPtr<UCorvainTutorialWidget> TutorialClass, FLatentActionInfo LatentInfo);
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static UCorvainTutorialPanel* HUDGetActiveTutorial(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static bool HUDIsTutorialActive(const UObject* WorldContextObject);
	// A tutorial waits besides the one showing.
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static bool HUDIsTutorialQueued(const UObject* WorldContextObject);
	UFUNCTION(BlueprintPure, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static bool HUDWasTutorialActivatedInCurrentRoom(const UObject* WorldContextObject);
	// Ends the tutorial showing and drops the waiting and loading ones; notices stay.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void CancelAllTutorials(const UObject* WorldContextObject);

	// Ends the tutorial panel showing, if any.
	void EndTutorial();
	// Queues the notice unless it is another player's or notices are blocked.
	void AddNotification(UNotificationWidget* Notification);
	// Fills the loading entry of the identifier with a widget of the class (null on failure); a
	// class that is no tutorial class drops the entry; null without such an entry.
	UCorvainTutorialWidget* CreateLoadedTutorial(int32 LoadingId, UClass* TutorialClass);
	// A tutorial of the class shows or waits, or a screen is still entering.
	bool IsTutorialClassBusy(const UClass* TutorialClass) const;
	// Moves at most one waiting communication onto the screen (the tick runs it).
	void DispatchCommunication();

	// Counted hide requests: nested requesters (rooms, the pause menu, cheats) show the HUD again
	// only when the last one lets go; a release without a request is ignored.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void DisableHUD();
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void EnableHUD();
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void DisableCombatHUD();
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void EnableCombatHUD();
	// Hides the HUD while any tag asked it to (false adds Tag, true takes it away); None is ignored.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void ShowHUDByTag(FName Tag, bool bNewShowHUD);
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsHUDEnabled() const;
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsCombatHUDEnabled() const;
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsHUDWidgetInitialized() const { return bIsInitialized; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	UGameHUDWidget* GetHUDWidget() const { return HUDWidget; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	UOverlayHUD_Base* GetOverlayWidget() const { return OverlayWidget; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	UUserWidget* GetWindowsPerformanceWidget() const { return UserWidget; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	UObject* GetZRNDebugMenuRenderComponent() const { return ZRNDebugMenuRenderComponent; }
	// The photo-mode menu's screen on the stack, or null.
	UFUNCTION(BlueprintPure, Category = "HUD")
	UZRNScreenWidget* GetPhotoModeScreen() const;
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void ToggleDebugHUD() {}
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void ToggleIndicatorHUDVisibility();

	// The HUD widget visible exactly while the HUD is enabled.
	void UpdateHUDVisibility();
	// Opens the HUD widget's boss bar on the boss, or closes it for none.
	void ShowBossHealth(AActor* Boss);
	// Raised around a load of saved player state: notices that arrive meanwhile are dropped.
	void BlockNotifications() { ++NotificationBlockCount; }
	void UnblockNotifications() { NotificationBlockCount = FMath::Max(NotificationBlockCount - 1, 0); }
	bool AreNotificationsBlocked() const { return NotificationBlockCount > 0; }

	// Whether a pause-type menu or a tutorial may open now: during gameplay, no menu-open
	// cooldown left, the screen not fading, the game state in Game, and on top of the screen
	// stack nothing, the debug HUD or a tutorial panel.
	bool CanOpenMenu() const;
	// Each opens its menu on the screen stack (in place of a pause-type menu already up); false
	// when its preconditions fail.
	bool OpenPauseMenu();
	bool OpenSystemMenu();
	bool OpenPhotoModeMenu();
	bool OpenPeripheralDisconnect(EPeripheralType PeripheralType);

	// Bound by name to the progress manager, the biome manager and the menus' screens.
	UFUNCTION()
	void GameplayStarted();
	UFUNCTION()
	void GameplayEnded();
	// The HUD event hub's player became this pawn (a third-person character): a player-left
	// notice put by while play had not started is shown now.
	void HandlePlayerCharacterChanged(APawn* Pawn);
	UFUNCTION()
	void PlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void PauseMenuExit(UZRNScreenWidget* Screen, FName NewScreenName);
	UFUNCTION()
	void PauseMenuDestroyed(UZRNScreenWidget* Screen);
	UFUNCTION()
	void SystemMenuExit(UZRNScreenWidget* Screen, FName NewScreenName);
	UFUNCTION()
	void SystemMenuDestroyed(UZRNScreenWidget* Screen);
	UFUNCTION()
	void PhotoModeMenuExit(UZRNScreenWidget* Screen, FName NewScreenName);
	UFUNCTION()
	void PhotoModeMenuDestroyed(UZRNScreenWidget* Screen);
	// A shown notification or tutorial panel is done.
	UFUNCTION()
	void CommunicationComplete(UUserWidget* Widget);

	// The system menu may open (the controller switches it).
	bool bSystemMenuEnabled = true;
	// After a menu closes no menu opens until this reaches 0; counts down in Tick.
	float MenuOpenDelayLeft = 0.f;
	// Also counted by the pause menu while it is up.
	int32 HUDDisableCount = 0;
	TSet<FName> HiddenHUDTags;
	int32 CombatHUDDisableCount = 0;
	int32 LabelHideCount = 0;
	int32 ContentHideCount = 0;
	int32 NotificationBlockCount = 0;
	// The pause menus' last tab per screen name.
	TMap<FName, int32> SavedTabIndices;
	bool bCachedShowHUD = false;
	bool bVisibilityDirty = true;
	bool bHUDGameplayActive = false;
	bool bBiomeReady = false;
	bool bTutorialActivatedInRoom = false;
	bool bPlayerLeftNotificationPending = false;
	// Shows the pending player-left notice once play runs and Pawn is a live player character
	// outside a cinematic.
	void ShowPendingPlayerLeftNotification(APawn* Pawn);
	// Raised when the pause menu closes and decays by the frame time: a second close soon after
	// the first purges fully.
	float GarbageCollectionPressure = 0.f;
	// Whether the last collection this HUD forced was a full purge (the engine collects fully
	// either way; the request is what the HUD decides).
	bool bLastForcedCollectionFull = false;
	int32 ForcedCollections = 0;

	int32 GetHUDDisableCount() const { return HUDDisableCount; }
	int32 GetCombatHUDDisableCount() const { return CombatHUDDisableCount; }

protected:
	UPROPERTY(Transient)
	bool bIsInitialized = false;

private:
	void InitializeHUDWidgets();
	void UninitializeHUDWidgets();
	void HandlePreClientTravel(const FString& PendingURL, ETravelType TravelType, bool bIsSeamlessTravel);
	void TrackPlayer();
	void HandleEffectsChanged();
	// The opener's steps shared by the pause, system and photo-mode menus.
	UZRNScreenWidget* OpenPauseTypeMenu(TSubclassOf<UPauseMenu> MenuClass, FName ExitHandler, FName DestroyedHandler);
	bool CanOpenMenuClass(TSubclassOf<UPauseMenu> MenuClass) const;
	void NotifyMenuOpened(UClass* MenuClass);
	void NotifyMenuClosed(UClass* MenuClass);
	void StartMenuCooldown();
	void ForceCollection(bool bFullPurge);
	void UnbindMenuHandlers(UZRNScreenWidget* Screen, FName ExitHandler, FName DestroyedHandler);
	void ForEachWidgetOfWorld(TFunctionRef<void(class UCorvainWidgetBase&)> Action) const;
	void ShowQueuedNotification(int32 Index);
	void ShowQueuedTutorial(int32 Index);
	bool IsCommunicationBlocked() const;
	// The reset's part: a waiting player-left notice is remembered, the rest goes.
	void ResetCommunication();

	FDelegateHandle EffectAddedHandle;
	FDelegateHandle EffectRemovedHandle;
	FDelegateHandle PreClientTravelHandle;
};
