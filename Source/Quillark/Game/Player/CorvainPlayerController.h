#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerController.h"
#include "CorvainSaveGameTypes.h"
#include "Engine/LatentActionManager.h"
#include "Game/Player/CachedControllerData.h"
#include "Game/Player/InputTriggerTypes.h"
#include "InventorySaveData.h"
#include "Logging/LogRateLimiter.h"
#include "PersistentGameState.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "CorvainPlayerController.generated.h"

class AFirstPersonPlayerCharacter;
class ALevelGenRoomStreamingActor;
class APlayerCharacter;
class ARoomOverseer;
class AServerRelay;
class UAimAssistComponent;
class UAkAudioEvent;
class UAkComponent;
class UCinematicManagerComponent;
class UCinematicSkipControllerComponent;
class UCorvainSaveGame;
class UFocusLostWidget;
class UMouseSensitivityDataAsset;
class UPhotoModeManagerComponent;
class UPlayerHUDInfo;
class UPlayerTetheringComponent;
class UTimeDilationComponent;
struct FCorvainDamageEvent;
enum class EBiome : uint8;
enum class EHUDMenuType : uint8;
enum class EPeripheralType : uint8;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCorvainInputTypeChangedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCorvainControllerEventSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCorvainFirstPersonCharacterChangedSignature, AFirstPersonPlayerCharacter*, FirstPersonPawn);
// A consumable's pickup gained (with its item) or lost the focus.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FCorvainConsumableNominationSignature, bool, bInRange, AActor*, ItemActor);
DECLARE_MULTICAST_DELEGATE_OneParam(FCorvainControllerPossessSignature, APawn* PossessedPawn);
DECLARE_MULTICAST_DELEGATE_OneParam(FCorvainControllerUnpossessSignature, APawn* UnPossessedPawn);
DECLARE_MULTICAST_DELEGATE(FCorvainControllerNativeSignature);

/*
 * The game's player controller, one per player (the host holds its own and, in co-op, the
 * client's). It owns the per-player helpers that widgets and gameplay reach through it (aim
 * assist, the HUD event hub, cinematics, photo mode, time dilation, a sound component, the co-op
 * tether and, from the server, the relay actor) and the player's input settings copied from the
 * save game.
 *
 * Start (BeginPlay): Initialize (relay on the server, no HUD hub on a remote controller); a local
 * controller then binds to the master overseer, the save game, the biome manager and the
 * platform's device notifications (each once, however often it starts), sets game-only input
 * and posts its sound states; a controller with a cheat manager initialises its debug settings,
 * and without one, on a network client, the "F10" debug keys are switched off.
 */
UCLASS(Config = Game, Blueprintable)
class QUILLARK_API ACorvainPlayerController : public APlayerController
{
	GENERATED_BODY()

public:
	ACorvainPlayerController();
	explicit ACorvainPlayerController(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void BeginDestroy() override;
	// Applies the aim assist's turn, checks the level's presentability and the application's
	// pause (local controllers) and retries a focus-lost screen; the secondary tick updates the
	// aim assist's targets.
	virtual void Tick(float DeltaSeconds) override;
	// Tells OnPlayerStateReplicatedDelegate that the player state arrived.
	virtual void OnRep_PlayerState() override;
	// Refuses to lift the application's pause unless the pause logic itself lifts it.
	virtual bool SetPause(bool bPause, FCanUnpause CanUnpauseDelegate = FCanUnpause()) override;
	// The application is deactivated or in the background: the game pauses for it.
	bool ShouldBePausedByApplicationState() const { return bDeactivated || bInBackground; }
	// Pauses while the application is inactive (never with a multiplayer connection) and lifts
	// its own pause when it is active again.
	void UpdateApplicationPauseState();
	// The window lost or regained the user's focus: a screen says so when it may show.
	virtual void OnPlayerLostFocus();
	virtual void OnPlayerGainFocus();
	bool IsApplicationPaused() const { return bApplicationPaused; }
	bool IsFocusLostPending() const { return bFocusLostPending; }
	// An input device of the kind went away: its screen opens as soon as no cinematic runs.
	void SetPeripheralDisconnectPending(EPeripheralType Type);
	bool IsPeripheralDisconnectPending() const { return bPeripheralDisconnectPending; }
	EPeripheralType GetPendingPeripheralType() const { return PendingPeripheralType; }
	virtual void TickSecondary(float DeltaSeconds) override;
	// The camera moves only while a pawn is possessed or a benchmark runs.
	virtual void UpdateCameraManager(float DeltaSeconds) override;
	// Look input, slowed by the aim assist's friction.
	virtual void AddPitchInput(float Val) override;
	virtual void AddYawInput(float Val) override;
	virtual void AddRollInput(float Val) override;
	virtual void UpdateRotation(float DeltaTime) override;
	virtual void PostProcessInput(const float DeltaTime, const bool bGamePaused) override;
	// The look input (pitch, yaw, roll) the last rotation update applied.
	const FRotator& GetLookInputThisFrame() const { return LookInputThisFrame; }

	// Draws the player's seed from the C runtime generator: 0 to 1073741823.
	void SetRandomSeed();
	// The seed of a draw of the C runtime generator (0 to 32767), scaled in single precision.
	static int32 RandomSeedFromRand(int32 RandValue);
	void SetRandomSeed(int32 NewSeed);

	void InitTethering(ACorvainPlayerController* Other);
	void ShutdownTethering();
	ACorvainPlayerController* GetTetherPartner() const { return TetherPartner.Get(); }

	// Getters.
	UFUNCTION(BlueprintPure, Category = "Player")
	UAimAssistComponent* GetAimAssistComponent() const { return AimAssistComponent; }
	// Null on a remote controller.
	UPlayerHUDInfo* GetHUDInfo() const { return HUDInfo; }
	UFUNCTION(BlueprintPure, Category = "Player")
	UPlayerTetheringComponent* GetPlayerTetheringComponent() const { return TetheringComponent; }
	UFUNCTION(BlueprintPure, Category = "Player")
	int32 GetRandomSeed() { return RandomSeed; }
	UFUNCTION(BlueprintPure, Category = "Player")
	AServerRelay* GetServerRelay() const { return ServerRelay; }
	UFUNCTION(BlueprintPure, Category = "Player")
	AFirstPersonPlayerCharacter* GetFirstPersonPawn() const { return FirstPersonPawn; }
	// The stored third-person character, else the possessed pawn when it is a player character
	// (neither pending destruction).
	UFUNCTION(BlueprintPure, Category = "Player")
	APlayerCharacter* GetThirdPersonPawn() const;
	// The discoverables changed: the interaction manager of the controller's pawn gathers them
	// again (CorvainPlayerControllerPawns.cpp).
	void InvalidateDiscoverableCache(APawn* Pawn);

	// ---- The player's pawns (CorvainPlayerControllerFirstPerson.cpp)

	// The third-person pawn, the first-person pawn or the possessed pawn, by pointer: none is
	// owned while one of the three is none (the server's possession refuses none by itself).
	UFUNCTION(BlueprintPure, Category = "Player")
	bool OwnsPawn(const APawn* InPawn) const;

	// The player character tells its controller that it took or left it: the possession events.
	void NotifyPossession(APawn* InPawn);
	void NotifyUnpossession(APawn* InPawn);

	// The player character's end: a death counts only with damage, since a level hand-over
	// destroys the characters with an empty event.
	virtual void OnCharacterDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	// Whether every player announced the room ready for play (false without players).
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsRoomMPGameReadyByRoomIndex(int32 RoomIndex) const;

	// Start-up shared with BeginPlay: the relay on the server, the HUD hub only where local.
	void Initialize();

	// Input mode: true = game only, cursor hidden; false = game and UI, mouse locked on capture.
	UFUNCTION(BlueprintCallable, Category = "Input")
	void SetupInputMode(bool bGameOnly);

	// Settings of the save game copied into the controller (the rest of this body comes with the
	// controller's audio and sensitivity services).
	UFUNCTION()
	void SaveGameLoaded(UCorvainSaveGame* SaveGame);
	UFUNCTION()
	void SaveGameReset(UCorvainSaveGame* SaveGame);

	// Room readiness announced to the server.
	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 RoomIndex);
	UFUNCTION()
	void OnRoomGameUnready(int32 RoomIndex);
	UFUNCTION(Server, Reliable)
	void Server_AnnounceRoomGameplayReady(int32 RoomIndex, bool bGameReady, ACorvainPlayerController* Announcer);
	void Server_AnnounceRoomGameplayReady_Implementation(int32 RoomIndex, bool bGameReady, ACorvainPlayerController* Announcer);

	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewState);
	UFUNCTION()
	void OnExternalUIOverlayOpened(bool bIsOpen);
	UFUNCTION()
	void OnInputBindingsUpdated();
	UFUNCTION()
	void OnAudioOutputChanged(int32 index);
	UFUNCTION()
	void OnTreegenFinished();

	// Device and application notifications of the platform.
	void OnControllerConnectionChanged(bool bIsConnection, int32 UserId, int32 ControllerId);
	void OnControllerConnectionChangedWithInterfaceName(bool bIsConnection, int32 UserId, int32 ControllerId, const FString& InterfaceName);
	void OnControllerUsageChanged(int32 ControllerId, const FString& InterfaceName);
	void OnKeyboardConnectionChanged(bool bIsConnection);
	void OnMouseConnectionChanged(bool bIsConnection);
	void HandleApplicationWillDeactivate();
	void HandleApplicationHasReactivated();
	void HandleApplicationWillEnterBackground();
	void HandleApplicationHasEnteredForeground();

	// Cached game controllers.
	void CacheController(FCachedControllerData& Controller);
	FCachedControllerData GetCachedController(int32 ControllerId, const FString& InterfaceName);
	TArray<FCachedControllerData>& GetCachedControllers() { return CachedControllers; }
	void RemoveControllerFromCache(int32 ControllerId, const FString& InterfaceName);
	void SetLastUsedController(int32 ControllerId, const FString& ControllerInterfaceName);

	// Possession and pawn switching: the server spawns, possesses and destroys; the pawn pointers
	// replicate to the owning client. A client's requests name only its own pawns, a class the
	// game could give it and a place that is a number.
	bool HasPossessedPawn() const;
	UFUNCTION(BlueprintCallable, Category = "Player")
	void RequestPossession(APawn* InPawn);
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerRequestPossession(APawn* NewPawn);
	void ServerRequestPossession_Implementation(APawn* NewPawn);
	bool ServerRequestPossession_Validate(APawn* NewPawn) { return true; }
	UFUNCTION(BlueprintCallable, Category = "Player")
	void PossessFirstPersonPawn();
	UFUNCTION(BlueprintCallable, Category = "Player")
	void PossessThirdPersonPawn();
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerPossessFirstPersonPawn();
	void ServerPossessFirstPersonPawn_Implementation();
	bool ServerPossessFirstPersonPawn_Validate() { return true; }
	UFUNCTION(BlueprintCallable, Category = "Player")
	void DestroyFirstPersonPawn();
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerDestroyFirstPersonPawn();
	void ServerDestroyFirstPersonPawn_Implementation();
	bool ServerDestroyFirstPersonPawn_Validate() { return true; }
	UFUNCTION(BlueprintCallable, Category = "Player")
	AFirstPersonPlayerCharacter* SpawnAndPossessFirstPersonPawn();
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SpawnFirstPersonPawn(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible);
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SpawnFirstPersonPawnByTag(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FName SpawnLocationTag);
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSpawnFirstPersonPawn(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible);
	void ServerSpawnFirstPersonPawn_Implementation(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible);
	bool ServerSpawnFirstPersonPawn_Validate(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible) { return true; }
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsInFirstPerson() const;

	// Latent: go on once the switch is done or the condition holds (one action per node).
	UFUNCTION(BlueprintCallable, Category = "Player", meta = (Latent, LatentInfo = "LatentInfo"))
	static void SwitchToFirstPerson(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo);
	UFUNCTION(BlueprintCallable, Category = "Player", meta = (Latent, LatentInfo = "LatentInfo"))
	static void SwitchToThirdPerson(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo);
	UFUNCTION(BlueprintCallable, Category = "Player", meta = (Latent, LatentInfo = "LatentInfo"))
	static void WaitUntilFirstPersonPawnDestroyed(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo);
	UFUNCTION(BlueprintCallable, Category = "Player", meta = (Latent, LatentInfo = "LatentInfo"))
	static void WaitUntilHasFirstPersonPawn(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo);
	UFUNCTION(BlueprintCallable, Category = "Player", meta = (Latent, LatentInfo = "LatentInfo"))
	static void WaitUntilPossessedPawnOfClass(ACorvainPlayerController* PlayerController, TSubclassOf<APawn> PawnClass, FLatentActionInfo LatentInfo);

	// Menus, cursor, cinematics and run flow.
	// A tutorial may show: the HUD's menu gate, a living player (alone), no context forbidding
	// menus, no cinematic and no benchmark.
	UFUNCTION(BlueprintCallable, Category = "Player")
	bool CanShowTutorial();
	// Opens the menu through the HUD when it may open now; the peripheral screen skips the gate.
	void OpenMenuOfType(EHUDMenuType Type);
	void InputAction_PauseGame();
	void InputAction_SystemMenu();
	void InputAction_PhotoModeMenu();
	void InputAction_PushToTalkPressed() {}
	void InputAction_PushToTalkReleased() {}
	// The space bar's developer key: "stat fps" and "stat unit", only while the first player's
	// cheat manager has its debug keys on.
	void ToggleDevStats();
	// The dynamic-range setting (0 to 4) for the save game's playback and environment volumes.
	UFUNCTION(BlueprintCallable, Category = "Audio")
	int32 CalculateAudioDynamicRange(UCorvainSaveGame* SaveGame);
	// Places the audio listener each frame between the camera and the possessed pawn (at the
	// camera with bForceListenerToCamera), facing as the camera does; a local controller also
	// gives the sound engine's device the attenuation position, its cached listener position.
	void SetAudioListenerTransform();
	// A list-driven audio setting: a changed (or forced) value is stored and the event of that
	// index posted; an index past the list or an empty name posts nothing.
	void PostAudioSettingEvent(uint8 NewValue, uint8& StoredValue, const TArray<FString>& EventNames, bool bForce);
	// The save game's audio settings handed to the sound side: on the first call for a save game
	// all of them, afterwards those that changed.
	void UpdateAudioSaveGame(UCorvainSaveGame* SaveGame);
	// Asks the audio manager's content for the saved voice language when the sound engine speaks
	// another; keeps the code it answers when that is a voice language's.
	void RequestSavedAudioLanguage(UCorvainSaveGame* SaveGame);
	UFUNCTION(BlueprintCallable, Category = "Player")
	void ClearAutoManageViewTargetOnThirdPerson();
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetAutoManageViewTargetEnabled(bool bNewEnabled);
	UFUNCTION(BlueprintCallable, Category = "Input")
	static void ClearNavigationConfig();
	UFUNCTION(BlueprintCallable, Category = "Input")
	static void RecreateNavigationConfig();
	UFUNCTION(BlueprintCallable, Category = "Player")
	uint8 GetCurrentAspectRatioConstrainy();
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetCurrentAspectRatioConstrainy(uint8 aspectRatioConstraint);
	UFUNCTION(BlueprintPure, Category = "Player")
	ESuitType GetCurrentSuitType() const;
	UFUNCTION(BlueprintCallable, Category = "Player")
	void StartSwitchSuit(ESuitType NewSuitType);
	UFUNCTION(BlueprintCallable, Category = "Player")
	void HandlePlayerDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION(BlueprintPure, Category = "Player")
	bool IsInCinematicMode(bool bIncludeClient) const;
	virtual void SetCinematicMode(bool bInCinematicMode, bool bHidePlayer, bool bAffectsHUD, bool bAffectsMovement, bool bAffectsTurning) override;
	// The client-authoritative movement a cinematic asks for from its setup to its end, on the
	// third-person pawn and the possessed player character.
	void SetMovementClientAuthorative(bool bClientAuthorative);
	UFUNCTION(Server, Reliable)
	void Server_ClientInCinematicMode(bool bNewCinematicMode);
	void Server_ClientInCinematicMode_Implementation(bool bNewCinematicMode);
	UFUNCTION(Client, Reliable)
	void Client_CinematicShowHUD(bool bNewShowHUD);
	virtual void Client_CinematicShowHUD_Implementation(bool bNewShowHUD);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastUpdateInteractionProgress(float prog);
	void MulticastUpdateInteractionProgress_Implementation(float prog);
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetIsSystemMenuEnabled(bool bSystemMenuEnabled);
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetPadSpeakerState(bool bActive);
	// The pause menu is allowed only while no context forbids it.
	UFUNCTION(BlueprintCallable, Category = "Player")
	void SetPauseMenuEnabled(FName Context, bool bEnabled);

	UFUNCTION(BlueprintImplementableEvent, BlueprintPure, Category = "Input")
	void GetCursor(UObject*& Default, UObject*& Hand, UObject*& Slider);
	UFUNCTION(BlueprintImplementableEvent, Category = "Input")
	void HideCursor();
	UFUNCTION(BlueprintImplementableEvent, Category = "Input")
	void ShowCursor();
	UFUNCTION(BlueprintImplementableEvent, Category = "Input")
	void SetCursor(UObject* ParentWidget, EMouseCursorStyle MouseCursorStyle);

	UFUNCTION()
	void OnRep_FirstPersonPawn();
	UFUNCTION()
	void OnRep_GameReadyRooms();

	// Gives a joining client the host's persistent state for the co-op game.
	UFUNCTION(Client, Reliable)
	void ClientReceiveSaveState(const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities);
	virtual void ClientReceiveSaveState_Implementation(const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities);

	// The player leaves the game-over or level-complete screen; true goes on with the run.
	UFUNCTION(BlueprintCallable, Category = "Player")
	void OnDismissGameOver(bool RestartGame);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerOnDismissGameOver();
	void ServerOnDismissGameOver_Implementation();
	bool ServerOnDismissGameOver_Validate() { return true; }

	// The host restarted the run: the client forgets its own run state as the host did.
	UFUNCTION(Client, Reliable)
	void ClientHandleRestartGame();
	virtual void ClientHandleRestartGame_Implementation();

	// The mouse cursor's look; the save game's input-device update calls it every frame.
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "Input")
	void SelectMouseCursorStyle(EMouseCursorStyle MouseCursorStyle);

	// Tells the player a new controller was found; content shows the warning.
	UFUNCTION(BlueprintImplementableEvent, Category = "Input")
	void WarningNewController(UCorvainSaveGame* SaveGame);

	// Reflected properties, in the controller's declaration order.
	UPROPERTY(Config, EditAnywhere, Category = "Focus")
	TSubclassOf<UFocusLostWidget> FocusLost;

	UPROPERTY(EditAnywhere, Category = "Focus")
	UAkAudioEvent* FocusLostEvent = nullptr;

	UPROPERTY(EditAnywhere, Category = "Focus")
	UAkAudioEvent* FocusGainEvent = nullptr;

	// The first-person pawn changed: the new one, or none.
	UPROPERTY(BlueprintAssignable)
	FCorvainFirstPersonCharacterChangedSignature OnFirstPersonCharacterChanged;

	UPROPERTY(BlueprintReadOnly, Category = "Focus")
	bool bUserIsFocused = true;

	UPROPERTY(EditAnywhere, Category = "Audio")
	bool bIsDebugDrawAudioListener = false;

	UPROPERTY(EditAnywhere, Category = "Audio")
	bool bForceListenerToCamera = false;

	UPROPERTY(EditAnywhere, Category = "Player")
	TSoftClassPtr<AFirstPersonPlayerCharacter> FirstPersonCharacterClass;

	UPROPERTY(EditAnywhere, Category = "Player")
	TSubclassOf<UPlayerTetheringComponent> PlayerTetheringComponentClass;

	UPROPERTY(EditAnywhere, Category = "Input")
	UMouseSensitivityDataAsset* MouseSensitivityDA = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Input")
	bool bIsControllerUsed = true;

	// Hands the pad of the local player the adaptive-trigger effect for Button; true when sent (a
	// local player with haptics on and the application's input interface are needed).
	bool ApplyTriggerEffect(ETriggerButton Button, const FInputTriggerEffect& Effect);
	// The engine's switch, then, when effects come back on, the character's current ones again.
	virtual void SetDisableTriggerEffects(bool bDisable, bool bResetEffects) override;

	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float MouseSensitivity = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float ADSMouseSensitivity = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float MouseInputXDir = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float MouseInputYDir = -1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float AimInputXDir = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float AimInputYDir = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float AimInputXSensitivity = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float AimInputYSensitivity = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float LookInputXSensitivity = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float LookInputYSensitivity = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float LeftDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float LeftOuterDeadzoneLimit = 0.96f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float RightDeadzoneLimit = 0.15f;
	UPROPERTY(BlueprintReadOnly, Category = "Input")
	float RightOuterDeadzoneLimit = 0.96f;

	UPROPERTY(BlueprintReadOnly, Category = "Map")
	EMinimapViewType MinimapViewType = EMinimapViewType::MVT_IsometricRotating;

	// The last frame's look input turned the view (by more than a ten-thousandth of a degree on
	// some axis, whole turns left out).
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Camera")
	bool bIsMovingCamera = false;
	// The frame's look input as its handlers left it, each axis within (-180, 180].
	FRotator LastRotationInput = FRotator::ZeroRotator;

private:
	FRotator LookInputThisFrame = FRotator::ZeroRotator;

public:

	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player")
	int32 RandomSeed = 0;

	// The save game whose settings were applied last.
	UPROPERTY(BlueprintReadOnly, Category = "Player")
	UCorvainSaveGame* CorvainSaveInstance = nullptr;

	FCorvainControllerPossessSignature OnPossessDelegate;
	FCorvainControllerUnpossessSignature OnUnpossessDelegate;
	FCorvainControllerNativeSignature OnPlayerStateReplicatedDelegate;

	UPROPERTY(BlueprintAssignable)
	FCorvainConsumableNominationSignature OnNominationInRangeOfConsumable;

	// Broadcast by the save game once the input device switched.
	UPROPERTY(BlueprintAssignable)
	FCorvainInputTypeChangedSignature OnInputTypeChanged;

	UPROPERTY(BlueprintAssignable)
	FCorvainControllerEventSignature OnMenuOpened;

	UPROPERTY()
	TArray<FCachedControllerData> CachedControllers;
	// A controller known from before was seen again, so the cache's placeholders were resolved.
	bool bCachedControllersResolved = false;

	UPROPERTY()
	bool bFirstCachedControllerIdSet = false;
	// An entry left the cache (or a removal was asked for): the next usage report is handled
	// even when it names the pad last used.
	bool bControllerRemoved = false;

	UPROPERTY()
	bool bWasVideoPlaying = false;
	UPROPERTY()
	bool bIsInScreenspace = false;
	UPROPERTY()
	bool bIsLevelLoaded = false;

	// The player character while a first-person pawn is possessed.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player")
	APlayerCharacter* ThirdPersonPawn = nullptr;

	UPROPERTY(ReplicatedUsing = OnRep_FirstPersonPawn, BlueprintReadOnly, Category = "Player")
	AFirstPersonPlayerCharacter* FirstPersonPawn = nullptr;

	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UAimAssistComponent* AimAssistComponent = nullptr;

	// The HUD event hub; only local controllers keep it.
	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UPlayerHUDInfo* HUDInfo = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Cinematic")
	UCinematicManagerComponent* CinematicManagerComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Cinematic")
	UCinematicSkipControllerComponent* CinematicSkipComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "PhotoMode")
	UPhotoModeManagerComponent* PhotoModeManagerComponent = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UTimeDilationComponent* TimeDilationComponent = nullptr;

	// Carries the game's remote calls for this player; the server spawns it.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player")
	AServerRelay* ServerRelay = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Audio")
	UAkComponent* pAkComponent = nullptr;

	// Brings this player to the tether partner; made by InitTethering, in co-op only.
	UPROPERTY(Replicated, VisibleAnywhere, BlueprintReadOnly, Category = "Player")
	UPlayerTetheringComponent* TetheringComponent = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Player")
	TArray<ALevelGenRoomStreamingActor*> PresentableBiomeRooms;

	UPROPERTY(Transient)
	TSet<FName> PauseMenuDisabled;

	UPROPERTY(Transient)
	bool bClientInCinematicMode = false;

	UPROPERTY(ReplicatedUsing = OnRep_GameReadyRooms, BlueprintReadOnly, Category = "Player")
	TArray<int32> GameReadyRooms;

	// Names of the subobjects content refers to; the two cinematic ones end with a tab.
	static const FName AimAssistComponentName;
	static const FName HUDInfoName;
	static const FName TimeDilationComponentName;
	static const FName CinematicManagerComponentName;
	static const FName CinematicSkipComponentName;
	static const FName PhotoModeManagerComponentName;
	static const FName AkComponentName;

protected:
	// The menu actions, run while paused and passed on to the rest of the input.
	virtual void SetupInputComponent() override;

private:
	void ConstructController();
	// The frame's check of the presentable rooms while the biome runs.
	void UpdateRoomsPresentable();
	// The player state keeps where and how the character died; bTellHost also tells the host.
	void RecordCharacterDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent, bool bTellHost);
	// Server: possesses the character again when the first-person pawn is possessed, destroys
	// the pawn and tells of the change (also when there was none).
	void DestroyFirstPersonPawnOnServer();
	// The configured first-person class, else the first-person character itself.
	UClass* GetFirstPersonBaseClass() const;
	// Adds this frame's aim-assist turn to the rotation input.
	void ApplyAimAssist(float DeltaSeconds);
	float GetAimSpeedMultiplier() const;
	void BindLocalNotifications();
	void BindCoreDelegates();
	void UnbindProcessWideDelegates();
	void PostLocalSoundStates(const UCorvainSaveGame* SaveGame);
	void ApplyAudioVolumes(const UCorvainSaveGame& SaveGame, FAppliedAudioSettings& Applied, bool bFirst);
	void ApplyAudioSettingEvents(const UCorvainSaveGame& SaveGame, FAppliedAudioSettings& Applied, bool bFirst);
	// Posts the event at Index of the list on the controller's sound component: nothing for an
	// index outside the list or an empty name.
	void PostSettingEventAt(int32 Index, const TArray<FString>& EventNames);
	void DisableNetworkClientDebugKeys();

	TWeakObjectPtr<ACorvainPlayerController> TetherPartner;

	bool bAutoManageOnThirdPersonPending = false;
	FRotator LastInputRotation = FRotator::ZeroRotator;
	// The application's activity: deactivated or in the background counts as inactive, and the
	// game is paused for it (only this controller's own logic lifts that pause).
	bool bDeactivated = false;
	bool bInBackground = false;
	bool bApplicationPaused = false;
	bool bUnpausingForApplication = false;
	// The level is presentable once the biome runs, its presentable rooms were seen shown (or at
	// a level of detail) and its trees stand.
	bool bBiomeRunning = false;
	bool bRoomsPresentable = false;
	bool bTreegenFinished = false;
	bool bDeviceDisconnectedNotice = false;
	// The focus-lost screen could not show yet; the frame update retries.
	bool bFocusLostPending = false;
	// A lost device's screen could not show yet (a cinematic runs); the frame update retries.
	bool bPeripheralDisconnectPending = false;
	EPeripheralType PendingPeripheralType{};
	void OpenPendingPeripheralDisconnectScreen();
	// A device of the kind came or went: a loss opens its screen now or after the cinematic, a
	// return cancels a screen still waiting.
	void OnPeripheralConnectionChanged(bool bIsConnection, EPeripheralType Type);
	// The sound engine's controller output goes to the cached pad, when it is cached.
	void MoveControllerOutputTo(int32 ControllerId, const FString& InterfaceName);
	const FCachedControllerData* FindCachedController(int32 ControllerId, const FString& InterfaceName) const;
	int32 LastUsedControllerId = -20;
	FString LastUsedControllerInterfaceName = TEXT("Placeholder");
	uint8 AspectRatioConstraint = 0;


	// The kinds of server calls the host refuses from a client, each logged at most once a second.
	enum class ERefusedCall : uint8
	{
		Possession,
		FirstPersonPawn,
		RoomAnnouncement,
		DismissGameOver,
		CinematicMode,
		Count,
	};
	// Whether the host runs what puts this controller's player in cinematic mode: a cinematic
	// for every player, or the player's teleport.
	bool IsInHostRunCinematic() const;
	void LogRefusedCall(ERefusedCall Kind, const TCHAR* Call, const FString& Why);
	FLogRateLimiter RefusedCallWarnings[static_cast<int32>(ERefusedCall::Count)];
};
