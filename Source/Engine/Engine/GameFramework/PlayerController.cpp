/*
 * Connects a player, local or remote, to the world: it sets up the camera manager, HUD and cheat
 * manager, and routes pause, travel, console commands, input mode and view target to the objects
 * that carry them out. PostInitializeComponents creates the player state first, except on a
 * client, then the camera manager, then cheats if the game mode allows them. SetPlayer later
 * attaches the local player or net connection, which methods such as GetViewportSize depend on.
 * Several methods must cope with a missing player, camera manager or game mode, and then do
 * nothing or return a neutral value.
 */
#include "GameFramework/PlayerController.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/SWidget.h"
#include "GameFramework/PlayerInput.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Math/RotationMatrix.h"
#include "Engine/Engine.h"
#include "GameFramework/CheatManager.h"
#include "Engine/LevelStreaming.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "HAL/IConsoleManager.h"
#include "Net/NetLog.h"

namespace
{
	// The host's leave for clients to cheat; a client's own switch cannot give it.
	TAutoConsoleVariable<int32> CVarAllowClientCheats(TEXT("Net.AllowClientCheats"), 0,
		TEXT("1: the host makes a cheat manager for a client's controller that asks with EnableCheats"));

	// Collects what a console command prints, for ConsoleCommand's result.
	class FCommandOutput : public FOutputDevice
	{
	public:
		explicit FCommandOutput(bool bInWriteToLog) : bWriteToLog(bInWriteToLog) {}

		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// The separator goes before each piece except the first, so "a" and "b" give "a", a
			// newline and "b", with no newline at the end.
			if (!Text.IsEmpty())
			{
				Text += TEXT("\n");
			}
			Text += V;
			if (bWriteToLog && GLog != nullptr)
			{
				GLog->Serialize(V, Verbosity, Category);
			}
		}

		FString Text;

	private:
		bool bWriteToLog;
	};
}

APlayerController::APlayerController()
{
	InitPlayerControllerDefaults();
}

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer)
	: AController(ObjectInitializer)
{
	InitPlayerControllerDefaults();
}

void APlayerController::InitPlayerControllerDefaults()
{
	bIsPlayerController = true;
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	// The controller goes on ticking while the world is paused.
	PrimaryActorTick.bTickEvenWhenPaused = true;
	PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
	CheatClass = UCheatManager::StaticClass();
	bShowMouseCursor = false;
	bForceFeedbackEnabled = true;
}

void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// The base call may have destroyed this actor, hence the validity check. A client makes no
	// player state of its own, as the server's is replicated to it.
	if (IsValid(this) && GetNetMode() != NM_Client)
	{
		InitPlayerState();
	}
	SpawnPlayerCameraManager();
	AddCheats();
}

void APlayerController::AddCheats(bool bForce)
{
	// Makes at most one cheat manager per controller. Unless forced, the authority game mode must
	// agree; a client has no such game mode, so an unforced call there does nothing.
	UWorld* World = GetWorld();
	if (CheatManager != nullptr || World == nullptr)
	{
		return;
	}
	AGameModeBase* GameMode = World->GetAuthGameMode();
	if (!bForce && (GameMode == nullptr || !GameMode->AllowCheats(this)))
	{
		return;
	}
	UClass* Class = CheatClass.Get() != nullptr ? CheatClass.Get() : UCheatManager::StaticClass();
	CheatManager = NewObject<UCheatManager>(this, Class);
	CheatManager->InitCheatManager();
}

void APlayerController::EnableCheats()
{
	const UWorld* World = GetWorld();
	if (World == nullptr || !IsLocalController())
	{
		return;
	}
	// A client cannot grant itself cheats here: it asks the host, and its own manager is made only
	// when ClientEnableCheats comes back. A local controller on the host or in a standalone game
	// gets one at once.
	if (World->GetNetMode() == NM_Client)
	{
		ServerEnableCheats();
		return;
	}
	AddCheats(true);
}

void APlayerController::ServerEnableCheats_Implementation()
{
	UWorld* World = GetWorld();
	if (World == nullptr || World->GetNetMode() == NM_Client)
	{
		return;
	}
	// The host decides by its own console variable, whatever value the client has set for itself.
	if (CVarAllowClientCheats.GetValueOnGameThread() == 0)
	{
		UE_LOG_RATE_LIMITED(RefusedCheatsWarning, World->GetRealTimeSeconds(), LogNet, TEXT("%s: refused cheats for a client: the host does not allow clients' cheats"),
			*GetName());
		return;
	}
	AddCheats(true);
	// The host's manager exists only on the host, so the client is told to make its own.
	ClientEnableCheats();
}

void APlayerController::ClientEnableCheats_Implementation()
{
	if (IsLocalController())
	{
		AddCheats(true);
	}
}

void APlayerController::SetDisableTriggerEffects(bool bDisable, bool bResetEffects)
{
	bTriggerEffectsDisabled = bDisable;
}

void APlayerController::SetInputMode(const FInputModeDataBase& InData)
{
	// The state must be updated first, because the focus choice below reads the new Kind.
	InData.ApplyInputMode(InputModeState);
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	// A missing local player or a negative controller id falls back to user 0.
	const uint32 User = LocalPlayer != nullptr ? static_cast<uint32>(FMath::Max(0, LocalPlayer->GetControllerId())) : 0u;
	// A widget to focus takes precedence over the mode. Without one, only the game-only mode
	// changes focus; the other modes leave it where it is.
	if (InData.GetWidgetToFocus().IsValid())
	{
		FSlateApplication::Get().SetUserFocus(User, InData.GetWidgetToFocus(), EFocusCause::SetDirectly);
	}
	else if (InputModeState.Kind == EInputModeKind::GameOnly)
	{
		// The game's input only: no widget keeps the player's keys.
		FSlateApplication::Get().ClearUserFocus(User, EFocusCause::SetDirectly);
	}
}

void FInputModeGameOnly::ApplyInputMode(FInputModeState& State) const
{
	State.Kind = EInputModeKind::GameOnly;
	// The game holds the mouse while it has it, and no cursor shows.
	State.MouseLockMode = EMouseLockMode::LockOnCapture;
	State.bHideCursorDuringCapture = true;
}

void FInputModeGameAndUI::ApplyInputMode(FInputModeState& State) const
{
	State.Kind = EInputModeKind::GameAndUI;
	State.MouseLockMode = MouseLockMode;
	State.bHideCursorDuringCapture = bHideCursorDuringCapture;
}

void FInputModeUIOnly::ApplyInputMode(FInputModeState& State) const
{
	State.Kind = EInputModeKind::UIOnly;
	State.MouseLockMode = EMouseLockMode::DoNotLock;
	State.bHideCursorDuringCapture = false;
}

void APlayerController::Destroyed()
{
	// The camera manager and HUD were spawned for this controller alone, so they go away with it.
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->Destroy();
		PlayerCameraManager = nullptr;
	}
	if (MyHUD != nullptr)
	{
		MyHUD->Destroy();
		MyHUD = nullptr;
	}
	Super::Destroyed();
}

void APlayerController::UpdateCameraManager(float DeltaSeconds)
{
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->UpdateCamera(DeltaSeconds);
	}
}

void APlayerController::SpawnPlayerCameraManager()
{
	UWorld* World = GetWorld();
	if (World == nullptr || PlayerCameraManager != nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.Instigator = GetInstigator();
	// Transient keeps the camera manager out of a saved level.
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	UClass* CameraClass = PlayerCameraManagerClass.Get() != nullptr ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
	PlayerCameraManager = World->SpawnActor<APlayerCameraManager>(CameraClass, Params);
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->InitializeFor(this);
	}
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	// A null player is ignored, so this method cannot be used to detach the current one.
	if (InPlayer == nullptr)
	{
		return;
	}
	Player = InPlayer;
	// The link is kept on both sides, so that the player finds its controller as well.
	InPlayer->PlayerController = this;
	if (UNetConnection* Connection = Cast<UNetConnection>(InPlayer))
	{
		NetConnection = Connection;
		// The connection's owning actor decides which actors count as owned by that client, which
		// remote calls and owner-only replication rely on.
		Connection->OwningActor = this;
	}
	SetReplicates(GetNetMode() != NM_Standalone);
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player);
}

bool APlayerController::SetPause(bool bPause, FCanUnpause CanUnpauseDelegate)
{
	UWorld* World = GetWorld();
	if (World == nullptr || GetNetMode() == NM_Client)
	{
		return false;
	}
	AGameModeBase* GameMode = World->GetAuthGameMode();
	if (GameMode == nullptr)
	{
		return false;
	}
	// Only a real change reaches the game mode. Pausing a game that is already paused returns
	// false, and the new CanUnpauseDelegate is not passed on.
	const bool bCurrentlyPaused = IsPaused();
	if (bPause && !bCurrentlyPaused)
	{
		return GameMode->SetPause(this, CanUnpauseDelegate);
	}
	if (!bPause && bCurrentlyPaused)
	{
		return GameMode->ClearPause();
	}
	return false;
}

bool APlayerController::IsPaused() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->IsPaused();
}

void APlayerController::ClientSetHUD(TSubclassOf<AHUD> NewHUDClass)
{
	// The old HUD goes before the new class is checked, so passing a null class simply removes the
	// HUD.
	if (MyHUD != nullptr)
	{
		MyHUD->Destroy();
		MyHUD = nullptr;
	}
	UWorld* World = GetWorld();
	if (World == nullptr || NewHUDClass.Get() == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.Instigator = GetInstigator();
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	MyHUD = World->SpawnActor<AHUD>(NewHUDClass.Get(), Params);
	if (MyHUD != nullptr)
	{
		MyHUD->PlayerOwner = this;
	}
}

void APlayerController::ClientTravel(const FString& URL, ETravelType TravelType, bool bSeamless)
{
	if (GEngine != nullptr && GetWorld() != nullptr)
	{
		GEngine->SetClientTravel(GetWorld(), *URL, TravelType);
	}
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
	// The output is collected while Exec runs, so text a command prints after Exec has returned is
	// not in the result.
	FCommandOutput Output(bWriteToLog);
	if (GEngine != nullptr)
	{
		GEngine->Exec(GetWorld(), *Command, Output);
	}
	return Output.Text;
}

void APlayerController::GetViewportSize(int32& SizeX, int32& SizeY) const
{
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	SizeX = LocalPlayer != nullptr ? LocalPlayer->ViewportSize.X : 0;
	SizeY = LocalPlayer != nullptr ? LocalPlayer->ViewportSize.Y : 0;
}

bool APlayerController::DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation, FVector& WorldDirection) const
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	GetViewportSize(SizeX, SizeY);
	// Rejecting an empty viewport also guards the divisions by SizeX and SizeY below.
	if (PlayerCameraManager == nullptr || SizeX <= 0 || SizeY <= 0)
	{
		return false;
	}
	const FRotator Rotation = PlayerCameraManager->GetCameraRotation();
	const FRotationMatrix Axes(Rotation);
	// Normalised device coordinates: x right, y up, each -1 to 1 across the view.
	const float NdcX = 2.f * ScreenX / SizeX - 1.f;
	const float NdcY = 1.f - 2.f * ScreenY / SizeY;
	// The clamp keeps the half angle at 89.5 degrees or less, short of 90, where the tangent has
	// no finite value.
	const float HalfFovRadians = FMath::DegreesToRadians(FMath::Clamp(PlayerCameraManager->GetFOVAngle(), 1.f, 179.f) * 0.5f);
	const float TanHalf = FMath::Tan(HalfFovRadians);
	const float Aspect = static_cast<float>(SizeX) / static_cast<float>(SizeY);
	// The field of view is horizontal, so the vertical part is divided by the aspect ratio. At
	// 1920x1080 with a 90 degree view, the point (1440, 270) has NdcX 0.5 and NdcY 0.5; TanHalf is
	// 1 and Aspect about 1.778, so the direction is X + 0.5 Y + 0.281 Z before normalising.
	const FVector Direction = Axes.GetScaledAxis(EAxis::X) + Axes.GetScaledAxis(EAxis::Y) * (NdcX * TanHalf) + Axes.GetScaledAxis(EAxis::Z) * (NdcY * TanHalf / Aspect);
	// The ray starts at the camera itself, not on a near plane.
	WorldLocation = PlayerCameraManager->GetCameraLocation();
	WorldDirection = Direction.GetSafeNormal();
	return true;
}

void APlayerController::SetCinematicMode(bool bInCinematicMode, bool bHidePlayer, bool bAffectsHUD, bool bAffectsMovement, bool bAffectsTurning)
{
	bCinematicMode = bInCinematicMode;
	bHidePawnInCinematicMode = bCinematicMode && bHidePlayer;
	if (bAffectsHUD && MyHUD != nullptr)
	{
		MyHUD->bShowHUD = !bCinematicMode;
	}
	// The pawn's visibility is touched only when bHidePlayer is set, so a caller that hid the pawn
	// must pass it again when leaving the mode to show it.
	if (bHidePlayer && GetPawn() != nullptr)
	{
		GetPawn()->SetActorHiddenInGame(bCinematicMode);
	}
	// Each block is taken once and given back once, however often the mode is set.
	if (bAffectsMovement && bCinematicMode != bCinemaDisableInputMove)
	{
		SetIgnoreMoveInput(bCinematicMode);
		bCinemaDisableInputMove = bCinematicMode;
	}
	if (bAffectsTurning && bCinematicMode != bCinemaDisableInputLook)
	{
		SetIgnoreLookInput(bCinematicMode);
		bCinemaDisableInputLook = bCinematicMode;
	}
}

void APlayerController::ServerUpdateLevelVisibility_Implementation(FName PackageName, bool bIsVisible)
{
	UNetConnection* Connection = GetNetConnection();
	const UWorld* World = GetWorld();
	if (Connection == nullptr || World == nullptr)
	{
		return;
	}
	// The name comes from the client, so it is matched against the levels this world streams
	// before it is recorded. This keeps made-up names from growing the connection's list.
	const bool bStreamed = !PackageName.IsNone() && World->GetStreamingLevels().ContainsByPredicate([PackageName](const ULevelStreaming* Level)
		{ return Level != nullptr && Level->GetWorldAssetPackageFName() == PackageName; });
	if (bStreamed)
	{
		if (bIsVisible)
		{
			Connection->ClientVisibleLevelNames.Add(PackageName);
		}
		else
		{
			Connection->ClientVisibleLevelNames.Remove(PackageName);
		}
		return;
	}
	// The limiter is held by the connection, so a client that repeats bad names does not flood the
	// log and does not use up another client's warnings.
	UE_LOG_RATE_LIMITED(Connection->UnknownLevelVisibilityWarning, World->GetRealTimeSeconds(), LogNet,
		TEXT("%s refused ServerUpdateLevelVisibility of %s: the host streams no such level"), *GetName(), *PackageName.ToString());
}

bool APlayerController::IsInputKeyDown(FKey Key) const
{
	return PlayerInput != nullptr && PlayerInput->IsPressed(Key);
}

AActor* APlayerController::GetViewTarget() const
{
	// Falls back to the controller itself, so callers get a non-null target even before a camera
	// manager exists. The const_cast is needed because a const method returns a mutable actor.
	AActor* Target = PlayerCameraManager != nullptr ? PlayerCameraManager->GetViewTarget() : nullptr;
	return Target != nullptr ? Target : const_cast<APlayerController*>(this);
}

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->SetViewTarget(NewViewTarget, TransitionParams);
	}
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime, EViewTargetBlendFunction BlendFunc, float BlendExp, bool bLockOutgoing)
{
	FViewTargetTransitionParams TransitionParams;
	TransitionParams.BlendTime = BlendTime;
	TransitionParams.BlendFunction = BlendFunc;
	TransitionParams.BlendExp = BlendExp;
	TransitionParams.bLockOutgoing = bLockOutgoing;
	SetViewTarget(NewViewTarget, TransitionParams);
}

void APlayerController::SetAudioListenerOverride(USceneComponent* AttachToComponent, FVector Location, FRotator Rotation)
{
	// With a component, Location and Rotation are relative to it; without one they are world
	// values.
	bOverrideAudioListener = true;
	AudioListenerComponent = AttachToComponent;
	AudioListenerLocationOverride = Location;
	AudioListenerRotationOverride = Rotation;
}

void APlayerController::ClearAudioListenerOverride()
{
	// The stored location and rotation stay behind, but are not read while the flag is off.
	bOverrideAudioListener = false;
	AudioListenerComponent = nullptr;
}

void APlayerController::GetAudioListenerPosition(FVector& OutLocation, FVector& OutFrontDir, FVector& OutRightDir) const
{
	// The sources are ranked: an override wins over the camera, and the actor's location with the
	// control rotation serves only when there is neither.
	FVector Location = GetActorLocation();
	FRotator Rotation = GetControlRotation();
	if (bOverrideAudioListener)
	{
		Location = AudioListenerLocationOverride;
		Rotation = AudioListenerRotationOverride;
		// A followed component carries the override with it, as its offset and turn.
		if (const USceneComponent* Component = AudioListenerComponent.Get())
		{
			const FTransform Frame = Component->GetComponentTransform();
			// An unrotated, unscaled component at (100,0,0) with an override location of (0,0,50)
			// puts the listener at (100,0,50).
			Location = Frame.TransformPosition(Location);
			// The component's rotation is on the left, so the override turn applies within its
			// frame: yaw 90 on the component and 10 on the override give yaw 100.
			Rotation = (Frame.GetRotation() * Rotation.Quaternion()).Rotator();
		}
	}
	else if (PlayerCameraManager != nullptr)
	{
		Location = PlayerCameraManager->GetCameraLocation();
		Rotation = PlayerCameraManager->GetCameraRotation();
	}
	OutLocation = Location;
	const FRotationMatrix Axes(Rotation);
	OutFrontDir = Axes.GetUnitAxis(EAxis::X);
	OutRightDir = Axes.GetUnitAxis(EAxis::Y);
}
