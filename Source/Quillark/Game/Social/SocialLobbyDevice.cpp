/*
 * Runs the lobby device: its components, its prompt and the state machine that carries a co-op use
 * from interaction to arrival. Tick polls the social manager and moves CurrentState through
 * ChangeState, where the log line, the state clock and the content hooks are handled together.
 * Interaction events arrive separately and are checked against the same manager before a use
 * begins. Manager events refresh the label and either end the use or free a recently used device.
 * CurrentState and bUsed are not marked as replicated, so each machine works out its own.
 */
#include "Game/Social/SocialLobbyDevice.h"

#include "Components/SphereComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/AssetManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "Game/Social/SocialWorldDevice.h"
#include "GameFramework/Controller.h"
#include "HAL/IConsoleManager.h"
#include "Quillark.h"
#include "UI/HUDLabel.h"
#include "UI/Map/MinimapObject.h"

namespace
{
TAutoConsoleVariable<bool> CVarDevTesting(TEXT("Corvain.SocialLobbyDeviceDevTesting"), false,
	TEXT("Should developer test 0 be enabled? Mainly to test BP changes on target without having to recook"), ECVF_Default);
TAutoConsoleVariable<bool> CVarDevTesting1(TEXT("Corvain.SocialLobbyDeviceDevTesting1"), false,
	TEXT("Should developer test 1 be enabled? Mainly to test BP changes on target without having to recook"), ECVF_Default);
// Any value other than 0 counts as on, so this mode is on by default.
TAutoConsoleVariable<int32> CVarNewCinematics(TEXT("Corvain.SocialLobbyDeviceNewCinematics"), 1, TEXT(""), ECVF_Default);
TAutoConsoleVariable<int32> CVarSimulationMode(TEXT("Corvain.SocialLobbyDeviceSimulationMode"), 0, TEXT(""), ECVF_Default);

// Looked up by this exact name among the persistent gameplay flags; a different spelling would
// make the Swamp look unplayed.
const FName NAME_FirstPlayInSwamp(TEXT("FirstPlayInSwamp"));
} // namespace

ASocialLobbyDevice::ASocialLobbyDevice()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	bReplicates = true;
	// Replicates to every connection whatever its distance from the device.
	bAlwaysRelevant = true;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("DefaultSceneRoot"));
	RootComponent->SetMobility(EComponentMobility::Movable);
	// Subobject names identify the components in Blueprints derived from this class, so renaming
	// one can lose the settings saved for it.
	Interactable = CreateDefaultSubobject<UInteractableComponent>(TEXT("InteractTrigger"));
	Interactable->SetupAttachment(RootComponent);
	InteractCollision = CreateDefaultSubobject<USphereComponent>(TEXT("InteractCollision"));
	InteractCollision->SetupAttachment(Interactable);
	SocialWorldDevice::SetUpTrigger(InteractCollision, 300.0f);
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(RootComponent);
	SocialWorldDevice::SetUpMinimapObject(MinimapObject);
	HUDLabel = CreateDefaultSubobject<UHUDLabel>(TEXT("HUDLabel"));
	HUDLabel->SetupAttachment(RootComponent);
	HUDDetails = CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"));
	HUDDetails->Details.bCanInteract = true;
	HUDDetails->Details.bCanInteractSecondary = false;
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
	TextGoOnline = NSLOCTEXT("SocialLobbyDevice", "PromptOffline", "Go online");
	TextConnecting = NSLOCTEXT("SocialLobbyDevice", "PromptConnecting", "Connecting ...");
	TextInMultiplayer = NSLOCTEXT("SocialLobbyDevice", "PromptInMultiplayer", "Already in multiplayer");
	TextNotUnlockedMultiplayer = NSLOCTEXT("SocialLobbyDevice", "PromptNotUnlocked", "Multiplayer not unlocked");
	TextFindingWorld = NSLOCTEXT("SocialLobbyDevice", "PromptFindingWorld", "Searching ...");
	TextLeftStartRoom = NSLOCTEXT("SocialLobbyDevice", "PromptLeftStartRoom", "Not available after leaving start room");
}

void ASocialLobbyDevice::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// Bound before BeginPlay has looked up SocialManager, so the handlers must cope with a null
	// manager. They must also stay UFUNCTIONs, since dynamic delegates find them by name.
	Interactable->OnInteract.AddUniqueDynamic(this, &ASocialLobbyDevice::OnInteract);
	Interactable->OnWantsFocus.AddUniqueDynamic(this, &ASocialLobbyDevice::OnWantsFocus);
	Interactable->OnGetInteractArgs.AddUniqueDynamic(this, &ASocialLobbyDevice::HandleGetInteractArgs);
	Despawnable->OnSerializeState.AddUniqueDynamic(this, &ASocialLobbyDevice::SerializeState);
}

void ASocialLobbyDevice::BeginPlay()
{
	Super::BeginPlay();
	SocialManager = UCorvainSocialManager::Get(this);
	// Without a manager nothing is bound, and ShouldBeInactive keeps the device inactive.
	if (SocialManager == nullptr)
	{
		return;
	}
	BindSocial(true);
	RefreshLabel();
	SetActorHiddenInGame(UCorvainGameplayStatics::IsChallengeMode(this));
}

void ASocialLobbyDevice::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (SocialManager != nullptr)
	{
		// Lifts any hold on the travel, so that it does not outlast the device that was to release
		// it.
		SocialManager->SetDelayPendingNetGameTravel(false);
		// Another device may have registered itself since, and its entry must stay.
		if (SocialManager->GetActiveLobbyDevice() == this)
		{
			SocialManager->SetActiveLobbyDevice(nullptr);
		}
		BindSocial(false);
	}
	Super::EndPlay(EndPlayReason);
}

// Bound by name (the dynamic delegates keep the handler's name), so each binding names its
// handler itself rather than through a shared helper.
void ASocialLobbyDevice::BindSocial(bool bBind)
{
	// SocialManager must not be null here; both callers check it first. Every binding added needs
	// its counterpart in the removals below, and the unique form keeps a repeated call from
	// binding a handler twice.
	if (bBind)
	{
		SocialManager->OnConnected.AddUniqueDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
		SocialManager->OnConnectingFinished.AddUniqueDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
		SocialManager->OnDisconnected.AddUniqueDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
		SocialManager->OnMultiplayerFeaturesAvailableChanged.AddUniqueDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
		SocialManager->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &ASocialLobbyDevice::OnMultiplayerStatusChanged);
		SocialManager->OnMultiplayerStateChanged.AddUniqueDynamic(this, &ASocialLobbyDevice::OnMultiplayerStatusChanged);
		return;
	}
	SocialManager->OnConnected.RemoveDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
	SocialManager->OnConnectingFinished.RemoveDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
	SocialManager->OnDisconnected.RemoveDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
	SocialManager->OnMultiplayerFeaturesAvailableChanged.RemoveDynamic(this, &ASocialLobbyDevice::OnConnectionStateChanged);
	SocialManager->OnMultiplayerStatusChanged.RemoveDynamic(this, &ASocialLobbyDevice::OnMultiplayerStatusChanged);
	SocialManager->OnMultiplayerStateChanged.RemoveDynamic(this, &ASocialLobbyDevice::OnMultiplayerStatusChanged);
}

bool ASocialLobbyDevice::IsNewCinematicsMode()
{
	return CVarNewCinematics.GetValueOnGameThread() != 0;
}

bool ASocialLobbyDevice::IsSimulationMode()
{
	return CVarSimulationMode.GetValueOnGameThread() != 0;
}

bool ASocialLobbyDevice::IsSwampFirstPlay() const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Without a biome manager the answer is false, so the device is not held back on this ground.
	return Biomes != nullptr && Biomes->GetCurrentBiome() == EBiome::Swamp && !UCorvainGameplayStatics::GetPersistentGameplayFlag(this, NAME_FirstPlayInSwamp);
}

void ASocialLobbyDevice::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	APlayerCharacter* Local = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	// A client that has just joined through this device plays the leaving sequence here, once.
	if (Local != nullptr && Local->IsLocalClient() && Local->IsActiveInGame() && ConsumeSpawnRecord(*Local))
	{
		BeginClientLeaving();
	}
	StateTime += DeltaSeconds;
	TickState();
}

void ASocialLobbyDevice::TickState()
{
	// Read once, so every case below judges the same answer. At most one change of state is made
	// per tick from here.
	const bool bMultiplayer = UCorvainMultiplayerStatics::IsMultiplayer(this);
	switch (CurrentState)
	{
	case ESocialLobbyDeviceState::Inactive:
		// ShouldBeInactive is asked only in the three resting states, so losing the conditions
		// does not by itself break off a use under way.
		if (!ShouldBeInactive())
		{
			ChangeState(bUsed ? ESocialLobbyDeviceState::Disabled : ESocialLobbyDeviceState::Active);
		}
		break;
	case ESocialLobbyDeviceState::Disabled:
	case ESocialLobbyDeviceState::Active:
		if (ShouldBeInactive())
		{
			ChangeState(ESocialLobbyDeviceState::Inactive);
		}
		else
		{
			// Usually the state it already has, which ChangeState ignores. When bUsed is cleared,
			// this is what turns Disabled back into Active on the next tick.
			ChangeState(bUsed ? ESocialLobbyDeviceState::Disabled : ESocialLobbyDeviceState::Active);
		}
		break;
	case ESocialLobbyDeviceState::Interacting:
		// A waiting travel is tested first, so the entering sequence gets its turn before the
		// leaving one. A player who is in multiplayer with no travel pending goes straight to
		// leaving.
		if (SocialManager != nullptr && SocialManager->HasPendingNetGameWaitingForTravel())
		{
			ChangeState(ESocialLobbyDeviceState::EnteringDevice);
		}
		else if (bMultiplayer)
		{
			ChangeState(ESocialLobbyDeviceState::LeavingDevice);
		}
		else if (SocialManager != nullptr && SocialManager->IsClientConnecting())
		{
			HideLobbyScreen();
			ChangeState(ESocialLobbyDeviceState::WaitingForClientJoin);
		}
		break;
	case ESocialLobbyDeviceState::WaitingForClientJoin:
		if (bMultiplayer)
		{
			ChangeState(ESocialLobbyDeviceState::LeavingDevice);
		}
		else if (SocialManager == nullptr || !SocialManager->AnyClientsConnected())
		{
			ShowLobbyScreen();
			ChangeState(ESocialLobbyDeviceState::Interacting);
		}
		break;
	default:
		// Entering and leaving end through the sequences' notifications.
		break;
	}
}

void ASocialLobbyDevice::ChangeState(ESocialLobbyDeviceState NewState)
{
	// Asking for the current state again must not restart StateTime, write a log line or fire the
	// hooks.
	if (NewState == CurrentState)
	{
		return;
	}
	// Must come before the assignment, because a new trip starts with the name of the state being
	// left.
	LogTrip(NewState);
	CurrentState = NewState;
	StateTime = 0.0f;
	if (NewState == ESocialLobbyDeviceState::EnteringDevice)
	{
		OnEnterDevice();
	}
	else if (NewState == ESocialLobbyDeviceState::LeavingDevice)
	{
		// Leaving without a session, as simulation mode can, does not use the device up.
		if (UCorvainMultiplayerStatics::IsMultiplayer(this))
		{
			bUsed = true;
			LastUseTime = GetWorld() != nullptr ? static_cast<float>(GetWorld()->GetTimeSeconds()) : 0.0f;
		}
		OnLeaveDevice();
	}
	OnLobbyDeviceStateChanged();
}

// A use is logged as one line once the device is at rest again, every state it went through in
// order ("LobbyDevice: Active -> Interacting -> LeavingDevice -> Active"); a change between rest
// states is a line of its own.
void ASocialLobbyDevice::LogTrip(ESocialLobbyDeviceState NewState)
{
	const auto Name = [](ESocialLobbyDeviceState State) { return StaticEnum<ESocialLobbyDeviceState>()->GetNameStringByValue(static_cast<int64>(State)); };
	if (Trip.IsEmpty())
	{
		Trip = Name(CurrentState);
	}
	Trip += TEXT(" -> ") + Name(NewState);
	// Relies on the enum's order: values up to Active are resting states and those above it belong
	// to a use. IsWorking and ShouldBeInactive rely on the same order.
	if (NewState <= ESocialLobbyDeviceState::Active)
	{
		UE_LOG(LogQuillark, Log, TEXT("LobbyDevice: %s"), *Trip);
		Trip.Reset();
	}
}

// Tested in this order; the first that holds decides.
bool ASocialLobbyDevice::ShouldBeInactive() const
{
	const USocialChallengeManager* Challenges = SocialManager != nullptr ? SocialManager->GetChallengeManager() : nullptr;
	if (Challenges != nullptr && Challenges->IsChallengeModeActive())
	{
		return true;
	}
	// Being in multiplayer makes only a resting device inactive; one in use still has to play its
	// leaving sequence after the session starts.
	if (UCorvainMultiplayerStatics::IsMultiplayer(this) && CurrentState < ESocialLobbyDeviceState::Interacting)
	{
		return true;
	}
	// Simulation mode lifts the need to be online but not the need for a manager, which the tests
	// below use without checking again.
	if (SocialManager == nullptr || (SocialManager->GetMultiplayerState() != ESocialMultiplayerState::Online && !IsSimulationMode()))
	{
		return true;
	}
	if (!SocialManager->InJoinableArea(false) || !SocialManager->HasUnlockedMultiplayer() || IsSwampFirstPlay())
	{
		return true;
	}
	if (HasDisabledTag(UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0)))
	{
		return true;
	}
	return !UAssetManager::AreAllChunksDownloaded();
}

bool ASocialLobbyDevice::HasDisabledTag(const APlayerCharacter* Character) const
{
	// No character means no tag to object to, so the device is not blocked.
	if (!IsValid(Character))
	{
		return false;
	}
	for (const FGameplayTag& Tag : DisabledGameplayTags)
	{
		if (Character->HasMatchingGameplayTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool ASocialLobbyDevice::IsUsableMultiplayerState() const
{
	// Uses the manager unchecked; callers test it for null earlier in the same condition.
	const ESocialMultiplayerState State = SocialManager->GetMultiplayerState();
	return State == ESocialMultiplayerState::Offline || State == ESocialMultiplayerState::Online || State == ESocialMultiplayerState::Matchmaking;
}

void ASocialLobbyDevice::OnInteract(AController* InteractingController)
{
	// An inactive device is not turned away here, since IsWorking covers only the states above
	// Active. That lets a player who is offline, and whose device is therefore inactive, use it to
	// go online.
	if (bUsed || SocialManager == nullptr || IsWorking() || SocialManager->IsConnecting() || SocialManager->IsConnectingToHost() || !IsUsableMultiplayerState())
	{
		return;
	}
	const bool bLocal = IsValid(InteractingController) && InteractingController->IsLocalController();
	// Only simulation mode lets a controller that is not local through, and it then skips the
	// local checks below.
	if (!bLocal && !IsSimulationMode())
	{
		return;
	}
	if (bLocal)
	{
		if (!SocialManager->InJoinableArea(false) || !SocialManager->HasUnlockedMultiplayer())
		{
			return;
		}
		if (!SocialManager->AreMultiplayerFeaturesAvailable() && !IsSimulationMode())
		{
			// This press only starts the connection; the lobby opens on a later one, once the
			// features are available.
			SocialManager->BeginConnecting(false, true);
			RefreshLabel();
			return;
		}
		if (SocialManager->GetMultiplayerState() == ESocialMultiplayerState::Matchmaking)
		{
			return;
		}
		// In multiplayer only simulation mode may go on, and the download is not checked. Outside
		// it, all chunks must have been downloaded.
		if (UCorvainMultiplayerStatics::IsMultiplayer(this) ? !IsSimulationMode() : !UAssetManager::AreAllChunksDownloaded())
		{
			return;
		}
	}
	RefreshLabel();
	BeginInteraction();
}

void ASocialLobbyDevice::OnWantsFocus(ACorvainPlayerController* InteractingController)
{
	const USocialChallengeManager* Challenges = SocialManager != nullptr ? SocialManager->GetChallengeManager() : nullptr;
	// BeginPlay hides the device in challenge mode, and a hidden device must not take focus
	// either.
	if (IsHidden() || (Challenges != nullptr && Challenges->IsChallengeModeActive()))
	{
		Interactable->RejectInteraction();
	}
}

void ASocialLobbyDevice::HandleGetInteractArgs(AController* InteractingController)
{
	Interactable->InjectInteractArgs(BuildInteractArgs(InteractingController), false);
}

// The first case that holds decides; only the primary interaction exists.
FInteractionArgs ASocialLobbyDevice::BuildInteractArgs(AController* InteractingController) const
{
	FInteractionArgs Args;
	Args.Mode = EInteractionMode::None;
	// Merges the reason into Args and returns a copy, so each case below can end with a single
	// return.
	const auto Block = [&Args](const FText& Text)
	{
		Args.Merge(FInteractionArgs::MakeBlocked(Text, false), false);
		return Args;
	};
	if (bUsed)
	{
		return Block(TextAlreadyUsed);
	}
	// The null test must stay first, as the calls after it use the manager. A device already in
	// use shows the same text as a connection in progress.
	if (SocialManager == nullptr || IsWorking() || SocialManager->IsConnecting() || !IsUsableMultiplayerState() || SocialManager->IsConnectingToHost())
	{
		return Block(TextConnecting);
	}
	if (!SocialManager->AreMultiplayerFeaturesAvailable() && !IsSimulationMode())
	{
		// Changes only the prompt and merges no block, because OnInteract answers this press by
		// connecting.
		Args.bPromptOverride = true;
		Args.Prompt = TextGoOnline;
		return Args;
	}
	if (!SocialManager->InJoinableArea(false))
	{
		return Block(TextLeftStartRoom);
	}
	if (!SocialManager->HasUnlockedMultiplayer())
	{
		return Block(TextNotUnlockedMultiplayer);
	}
	const bool bLocal = IsValid(InteractingController) && InteractingController->IsLocalController();
	if ((!bLocal || UCorvainMultiplayerStatics::IsMultiplayer(this)) && !IsSimulationMode())
	{
		return Block(TextInMultiplayer);
	}
	if (SocialManager->GetMultiplayerState() == ESocialMultiplayerState::Matchmaking)
	{
		return Block(TextFindingWorld);
	}
	if (!UAssetManager::AreAllChunksDownloaded())
	{
		return Block(TextDownloadNotComplete);
	}
	// Checks the pawn of whoever is interacting, whereas ShouldBeInactive checks the first local
	// player. A controller without such a pawn passes the tag test.
	const APlayerCharacter* Character = IsValid(InteractingController) ? Cast<APlayerCharacter>(InteractingController->GetPawn()) : nullptr;
	if (IsSwampFirstPlay() || HasDisabledTag(Character))
	{
		return Block(TextDisabledGameplayTag);
	}
	return Args;
}

void ASocialLobbyDevice::OnConnectionStateChanged()
{
	// Four manager events lead here without saying which one fired, so a finished connection ends
	// a use just as a disconnection does.
	RefreshLabel();
	Abort();
	EndInteraction();
}

void ASocialLobbyDevice::OnMultiplayerStatusChanged()
{
	RefreshLabel();
	// A co-op session that ends soon after the device was used leaves it usable.
	const float Now = GetWorld() != nullptr ? static_cast<float>(GetWorld()->GetTimeSeconds()) : 0.0f;
	// With the default grace period of 45, a use at 100 s whose session ends at 130 s frees the
	// device (30 < 45), while an end at 150 s does not. The test for -1 matters early in a world:
	// at 10 s, never used would otherwise count as 11 s ago and clear a bUsed that no use here had
	// set.
	if (!UCorvainMultiplayerStatics::IsMultiplayer(this) && LastUseTime != -1.0f && Now - LastUseTime < ReuseGracePeriod)
	{
		bUsed = false;
	}
}

void ASocialLobbyDevice::RefreshLabel()
{
	SocialWorldDevice::RefreshLabel(HUDLabel);
}
