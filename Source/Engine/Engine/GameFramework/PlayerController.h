#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "GenericPlatform/ICursor.h"
#include "GameFramework/Controller.h"
#include "Templates/SubclassOf.h"
#include "InputCoreTypes.h"
#include "Components/InputComponent.h"
#include "Logging/LogRateLimiter.h"
#include "PlayerController.generated.h"

class AHUD;
class ULevelStreaming;
class APlayerCameraManager;
class UCheatManager;
class UNetConnection;
class ULocalPlayer;
class UPlayer;
class SWidget;
class UPlayerInput;
class USceneComponent;

DECLARE_DELEGATE_RetVal(bool, FCanUnpause);

// Where the mouse is held while the game has captured it.
enum class EMouseLockMode : uint8
{
	DoNotLock,
	LockOnCapture,
	LockAlways,
	LockInFullscreen,
};

// Which of the game and the user interface get input.
enum class EInputModeKind : uint8
{
	GameOnly,
	GameAndUI,
	UIOnly,
};

// The input mode a controller was last set to; headless, the controller keeps it (no viewport).
struct ENGINE_API FInputModeState
{
	EInputModeKind Kind = EInputModeKind::GameOnly;
	EMouseLockMode MouseLockMode = EMouseLockMode::LockOnCapture;
	bool bHideCursorDuringCapture = true;
};

// An input mode handed to APlayerController::SetInputMode.
struct ENGINE_API FInputModeDataBase
{
	virtual ~FInputModeDataBase() = default;
	virtual void ApplyInputMode(FInputModeState& State) const = 0;
	// The widget that takes the player's focus with the mode (none: focus stays, or leaves the
	// widgets for the game only).
	const TSharedPtr<SWidget>& GetWidgetToFocus() const { return WidgetToFocus; }

protected:
	TSharedPtr<SWidget> WidgetToFocus;
};

struct ENGINE_API FInputModeGameOnly : public FInputModeDataBase
{
	virtual void ApplyInputMode(FInputModeState& State) const override;
};

struct ENGINE_API FInputModeGameAndUI : public FInputModeDataBase
{
	FInputModeGameAndUI& SetWidgetToFocus(TSharedPtr<SWidget> InWidgetToFocus)
	{
		WidgetToFocus = MoveTemp(InWidgetToFocus);
		return *this;
	}
	FInputModeGameAndUI& SetLockMouseToViewportBehavior(EMouseLockMode InMouseLockMode)
	{
		MouseLockMode = InMouseLockMode;
		return *this;
	}
	FInputModeGameAndUI& SetHideCursorDuringCapture(bool bInHideCursorDuringCapture)
	{
		bHideCursorDuringCapture = bInHideCursorDuringCapture;
		return *this;
	}
	virtual void ApplyInputMode(FInputModeState& State) const override;

private:
	EMouseLockMode MouseLockMode = EMouseLockMode::DoNotLock;
	bool bHideCursorDuringCapture = true;
};

struct ENGINE_API FInputModeUIOnly : public FInputModeDataBase
{
	FInputModeUIOnly& SetWidgetToFocus(TSharedPtr<SWidget> InWidgetToFocus)
	{
		WidgetToFocus = MoveTemp(InWidgetToFocus);
		return *this;
	}
	virtual void ApplyInputMode(FInputModeState& State) const override;
};

/**
 * The controller of a human player. A local one runs PlayerTick from its actor tick: it
 * acknowledges a newly possessed pawn (to the server from a client: until then the server
 * performs none of the pawn's moves), processes the input stack once (see UPlayerInput), then
 * turns the control rotation by the frame's look input (UpdateRotation) and the pawn with it.
 * Input stack, lowest first: the possessed pawn's input component (while the pawn's input is
 * enabled), the controller's own, then components pushed with PushInputComponent.
 */
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController();
	explicit APlayerController(const FObjectInitializer& ObjectInitializer);

	// The local player or (later) the connection this controller belongs to.
	UPROPERTY(Transient)
	UPlayer* Player = nullptr;

	// The client connection on a server; set by the net driver.
	UNetConnection* NetConnection = nullptr;

	uint8 NetPlayerIndex = 0;

	UPROPERTY(BlueprintReadOnly, Category = "PlayerController")
	APlayerCameraManager* PlayerCameraManager = nullptr;

	UPROPERTY(EditAnywhere, Category = "PlayerController")
	TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

	virtual void PostInitializeComponents() override;
	virtual void Destroyed() override;

	virtual void SetPlayer(UPlayer* InPlayer);
	UPlayer* GetNetOwningPlayer() override { return Player; }
	virtual UNetConnection* GetNetConnection() const override { return Player != nullptr ? NetConnection : nullptr; }
	ULocalPlayer* GetLocalPlayer() const;

	// Pause through the game mode; returns whether the pause state changed.
	virtual bool SetPause(bool bPause, FCanUnpause CanUnpauseDelegate = FCanUnpause());
	UFUNCTION(BlueprintCallable, Category = "Game")
	virtual bool IsPaused() const;

	AHUD* GetHUD() const { return MyHUD; }
	template <class T>
	T* GetHUD() const { return Cast<T>(MyHUD); }
	virtual void ClientSetHUD(TSubclassOf<AHUD> NewHUDClass);

	// Travel to another server or map; networking comes later, so only local maps open.
	virtual void ClientTravel(const FString& URL, ETravelType TravelType, bool bSeamless = false);
	// A streaming level's requests changed (code that streams levels tells every controller);
	// the engine would tell the remote player, whose world here streams its own levels.
	virtual void LevelStreamingStatusChanged(ULevelStreaming* LevelObject, bool bNewShouldBeLoaded, bool bNewShouldBeVisible, bool bNewShouldBlockOnLoad, int32 LODIndex) {}
	// Runs a console command as if typed by this player.
	UFUNCTION(BlueprintCallable, Category = "Game")
	virtual FString ConsoleCommand(const FString& Command, bool bWriteToLog = true);

	virtual void SpawnPlayerCameraManager();
	// The camera manager's frame: its view updated for this controller. A controller may hold
	// its camera still by not calling the base.
	virtual void UpdateCameraManager(float DeltaSeconds);
	// What the camera manager looks through; the controller itself without a manager or target.
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	AActor* GetViewTarget() const;
	// Hands the camera manager its new view target with the blend; nothing without a manager.
	virtual void SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.f, EViewTargetBlendFunction BlendFunc = EViewTargetBlendFunction::VTBlend_Linear,
		float BlendExp = 0.f, bool bLockOutgoing = false);
	// Whether the key is held; "AnyKey" is held while any button or key is.
	bool IsInputKeyDown(FKey Key) const;

	// Cinematic mode: while on, the HUD is hidden when bAffectsHUD, movement and turning input are
	// ignored when their flags are set (each released again when the mode ends), and the pawn is
	// hidden when bHidePlayer.
	UFUNCTION(BlueprintCallable, Category = "Game|Cinematic")
	virtual void SetCinematicMode(bool bInCinematicMode, bool bHidePlayer, bool bAffectsHUD, bool bAffectsMovement, bool bAffectsTurning);
	bool IsInEngineCinematicMode() const { return bCinematicMode; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Game|Cinematic")
	bool bCinematicMode = false;
	bool bHidePawnInCinematicMode = false;

	// The view's size in pixels: the local player's headless viewport, 0 x 0 without one.
	void GetViewportSize(int32& SizeX, int32& SizeY) const;
	// The world point and unit direction under a pixel of the view, from the camera manager's
	// location, rotation and horizontal field of view; false without a camera or a viewport.
	bool DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation, FVector& WorldDirection) const;

	// The audio listener: where this player hears from. An override (location and rotation, with
	// an optional component it follows, which is then the frame they are relative to) takes the
	// place of the camera until it is cleared.
	UFUNCTION(BlueprintCallable, Category = "Game|Audio")
	void SetAudioListenerOverride(USceneComponent* AttachToComponent, FVector Location, FRotator Rotation);
	UFUNCTION(BlueprintCallable, Category = "Game|Audio")
	void ClearAudioListenerOverride();
	bool HasAudioListenerOverride() const { return bOverrideAudioListener; }
	// The listener's location and its forward and right directions: the override when there is
	// one, else the camera manager's view (else the controller's own place).
	void GetAudioListenerPosition(FVector& OutLocation, FVector& OutFrontDir, FVector& OutRightDir) const;

	// Cheats: the class made by AddCheats, and the instance (null where cheats are not allowed).
	UPROPERTY()
	TSubclassOf<UCheatManager> CheatClass;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Cheat Manager")
	UCheatManager* CheatManager = nullptr;

	// Makes the cheat manager when the game mode allows cheats for this controller, or when forced;
	// PostInitializeComponents asks once. Nothing when one exists.
	virtual void AddCheats(bool bForce = false);
	// The console's way to cheat where the game mode allows no cheats: makes the cheat manager
	// anyway on a local controller of a standalone game or of the host. A network client asks the
	// host, which makes one for the client's controller on both machines only while it allows
	// clients' cheats ("Net.AllowClientCheats 1" on the host); otherwise it refuses.
	UFUNCTION(Exec)
	virtual void EnableCheats();
	UFUNCTION(Server, Reliable)
	void ServerEnableCheats();
	void ServerEnableCheats_Implementation();
	UFUNCTION(Client, Reliable)
	void ClientEnableCheats();
	void ClientEnableCheats_Implementation();

	// The mouse cursor is shown over the game.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Mouse Interface")
	uint32 bShowMouseCursor : 1;

	// The cursor's shape while it is shown (there is no cursor to draw headless).
	TEnumAsByte<EMouseCursor::Type> CurrentMouseCursor = EMouseCursor::Default;

	// Rumble of this player's pads is allowed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Game|Feedback")
	uint32 bForceFeedbackEnabled : 1;

	// Haptics (rumble and the triggers' effects) of this player's pad switched off or on.
	UFUNCTION(BlueprintCallable, Category = "Game|Feedback")
	void SetDisableHaptics(bool bNewDisabled) { bDisableHaptics = bNewDisabled; }
	bool IsHapticsDisabled() const { return bDisableHaptics; }
	// The pad's trigger effects switched off or on; bResetEffects also clears the pad's current
	// ones (kept here, as the pad is outside this engine).
	virtual void SetDisableTriggerEffects(bool bDisable, bool bResetEffects);
	bool AreTriggerEffectsDisabled() const { return bTriggerEffectsDisabled; }

	virtual void SetInputMode(const FInputModeDataBase& InData);
	const FInputModeState& GetInputModeState() const { return InputModeState; }

	// Input.
	UPROPERTY(Transient)
	UPlayerInput* PlayerInput = nullptr;

	// Look input of this frame, consumed by UpdateRotation.
	FRotator RotationInput = FRotator::ZeroRotator;

	UPROPERTY(Config, EditAnywhere, Category = "Input")
	float InputYawScale = 2.5f;

	UPROPERTY(Config, EditAnywhere, Category = "Input")
	float InputPitchScale = -2.5f;

	UPROPERTY(Config, EditAnywhere, Category = "Input")
	float InputRollScale = 1.f;

	virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction) override;
	virtual void PlayerTick(float DeltaTime);
	virtual void InitInputSystem();
	virtual void TickPlayerInput(float DeltaSeconds, bool bGamePaused);
	virtual void ProcessPlayerInput(float DeltaTime, bool bGamePaused);
	// After the frame's input ran its handlers, before the view turns by it.
	virtual void PostProcessInput(const float DeltaTime, const bool bGamePaused) {}
	virtual void BuildInputStack(TArray<UInputComponent*>& InputStack);
	virtual void UpdateRotation(float DeltaTime);
	void PushInputComponent(UInputComponent* Input);
	bool PopInputComponent(UInputComponent* Input);
	virtual bool InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad);
	virtual bool InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad);
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	virtual void AddYawInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	virtual void AddPitchInput(float Val);
	UFUNCTION(BlueprintCallable, Category = "Game|Player")
	virtual void AddRollInput(float Val);

	// Possession handshake and movement networking.
	UPROPERTY(Transient)
	APawn* AcknowledgedPawn = nullptr;

	// Whether the server may take client data (moves) for InPawn: only once the client
	// acknowledged that it possesses it.
	virtual bool NotifyServerReceivedClientData(APawn* InPawn, float TimeStamp);
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerAcknowledgePossession(APawn* P);
	void ServerAcknowledgePossession_Implementation(APawn* P);
	bool ServerAcknowledgePossession_Validate(APawn* P);
	// An acknowledgement of a pawn this controller does not possess, logged once a second.
	FLogRateLimiter RefusedAcknowledgeWarning;
	FLogRateLimiter RefusedCheatsWarning;
	// Client to server: the client's world shows (or no longer shows) the streamed level whose
	// package is PackageName, so the server sends (or stops sending) that level's actors. Sent by
	// the client's world as a level joins or leaves it; a package the host does not stream is
	// ignored, with a warning at most once a second per connection.
	UFUNCTION(Server, Reliable)
	void ServerUpdateLevelVisibility(FName PackageName, bool bIsVisible);
	void ServerUpdateLevelVisibility_Implementation(FName PackageName, bool bIsVisible);
	// Sends the pending movement correction or acknowledgement of the pawn (server).
	virtual void SendClientAdjustment();

protected:
	virtual void OnPossess(APawn* InPawn) override;
	virtual void SetupInputComponent();

	UPROPERTY(Transient)
	AHUD* MyHUD = nullptr;

	// The movement and turning blocks this controller's cinematic mode holds.
	bool bCinemaDisableInputMove = false;
	bool bCinemaDisableInputLook = false;

	TArray<TWeakObjectPtr<UInputComponent>> CurrentInputStack;

private:
	FInputModeState InputModeState;

	TWeakObjectPtr<USceneComponent> AudioListenerComponent;
	FVector AudioListenerLocationOverride = FVector::ZeroVector;
	FRotator AudioListenerRotationOverride = FRotator::ZeroRotator;
	bool bOverrideAudioListener = false;
	bool bDisableHaptics = false;
	bool bTriggerEffectsDisabled = false;

	void InitPlayerControllerDefaults();
};
