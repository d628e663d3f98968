/*
 * Sets up a player's controller, starts and ends its links to the rest of the game, and copies the
 * saved settings into it. The constructors build the subobjects; BeginPlay then runs Initialize on
 * every copy of the controller and BindLocalNotifications on a local one. From there the work is
 * driven by events: a changed save game comes back through SaveGameLoaded, and room readiness goes
 * on to the server. The core delegates bound at start are released in EndPlay, while the
 * input-settings binding lasts from construction to BeginDestroy. Tethering, the run's end and the
 * host's save state are handled by separate calls and remote functions.
 */
#include "Game/Player/CorvainPlayerController.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Curves/CurveFloat.h"
#include "Game/Player/MouseSensitivityDataAsset.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicSkipControllerComponent.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/OffscreenPointerManagerComponent.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerControllerLog.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerInput.h"
#include "Misc/CoreDelegates.h"
#include "Net/UnrealNetwork.h"
#include "TimeDilationComponent.h"
#include "UI/PhotoModeManagerComponent.h"
#include "ZRNPlayerCameraManager.h"

DEFINE_LOG_CATEGORY(LogCorvainPlayerController);

// Blueprint classes store their changes to a default subobject under its name, so changing one of
// these strings detaches the settings content made for that subobject.
const FName ACorvainPlayerController::AimAssistComponentName(TEXT("AimAssistComponent"));
const FName ACorvainPlayerController::HUDInfoName(TEXT("HUDInfo"));
const FName ACorvainPlayerController::TimeDilationComponentName(TEXT("TimeDilationComponent"));
// Content overrides these two by name, tab included.
const FName ACorvainPlayerController::CinematicManagerComponentName(TEXT("CinematicManagerComponent\t"));
const FName ACorvainPlayerController::CinematicSkipComponentName(TEXT("CinematicSkipComponent\t"));
const FName ACorvainPlayerController::PhotoModeManagerComponentName(TEXT("PhotoModeManagerComponent"));
const FName ACorvainPlayerController::AkComponentName(TEXT("AkComponent"));

namespace CorvainPlayerControllerImpl
{
	const FName PersistentTag(TEXT("Persistent"));
	const FName PlayerTimeDilationName(TEXT("Player"));
	const FName FirstPersonParameter(TEXT("FirstPerson"));
	// Matched against the key of each debug binding in DisableNetworkClientDebugKeys.
	const FKey NetworkClientDebugKey(TEXT("F10"));
	const TCHAR* const MasteringStateEvent = TEXT("Set_State_Mastering_Platform_PC");
	// The sound engine finds events by name, so the doubled underscores here are part of the names
	// and have to match the sound project.
	const TCHAR* const RumbleEnabledEvent = TEXT("Set_State__Rumble__IsEnabled");
	const TCHAR* const RumbleDisabledEvent = TEXT("Set_State__Rumble__IsDisabled");
}

ACorvainPlayerController::ACorvainPlayerController()
{
	ConstructController();
}

ACorvainPlayerController::ACorvainPlayerController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	ConstructController();
}

// Shared by both constructors and to be called from nowhere else: CreateDefaultSubobject works
// only while an object is being constructed. It also runs for the class default object, before any
// world or player exists, so work that needs either belongs in Initialize.
void ACorvainPlayerController::ConstructController()
{
	using namespace CorvainPlayerControllerImpl;
	// The engine makes the CheatManager from this class where cheats are allowed; BeginPlay casts
	// to the same type to reach its debug settings.
	CheatClass = UCorvainCheatManager::StaticClass();
	// The in-house camera manager carries the register of world cameras (room modifiers blend
	// theirs in while the player is inside).
	PlayerCameraManagerClass = AZRNPlayerCameraManager::StaticClass();
	// The aim assist's targets are updated after the frame's movement, for the next frame's tick.
	SecondaryActorTick.bCanEverTick = true;
	SecondaryActorTick.bStartWithTickEnabled = true;
	AimAssistComponent = CreateDefaultSubobject<UAimAssistComponent>(AimAssistComponentName);
	HUDInfo = CreateDefaultSubobject<UPlayerHUDInfo>(HUDInfoName);
	CreateDefaultSubobject<UOffscreenPointerManagerComponent>(TEXT("OffscreenPointerManager"));
	TimeDilationComponent = CreateDefaultSubobject<UTimeDilationComponent>(TimeDilationComponentName);
	TimeDilationComponent->TimeDilationNames.Add(PlayerTimeDilationName);
	CinematicManagerComponent = CreateDefaultSubobject<UCinematicManagerComponent>(CinematicManagerComponentName);
	CinematicSkipComponent = CreateDefaultSubobject<UCinematicSkipControllerComponent>(CinematicSkipComponentName);
	PhotoModeManagerComponent = CreateDefaultSubobject<UPhotoModeManagerComponent>(PhotoModeManagerComponentName);
	pAkComponent = CreateDefaultSubobject<UAkComponent>(AkComponentName);
	// A controller has no transform of its own here: the sound component gives it one, so the
	// relay attached to the controller follows something.
	if (GetRootComponent() == nullptr)
	{
		SetRootComponent(pAkComponent);
	}
	Tags.Add(PersistentTag);
	// The class default is made before the input settings are read: only instances listen.
	if (!HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		UInputSettings* InputSettings = GetMutableDefault<UInputSettings>();
		// The binding is made at construction, not at BeginPlay, so its removal sits in
		// BeginDestroy: an instance that never begins play has no EndPlay to undo it.
		if (InputSettings != nullptr && !InputSettings->OnInputSettingsChanged.IsBoundToObject(this))
		{
			InputSettings->OnInputSettingsChanged.AddUObject(this, &ACorvainPlayerController::OnInputBindingsUpdated);
		}
	}
}

// A property marked Replicated in the class needs its entry here as well, or it is not sent. A
// player controller exists on the server and its owning client, so these values reach that client
// and not the co-op partner's machine.
void ACorvainPlayerController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACorvainPlayerController, RandomSeed);
	DOREPLIFETIME(ACorvainPlayerController, ThirdPersonPawn);
	DOREPLIFETIME(ACorvainPlayerController, FirstPersonPawn);
	DOREPLIFETIME(ACorvainPlayerController, AimAssistComponent);
	DOREPLIFETIME(ACorvainPlayerController, ServerRelay);
	DOREPLIFETIME(ACorvainPlayerController, TetheringComponent);
	DOREPLIFETIME(ACorvainPlayerController, GameReadyRooms);
}

void ACorvainPlayerController::BeginPlay()
{
	Super::BeginPlay();
	// Runs ahead of the local bindings, so the HUD hub has been kept or dropped before any
	// settings or notifications are handled.
	Initialize();
	if (IsLocalController())
	{
		BindLocalNotifications();
		// Resume points end with this player's death.
		if (USuspendAndResume* SuspendAndResume = USuspendAndResume::Get(this))
		{
			SuspendAndResume->BindToWorld(GetWorld());
		}
	}
	if (CheatManager != nullptr)
	{
		if (UCorvainCheatManager* CorvainCheats = Cast<UCorvainCheatManager>(CheatManager))
		{
			CorvainCheats->InitDebugSettings();
		}
		// Leaves with any cheat manager, even one the cast above rejects, so the debug keys below
		// are switched off only for a network client that has none.
		return;
	}
	if (GetNetMode() == NM_Client)
	{
		DisableNetworkClientDebugKeys();
	}
}

// Has to name every delegate that BindCoreDelegates binds. A remote controller bound none of them,
// and for it RemoveAll simply finds nothing to remove.
void ACorvainPlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Process-wide notifications outlive the controller.
	FCoreDelegates::OnControllerConnectionChange.RemoveAll(this);
	FCoreDelegates::OnControllerConnectionChangeWithInterfaceName.RemoveAll(this);
	FCoreDelegates::OnControllerUsageChange.RemoveAll(this);
	FCoreDelegates::OnKeyboardConnectionChange.RemoveAll(this);
	FCoreDelegates::OnMouseConnectionChange.RemoveAll(this);
	FCoreDelegates::OnExternalUIChange.RemoveAll(this);
	FCoreDelegates::ApplicationWillDeactivateDelegate.RemoveAll(this);
	FCoreDelegates::ApplicationHasReactivatedDelegate.RemoveAll(this);
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.RemoveAll(this);
	FCoreDelegates::ApplicationHasEnteredForegroundDelegate.RemoveAll(this);
	Super::EndPlay(EndPlayReason);
}

// Skips the class default and archetypes by the same test as the constructor, since they never
// bound.
void ACorvainPlayerController::BeginDestroy()
{
	// A later controller may live at this address: a stale binding must not pass for its own.
	if (!HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject))
	{
		if (UInputSettings* InputSettings = GetMutableDefault<UInputSettings>())
		{
			InputSettings->OnInputSettingsChanged.RemoveAll(this);
		}
	}
	Super::BeginDestroy();
}

// May run more than once: an existing relay is kept, and a HUD hub already dropped is passed over.
// It cannot be moved into the constructor, because whether a controller is local is not known
// until a player or connection has been assigned.
void ACorvainPlayerController::Initialize()
{
	UWorld* World = GetWorld();
	// Standalone play passes this test too, so a single player also gets a relay. On a network
	// client the pointer is filled by replication instead.
	if (HasAuthority() && GetNetMode() != NM_Client && World != nullptr && ServerRelay == nullptr)
	{
		FActorSpawnParameters Params;
		// The owner is given before the spawn so that it is already set when the relay begins
		// play. Remote calls on an actor are routed through its chain of owners, which here ends
		// at this player's connection.
		Params.Owner = this;
		ServerRelay = World->SpawnActor<AServerRelay>(Params);
		if (ServerRelay != nullptr)
		{
			ServerRelay->SetOwner(this);
			ServerRelay->AttachToActor(this, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
		}
	}
	if (IsLocalController())
	{
		if (FAkAudioDevice* AudioDevice = FAkAudioDevice::Get())
		{
			// The value is global to the sound engine and outlives a controller, so whatever an
			// earlier one left is put back to zero.
			AudioDevice->SetGlobalRTPCValue(CorvainPlayerControllerImpl::FirstPersonParameter, 0.f, 0);
		}
	}
	else if (HUDInfo != nullptr)
	{
		HUDInfo->DestroyComponent();
		// Clearing the pointer makes GetHUDInfo answer null for a remote player, such as the
		// client's controller on the host; callers there have to test for it.
		HUDInfo = nullptr;
	}
	// Overrides whatever the editable property was set to in a subclass, so every start begins
	// with the listener not forced to the camera.
	bForceListenerToCamera = false;
}

// The AddUniqueDynamic calls and BindOnce let this run again without doubling a handler. A missing
// overseer, save game or biome manager skips just its own part.
void ACorvainPlayerController::BindLocalNotifications()
{
	UMasterOverseer* Overseer = UMasterOverseer::Get(this);
	if (IsValid(Overseer))
	{
		Overseer->OnRoomGameReady.AddUniqueDynamic(this, &ACorvainPlayerController::OnRoomGameReady);
		Overseer->OnRoomGameUnready.AddUniqueDynamic(this, &ACorvainPlayerController::OnRoomGameUnready);
	}
	SetupInputMode(true);
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (IsValid(SaveGame))
	{
		SaveGame->OnSaveGameModified.AddUniqueDynamic(this, &ACorvainPlayerController::SaveGameLoaded);
		SaveGame->OnSaveGameReset.AddUniqueDynamic(this, &ACorvainPlayerController::SaveGameReset);
		// Every audio setting is posted again by the load below.
		SaveGame->SetAudioSettingsApplied(false);
		// Called directly because the save game may have been loaded before the binding above
		// existed, in which case no notification would follow.
		SaveGameLoaded(SaveGame);
	}
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (IsValid(BiomeManager))
	{
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &ACorvainPlayerController::OnBiomeStateChanged);
	}
	BindCoreDelegates();
	if (IsValid(SaveGame))
	{
		SaveGame->SetGamepadType(GetWorld(), UCorvainHelperLibrary::GetControllerType());
	}
	// An object pending destruction is passed as null, so the receiver needs only a null test.
	PostLocalSoundStates(IsValid(SaveGame) ? SaveGame : nullptr);
}

namespace CorvainPlayerControllerImpl
{
	// Native multicast delegates have no counterpart to AddUniqueDynamic, hence the test first. It
	// looks at the object and not at the method, so a delegate takes one handler per controller: a
	// second call with a different method would bind nothing.
	template <typename DelegateType, typename MethodType>
	void BindOnce(DelegateType& Delegate, ACorvainPlayerController* Controller, MethodType Method)
	{
		if (!Delegate.IsBoundToObject(Controller))
		{
			Delegate.AddUObject(Controller, Method);
		}
	}
}

// A delegate added here needs its RemoveAll in EndPlay, because these are static and stay alive
// across worlds.
void ACorvainPlayerController::BindCoreDelegates()
{
	using namespace CorvainPlayerControllerImpl;
	BindOnce(FCoreDelegates::OnControllerConnectionChange, this, &ACorvainPlayerController::OnControllerConnectionChanged);
	BindOnce(FCoreDelegates::OnControllerConnectionChangeWithInterfaceName, this, &ACorvainPlayerController::OnControllerConnectionChangedWithInterfaceName);
	BindOnce(FCoreDelegates::OnControllerUsageChange, this, &ACorvainPlayerController::OnControllerUsageChanged);
	BindOnce(FCoreDelegates::OnKeyboardConnectionChange, this, &ACorvainPlayerController::OnKeyboardConnectionChanged);
	BindOnce(FCoreDelegates::OnMouseConnectionChange, this, &ACorvainPlayerController::OnMouseConnectionChanged);
	BindOnce(FCoreDelegates::OnExternalUIChange, this, &ACorvainPlayerController::OnExternalUIOverlayOpened);
	BindOnce(FCoreDelegates::ApplicationWillDeactivateDelegate, this, &ACorvainPlayerController::HandleApplicationWillDeactivate);
	BindOnce(FCoreDelegates::ApplicationHasReactivatedDelegate, this, &ACorvainPlayerController::HandleApplicationHasReactivated);
	BindOnce(FCoreDelegates::ApplicationWillEnterBackgroundDelegate, this, &ACorvainPlayerController::HandleApplicationWillEnterBackground);
	BindOnce(FCoreDelegates::ApplicationHasEnteredForegroundDelegate, this, &ACorvainPlayerController::HandleApplicationHasEnteredForeground);
}

void ACorvainPlayerController::PostLocalSoundStates(const UCorvainSaveGame* SaveGame)
{
	using namespace CorvainPlayerControllerImpl;
	FAkAudioDevice* AudioDevice = FAkAudioDevice::Get();
	if (AudioDevice == nullptr)
	{
		return;
	}
	// Removed before it is added, so a repeated start does not leave an output from the earlier
	// one in place.
	AudioDevice->RemoveControllerOutput();
	// The pad speaker of this player's pad; the first argument is the plug-in's output type.
	AudioDevice->AddControllerOutput(0, NetPlayerIndex);
	AudioDevice->PostEvent(MasteringStateEvent, this);
	// Without a save game no rumble event is posted, and the sound engine keeps the state it has.
	if (SaveGame != nullptr)
	{
		AudioDevice->PostEvent(SaveGame->IsRumbleEnabled() ? RumbleEnabledEvent : RumbleDisabledEvent, this);
	}
}

void ACorvainPlayerController::DisableNetworkClientDebugKeys()
{
	// The bindings are copied when the input is made: make it now so they stay off.
	if (PlayerInput == nullptr)
	{
		InitInputSystem();
	}
	// Taken by reference: the flag has to change in this input object's own array, and a copy
	// would lose it. The disabled bindings stay in the list, and those on other keys are
	// untouched.
	for (FKeyBind& Binding : PlayerInput->DebugExecBindings)
	{
		if (Binding.Key == CorvainPlayerControllerImpl::NetworkClientDebugKey)
		{
			Binding.bDisabled = true;
		}
	}
}

void ACorvainPlayerController::SetupInputMode(bool bGameOnly)
{
	if (bGameOnly)
	{
		SetInputMode(FInputModeGameOnly());
	}
	else
	{
		FInputModeGameAndUI Mode;
		Mode.SetLockMouseToViewportBehavior(EMouseLockMode::LockOnCapture);
		Mode.SetHideCursorDuringCapture(true);
		SetInputMode(Mode);
	}
	// Applies to both modes, so a caller that wants the cursor with the game-and-UI mode has to
	// show it after this call.
	bShowMouseCursor = false;
}

// Runs at the local start and again whenever the save game reports a change. It overwrites the
// copied fields from the save game each time, so values set directly on the controller last only
// until the next change.
void ACorvainPlayerController::SaveGameLoaded(UCorvainSaveGame* SaveGame)
{
	if (!IsValid(SaveGame))
	{
		return;
	}
	CorvainSaveInstance = SaveGame;
	bIsControllerUsed = SaveGame->bIsControllerUsed;
	// The sliders' values become sensitivities through the data asset's curves, where it has them.
	const UCurveFloat* MouseCurve = MouseSensitivityDA != nullptr ? MouseSensitivityDA->MouseSensitivity.MappingCurve : nullptr;
	const UCurveFloat* ADSCurve = MouseSensitivityDA != nullptr ? MouseSensitivityDA->ADSMouseSensitivity.MappingCurve : nullptr;
	// The two curves are chosen independently. With a slider at 0.5 and a curve that gives 2
	// there, the sensitivity is 2; without a curve it is 0.5 itself.
	MouseSensitivity = MouseCurve != nullptr ? MouseCurve->GetFloatValue(SaveGame->MouseSensitivity) : SaveGame->MouseSensitivity;
	ADSMouseSensitivity = ADSCurve != nullptr ? ADSCurve->GetFloatValue(SaveGame->ADSMouseSensitivity) : SaveGame->ADSMouseSensitivity;
	MouseInputXDir = SaveGame->MouseInputXDir;
	MouseInputYDir = SaveGame->MouseInputYDir;
	AimInputXDir = SaveGame->AimInputXDir;
	AimInputYDir = SaveGame->AimInputYDir;
	AimInputXSensitivity = SaveGame->AimInputXSensitivity;
	AimInputYSensitivity = SaveGame->AimInputYSensitivity;
	LookInputXSensitivity = SaveGame->LookInputXSensitivity;
	LookInputYSensitivity = SaveGame->LookInputYSensitivity;
	// Swapped sticks swap their dead zones too.
	const bool bSwapped = SaveGame->bSticksSwapped;
	// Each side reads the save game and not the controller's fields, so loading twice does not
	// swap back. With 0.1 saved for left and 0.2 for right, swapped sticks give left 0.2 and right
	// 0.1 on every load.
	LeftDeadzoneLimit = bSwapped ? SaveGame->RightDeadzoneLimit : SaveGame->LeftDeadzoneLimit;
	LeftOuterDeadzoneLimit = bSwapped ? SaveGame->RightOuterDeadzoneLimit : SaveGame->LeftOuterDeadzoneLimit;
	RightDeadzoneLimit = bSwapped ? SaveGame->LeftDeadzoneLimit : SaveGame->RightDeadzoneLimit;
	RightOuterDeadzoneLimit = bSwapped ? SaveGame->LeftOuterDeadzoneLimit : SaveGame->RightOuterDeadzoneLimit;
	MinimapViewType = SaveGame->MinimapViewType;
	if (AimAssistComponent != nullptr)
	{
		AimAssistComponent->SetAimAssistStrength(SaveGame->AimAssistStrengthType);
	}
	// The engine's own switch for pad force feedback, separate from the rumble event posted to the
	// sound engine.
	bForceFeedbackEnabled = SaveGame->IsRumbleEnabled();
	RequestSavedAudioLanguage(SaveGame);
	UpdateAudioSaveGame(SaveGame);
}

// Deals with the suit alone; the input settings copied by SaveGameLoaded are not touched here. An
// invalid save game falls back to the default suit.
void ACorvainPlayerController::SaveGameReset(UCorvainSaveGame* SaveGame)
{
	StartSwitchSuit(IsValid(SaveGame) ? SaveGame->PlayerSuitType : ESuitType::Default);
}

void ACorvainPlayerController::OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 RoomIndex)
{
	// The overseer is bound on local controllers, so each player announces its own rooms. On the
	// host the server call runs at once in place; from a client it travels over the network.
	Server_AnnounceRoomGameplayReady(RoomIndex, true, this);
}

void ACorvainPlayerController::OnRoomGameUnready(int32 RoomIndex)
{
	Server_AnnounceRoomGameplayReady(RoomIndex, false, this);
}

void ACorvainPlayerController::SetRandomSeed(int32 NewSeed)
{
	RandomSeed = NewSeed;
	// Asks for the seed to be sent at the next network update instead of waiting for the
	// controller's regular interval. Replication runs from server to client, so a seed set on a
	// client stays there.
	ForceNetUpdate();
}

void ACorvainPlayerController::InitTethering(ACorvainPlayerController* Other)
{
	// A controller that has its tethering keeps it as it was set up; a new partner comes only
	// after ShutdownTethering, which a partner's leaving runs.
	if (TetheringComponent != nullptr || FindComponentByClass<UPlayerTetheringComponent>() != nullptr)
	{
		// The search by class also catches a component the pointer does not know, such as one
		// added by content. In both cases the partner stays unchanged as well.
		return;
	}
	TetherPartner = Other;
	// Content names the class; without one every co-op run still keeps its players together.
	UClass* Class = PlayerTetheringComponentClass.Get() != nullptr ? PlayerTetheringComponentClass.Get() : UPlayerTetheringComponent::StaticClass();
	// The component of the last partner, destroyed at its logout, may still hold the name.
	TetheringComponent = NewObject<UPlayerTetheringComponent>(this, Class, MakeFreeObjectName(this, Class, TEXT("PlayerTetheringComponent")), RF_Transient);
	if (TetheringComponent == nullptr)
	{
		UE_LOG(LogCorvainPlayerController, Error, TEXT("%s: no tethering component could be made"), *GetName());
		return;
	}
	// A component made with NewObject during play is not registered by itself, and without this it
	// would neither tick nor take part in the world. Its partner is handed over once it is
	// registered.
	TetheringComponent->RegisterComponent();
	TetheringComponent->InitTethering(Other);
}

// Makes a later InitTethering possible: destroying the component takes it off the actor and the
// pointer is cleared, so both tests there pass again. The component shuts itself down before it is
// destroyed. A second call finds nothing left to do.
void ACorvainPlayerController::ShutdownTethering()
{
	TetherPartner.Reset();
	if (TetheringComponent != nullptr)
	{
		TetheringComponent->ShutdownTethering();
		TetheringComponent->DestroyComponent();
		TetheringComponent = nullptr;
	}
}

// Runs on the owning client with the state the host sent. Without a save game the state is
// dropped.
void ACorvainPlayerController::ClientReceiveSaveState_Implementation(const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->ApplyHostSaveState(this, HostGameState, HostGameplayAbilities);
	}
}

void ACorvainPlayerController::ServerOnDismissGameOver_Implementation()
{
	UWorld* World = GetWorld();
	// Only the server has a game mode, so this is null anywhere else.
	ACorvainGameMode* GameMode = World != nullptr ? World->GetAuthGameMode<ACorvainGameMode>() : nullptr;
	if (GameMode == nullptr)
	{
		return;
	}
	const ACorvainGameState* GameState = World->GetGameState<ACorvainGameState>();
	// A client dismisses only the screens a run's end shows it; mid-run it would restart the game.
	const EGameState RunState = GameState != nullptr ? GameState->GetCurrentGameState() : EGameState::None;
	// The host's own controller passes in any state. For a client a missing game state counts as
	// None and is refused, as is a call that arrives after the next run has already begun.
	if (!IsLocalController() && RunState != EGameState::GameOver && RunState != EGameState::LevelComplete)
	{
		LogRefusedCall(ERefusedCall::DismissGameOver, TEXT("ServerOnDismissGameOver"), TEXT("the run is not over"));
		return;
	}
	// Level complete leads to the next level and everything else to a restart: a client at game
	// over restarts, and so does the host in the middle of a run.
	if (GameState != nullptr && GameState->GetCurrentGameState() == EGameState::LevelComplete)
	{
		GameMode->StartNextLevel();
	}
	else
	{
		GameMode->RestartGame();
	}
}

void ACorvainPlayerController::ClientHandleRestartGame_Implementation()
{
	// The host restarts the run for both; the client only forgets its cycle's flags, as the host
	// did its own.
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	if (IsLocalController() && GameInstance)
	{
		// The game instance survives a change of level, so its flags would carry over into the new
		// run if they were not cleared here.
		GameInstance->ClearCycleFlags();
	}
}
