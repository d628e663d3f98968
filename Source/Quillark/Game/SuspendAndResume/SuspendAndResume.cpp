/*
 * Ties the suspend service to the running game and decides when a resume point is made
 * automatically or forgotten. Initialize sets the auto-save mode, the application callbacks and
 * the instance-wide events, then BindToWorld attaches to one world's local controllers, biome
 * manager and progress manager. From there a room change leads to AutoSave, while a local player's
 * death, either tower biome or joining a host's session leads to ClearSuspendData. Payload and
 * marker are looked up at each use, so these paths cope with their absence.
 */
#include "Game/SuspendAndResume/SuspendAndResume.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Misc/CommandLine.h"
#include "Misc/CoreDelegates.h"
#include "Misc/Parse.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/SuspendAndResume/ResumeRunDriver.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResumeConsoleVariables.h"
#include "Quillark.h"

using namespace SuspendAndResumeConsoleVariables;

USuspendAndResume* USuspendAndResume::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetSuspendAndResume() : nullptr;
}

bool USuspendAndResume::IsResumingRestorePoint(const UObject* WorldContextObject)
{
	const USuspendAndResume* SuspendAndResume = Get(WorldContextObject);
	return SuspendAndResume != nullptr && SuspendAndResume->bResumingRestorePoint;
}

bool USuspendAndResume::IsSavingSuspendData(const UObject* WorldContextObject)
{
	const USuspendAndResume* SuspendAndResume = Get(WorldContextObject);
	return SuspendAndResume != nullptr && SuspendAndResume->bSavingSuspendData;
}

UCorvainGameInstance* USuspendAndResume::GetInstance() const
{
	UCorvainGameInstance* Instance = GetTypedOuter<UCorvainGameInstance>();
	return IsValid(Instance) ? Instance : nullptr;
}

// Stricter than USusResSaveGame::Get, which hands out the pointer as it stands: a save object
// already marked for destruction counts as none here.
USusResSaveGame* USuspendAndResume::GetPayload() const
{
	const UCorvainGameInstance* Instance = GetInstance();
	return Instance != nullptr && IsValid(Instance->SusResSaveGame) ? Instance->SusResSaveGame : nullptr;
}

USusResValidSaveGame* USuspendAndResume::GetMarker() const
{
	const UCorvainGameInstance* Instance = GetInstance();
	return Instance != nullptr && IsValid(Instance->SusResValidSaveGame) ? Instance->SusResValidSaveGame : nullptr;
}

UWorld* USuspendAndResume::GetRunWorld() const
{
	const UCorvainGameInstance* Instance = GetInstance();
	UWorld* World = Instance != nullptr ? Instance->GetWorld() : nullptr;
	// An instance without a world context (a bare test world) plays the world that bound last.
	return World != nullptr ? World : BoundWorld.Get();
}

void USuspendAndResume::Initialize()
{
	// SetAutoSaveMode returns early when the mode is unchanged. Starting from None makes sure that
	// a configured mode equal to the property's edited value is still connected.
	CurrentAutoSaveMode = ESuspendAutoSaveMode::None;
	SetAutoSaveMode(static_cast<uint8>(Read(CVarInitialAutoSaveMode)));
	UpdateSystemCallbacks();
	if (UCorvainGameInstance* Instance = GetInstance())
	{
		Instance->OnRestartGame.AddUniqueDynamic(this, &USuspendAndResume::OnRestartGame);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetInstance()))
	{
		Social->OnMultiplayerStateChanged.AddUniqueDynamic(this, &USuspendAndResume::OnMultiplayerStateChanged);
	}
	BindToWorld(GetRunWorld());
}

void USuspendAndResume::BindToWorld(UWorld* World)
{
	if (World == nullptr)
	{
		return;
	}
	// Set before the bindings below: ConnectAutoSaveMode finds its progress manager through
	// GetRunWorld, which falls back on this world when the instance has none.
	BoundWorld = World;
	for (TActorIterator<ACorvainPlayerController> It(World); It; ++It)
	{
		ACorvainPlayerController* Controller = *It;
		// AddUObject does not filter duplicates as AddUniqueDynamic does, so BoundControllers
		// keeps a second call for the same world from adding the handlers twice.
		if (!Controller->IsLocalController() || BoundControllers.Contains(Controller))
		{
			continue;
		}
		BoundControllers.Add(Controller);
		Controller->OnPossessDelegate.AddUObject(this, &USuspendAndResume::OnLocalPlayerPossessed);
		Controller->OnUnpossessDelegate.AddUObject(this, &USuspendAndResume::OnLocalPlayerUnpossessed);
		// A pawn possessed before this binding raised its event unheard, so the handler is run for
		// it by hand.
		if (APawn* Pawn = Controller->GetPawn())
		{
			OnLocalPlayerPossessed(Pawn);
		}
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(World))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &USuspendAndResume::OnBiomeChanged);
	}
	// The progress manager lives with the world: the auto-save binding follows it.
	if (IsAutoSaveModeFlagActive(ESuspendAutoSaveMode::OnPlayerRoomChanged))
	{
		ConnectAutoSaveMode(true);
	}
}

void USuspendAndResume::StartResumeRunIfAsked(UWorld& World)
{
	if (bResumeRunHandled || !FParse::Param(FCommandLine::Get(), TEXT("ResumeRun")))
	{
		return;
	}
	// Set before Start and kept even when Start returns null, so the switch is honoured once and a
	// later world begins as usual.
	bResumeRunHandled = true;
	ResumeRunDriver = UResumeRunDriver::Start(World);
}

void USuspendAndResume::BeginDestroy()
{
	// The core delegates belong to the process and can outlive this object, so its entries are
	// taken out here. A handle that was never set matches nothing.
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Remove(WillEnterBackgroundHandle);
	FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Remove(HasEnteredForegroundHandle);
	FCoreDelegates::ApplicationWillDeactivateDelegate.Remove(WillDeactivateHandle);
	FCoreDelegates::ApplicationHasReactivatedDelegate.Remove(HasReactivatedHandle);
	Super::BeginDestroy();
}

void USuspendAndResume::SetAutoSaveMode(uint8 AutoSaveMode)
{
	if (AutoSaveMode == CurrentAutoSaveMode)
	{
		return;
	}
	// Order matters, because ConnectAutoSaveMode looks at the current mode. Going from 1 to 0, the
	// disconnect still sees flag 1 and removes the room handler, and the connect then sees 0 and
	// does nothing. With the mode assigned first, the old handler would stay bound.
	ConnectAutoSaveMode(false);
	CurrentAutoSaveMode = AutoSaveMode;
	ConnectAutoSaveMode(true);
}

void USuspendAndResume::ConnectAutoSaveMode(bool bConnect)
{
	if (!IsAutoSaveModeFlagActive(ESuspendAutoSaveMode::OnPlayerRoomChanged))
	{
		return;
	}
	UProgressManager* Progress = UProgressManager::Get(GetRunWorld());
	// The mode stays set without a progress manager, and BindToWorld connects it once a world has
	// one.
	if (Progress == nullptr)
	{
		return;
	}
	if (bConnect)
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &USuspendAndResume::OnPlayerRoomChanged);
	}
	else
	{
		Progress->OnPlayerRoomChanged.RemoveDynamic(this, &USuspendAndResume::OnPlayerRoomChanged);
	}
}

// The arguments are not looked at: a change counts whichever player and rooms it concerns.
void USuspendAndResume::OnPlayerRoomChanged(APlayerState* PlayerState, int32 OldRoomIndex, int32 NewRoomIndex)
{
	AutoSave(static_cast<uint8>(ESavePriority::Medium));
}

void USuspendAndResume::AutoSave(uint8 Priority)
{
	UCorvainGameInstance* Instance = GetInstance();
	if (Instance == nullptr || !IsValid(Instance->SaveGame))
	{
		return;
	}
	// Without parity the point is made here first, and a refusal ends the auto-save before the
	// main save is marked dirty.
	if (!Read(CVarSaveParity) && !CreateResumePoint().bSuccess)
	{
		return;
	}
	// With parity the save writer makes the resume point as part of this save.
	Instance->SaveGame->MarkAsDirty(static_cast<ESavePriority>(Priority));
}

void USuspendAndResume::ClearSuspendData()
{
	if (USusResSaveGame* Payload = GetPayload())
	{
		Payload->ResetGameData();
	}
	if (USusResValidSaveGame* Marker = GetMarker())
	{
		Marker->ResetGameData();
	}
	// Left set, this flag would let Revalidate take the reset marker for a temporary withdrawal
	// and declare the emptied payload valid when the application returns.
	bSuspendDataInvalidated = false;
}

void USuspendAndResume::OnPlayerDeath(APlayerCharacter* Character, const FCorvainDamageEvent& DamageEvent)
{
	ClearSuspendData();
}

void USuspendAndResume::OnBiomeChanged(EBiome NewBiome)
{
	if (NewBiome == EBiome::TimelessTower || NewBiome == EBiome::TimelessTower_Open)
	{
		ClearSuspendData();
	}
}

// Takes back only the game state's resumed mark; the stored point is not touched here.
void USuspendAndResume::OnRestartGame()
{
	SetIsResumedCycle(false);
}

void USuspendAndResume::SetIsResumedCycle(bool bResumed)
{
	if (ACorvainGameState* GameState = ACorvainGameState::Get(GetRunWorld()))
	{
		GameState->SetResumedCycle(bResumed);
	}
}

void USuspendAndResume::OnMultiplayerStateChanged()
{
	// Joining a co-op session as a client: the host's run is not ours to resume.
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetInstance());
	UWorld* World = GetRunWorld();
	const UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	// A host has no server connection and so keeps its point. A join that is still pending does
	// not count as open and leaves the point alone too.
	const bool bServerConnectionOpen = Driver != nullptr && Driver->ServerConnection != nullptr && Driver->ServerConnection->State == USOCK_Open;
	if (Social == nullptr || Social->GetMultiplayerState() != ESocialMultiplayerState::Online || !Social->IsConnectedToServers() || !bServerConnectionOpen
		|| !UCorvainMultiplayerStatics::IsMultiplayerClient(World))
	{
		return;
	}
	ClearSuspendData();
	if (USusResValidSaveGame* Marker = GetMarker())
	{
		// The reset marks the marker at High priority; this asks again at Immediate, the same
		// urgency InvalidateSuspendData uses for withdrawing a point.
		Marker->MarkAsDirty(ESavePriority::Immediate);
	}
}

void USuspendAndResume::OnLocalPlayerPossessed(APawn* Pawn)
{
	if (APlayerCharacter* Character = Cast<APlayerCharacter>(Pawn); IsValid(Character))
	{
		// Added uniquely because BindToWorld also calls this handler directly for a pawn that is
		// already possessed.
		Character->OnDeathHandling.AddUniqueDynamic(this, &USuspendAndResume::OnPlayerDeath);
	}
}

void USuspendAndResume::OnLocalPlayerUnpossessed(APawn* Pawn)
{
	if (APlayerCharacter* Character = Cast<APlayerCharacter>(Pawn); IsValid(Character))
	{
		// Once the local player has let go of a character, its death no longer clears the
		// suspended run.
		Character->OnDeathHandling.RemoveDynamic(this, &USuspendAndResume::OnPlayerDeath);
	}
}

// Writes into the payload in place without marking it dirty. When the payload or the progress
// manager is missing, the earlier data stays as it was.
void USuspendAndResume::HandleProgressionManagerSave(const UObject* WorldContextObject)
{
	USusResSaveGame* Payload = GetPayload();
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	if (Payload != nullptr && Progress != nullptr)
	{
		Progress->WriteSaveData(Payload->SuspendAndResumeData.ProgressManagerData);
	}
}

// Serves the local player at index 0; without a valid character Data keeps what the caller passed
// in.
void USuspendAndResume::HandlePlayerDataSave(const UObject* WorldContextObject, FPlayerStateSaveData& Data)
{
	if (APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(WorldContextObject, 0); IsValid(Player))
	{
		Player->SavePlayerStateSaveData(Data);
	}
}

// The character has to exist before this is called: without one nothing is applied and the caller
// is not told.
void USuspendAndResume::HandlePlayerDataLoad(const UObject* WorldContextObject, FPlayerStateSaveData& Data)
{
	if (APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(WorldContextObject, 0); IsValid(Player))
	{
		Player->LoadPlayerStateSaveData(Data);
	}
}
