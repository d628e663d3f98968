/*
 * Runs the transition screen as a small state machine. The driving machine changes State and hands
 * the former record to ApplyStateChange, which raises the events of each state in between; other
 * machines receive State by replication and reach the same function through OnRep_State. The tick
 * moves a driven screen from video to Finished, and on to Completed once it is neither marked
 * unready nor locked. StartTransition has to come first, since SetReady, FinishTransition and
 * UnlockTransition do nothing while no screen is active.
 */
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"

#include "AkGameplayStatics.h"
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/SuspendAndResume/MediaData.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "MediaSource.h"
#include "Misc/Paths.h"
#include "MoviePlayer.h"
#include "Net/UnrealNetwork.h"
#include "Quillark.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	TAutoConsoleVariable<int32> CVarGameTransitionScreenVersion(
		TEXT("Corvain.GameTransitionScreenVersion"), 1, TEXT("Method to test different ways of playing the transition screen video."), ECVF_Default);

	const FName GameTransitionErrorHolder(TEXT("GameTransition"));

	// None and Completed both count as idle, so a new screen can start from either.
	bool IsActiveState(EGameTransitionScreenState State)
	{
		return State == EGameTransitionScreenState::Started || State == EGameTransitionScreenState::PlayingVideo || State == EGameTransitionScreenState::Finished;
	}
}

UGameTransitionScreenComponent::UGameTransitionScreenComponent()
{
	SetIsReplicatedByDefault(true);
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	bAutoActivate = false;
}

UGameTransitionScreenComponent* UGameTransitionScreenComponent::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState != nullptr ? GameState->GetGameTransitionScreen() : nullptr;
}

void UGameTransitionScreenComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UGameTransitionScreenComponent, State);
}

bool UGameTransitionScreenComponent::DrivesScreen() const
{
	const AActor* Owner = GetOwner();
	return bNetworkErrorTakeover || (Owner != nullptr && Owner->HasAuthority());
}

bool UGameTransitionScreenComponent::IsGameTransitionActive() const
{
	return IsActiveState(State.State);
}

bool UGameTransitionScreenComponent::IsComplete() const
{
	if (!IsGameTransitionActive())
	{
		return true;
	}
	// ReadyState 0 passes as well: only an explicit not-ready (1) holds the screen, so a caller
	// that never uses SetReady is not kept waiting.
	return State.State == EGameTransitionScreenState::Finished && State.ReadyState != 1 && LockCount == 0;
}

EBiome UGameTransitionScreenComponent::GetBiome() const
{
	const UBiomeConfig* Config = State.BiomeConfig.Get();
	return IsValid(Config) ? Config->Biome : EBiome::AlienForest;
}

int32 UGameTransitionScreenComponent::GetVersion() const
{
	const int32 Version = CVarGameTransitionScreenVersion.GetValueOnGameThread();
	return Version == 2 && !IsMoviePlayerEnabled() ? 1 : Version;
}

void UGameTransitionScreenComponent::StartTransition(EGameTransitionMode Mode, UBiomeConfig* BiomeConfig)
{
	bResuming = USuspendAndResume::IsResumingRestorePoint(this);
	if (IsGameTransitionActive())
	{
		return;
	}
	// Copied before any field changes, since ApplyStateChange finds a new configuration or state
	// by comparing with it.
	const FGameTransitionScreenRepState OldState = State;
	State.Mode = Mode;
	State.BiomeConfig = BiomeConfig;
	if (!DrivesScreen())
	{
		return;
	}
	Activate();
	SetComponentTickEnabled(true);
	// Clears what the previous screen left, so SetReady has to follow the start of the screen it
	// is meant for.
	State.ReadyState = 0;
	State.State = EGameTransitionScreenState::Started;
	State.bMultiplayerTransition = UCorvainMultiplayerStatics::HasMultiplayerConnection(this);
	ApplyStateChange(OldState);
}

void UGameTransitionScreenComponent::StartRestartTransition()
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	StartTransition(EGameTransitionMode::Restart, Biomes != nullptr ? Biomes->GetBiomeConfigByBiome(Biomes->GetRestartBiome()) : nullptr);
}

void UGameTransitionScreenComponent::RemoveFinishBindings(const UObject* Owner)
{
	const TArray<FScriptDelegate> Bindings = OnFinishTransition.GetInvocationList();
	for (const FScriptDelegate& Binding : Bindings)
	{
		if (Binding.IsCompactable() || Binding.IsBoundToObjectEvenIfUnreachable(Owner))
		{
			OnFinishTransition.Remove(Binding);
		}
	}
}

void UGameTransitionScreenComponent::SetReady(bool bReady)
{
	if (!IsGameTransitionActive() || !DrivesScreen())
	{
		return;
	}
	const FGameTransitionScreenRepState OldState = State;
	State.ReadyState = bReady ? 2 : 1;
	ApplyStateChange(OldState);
}

void UGameTransitionScreenComponent::FinishTransition()
{
	if (IsGameTransitionActive() && DrivesScreen())
	{
		SetStateAndApply(EGameTransitionScreenState::Finished);
	}
}

// Leaves the state alone, so for a driver this passes no step; ApplyStateChange serves to push the
// record out. The biome transition itself waits for TriggerBiomeTransition.
void UGameTransitionScreenComponent::RegisterBiomeTransition(FName InBiomeTransitionId, EBiomeTransitionType InBiomeTransitionType)
{
	const FGameTransitionScreenRepState OldState = State;
	State.bHasBiomeTransition = true;
	State.BiomeTransitionType = InBiomeTransitionType;
	State.BiomeTransitionId = InBiomeTransitionId;
	if (DrivesScreen())
	{
		ApplyStateChange(OldState);
	}
}

void UGameTransitionScreenComponent::TriggerBiomeTransition()
{
	UBiomeConfig* Config = State.BiomeConfig.Get();
	if (!State.bHasBiomeTransition || !IsValid(Config) || bBiomeTransitionTriggered)
	{
		return;
	}
	bBiomeTransitionTriggered = true;
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (UBiomeTransitionManager* Transitions = Biomes != nullptr ? Biomes->GetBiomeTransitionManager() : nullptr)
	{
		Transitions->EnterBiome_Async(Config, State.BiomeTransitionType, State.BiomeTransitionId);
	}
}

void UGameTransitionScreenComponent::SetLoadingScreenState(bool value)
{
	// Only the change from held to released moves the state; releasing a screen that was not held
	// does nothing.
	const bool bWasHeld = bLoadingScreenHeld;
	bLoadingScreenHeld = value;
	if (bWasHeld && !value)
	{
		// Replicated as it stands: no state is passed here, the tick goes on from the video.
		State.State = EGameTransitionScreenState::PlayingVideo;
	}
}

void UGameTransitionScreenComponent::PlayMedia(UMediaData* Media)
{
	IGameMoviePlayer* Player = GetMoviePlayer();
	if (!IsValid(Media) || Player == nullptr)
	{
		return;
	}
	FLoadingScreenAttributes Attributes;
	const FString Url = IsValid(Media->MediaSource) ? Media->MediaSource->GetUrl() : FString();
	// The movie player gets a bare name: ./Movies/Intro.mp4 becomes Intro.
	Attributes.MoviePaths.Add(FPaths::GetBaseFilename(Url));
	Attributes.WidgetLoadingScreen = TEXT("TestLoadingScreen");
	Attributes.bAutoCompleteWhenLoadingCompletes = false;
	Attributes.bMoviesAreSkippable = false;
	// Neither the end of loading nor a key press closes the movie; PassFinished stops it.
	Attributes.bWaitForManualStop = true;
	Attributes.bAllowEngineTick = true;
	Player->SetupLoadingScreen(Attributes);
	Player->PlayMovie();
	if (Media->StartAudioEvent != nullptr)
	{
		UAkGameplayStatics::PostEvent(Media->StartAudioEvent, nullptr);
	}
	PlayingMediaData = Media;
}

void UGameTransitionScreenComponent::LockTransition()
{
	// The count is not part of the replicated record, so only locks on the driving machine hold
	// the screen. Content hears every lock but just the last unlock: during a screen, two locks
	// and two unlocks raise two lock events and one unlock event.
	++LockCount;
	BP_LockTransition();
}

void UGameTransitionScreenComponent::UnlockTransition()
{
	// Between screens an unlock is ignored, so a lock taken before a screen starts still holds it.
	if (!IsGameTransitionActive())
	{
		return;
	}
	// Never below none: a stray unlock cannot leave the next lock's release one short, which
	// would hold a screen for good.
	if (LockCount <= 0)
	{
		return;
	}
	--LockCount;
	if (LockCount == 0)
	{
		BP_UnlockTransition();
	}
}

void UGameTransitionScreenComponent::SetStateAndApply(EGameTransitionScreenState NewState)
{
	const FGameTransitionScreenRepState OldState = State;
	State.State = NewState;
	ApplyStateChange(OldState);
}

void UGameTransitionScreenComponent::OnRep_State(const FGameTransitionScreenRepState& OldState)
{
	// The raw byte is checked before the state is used, since it bounds the loop in
	// ApplyStateChange. State already holds the received record, so refusing it means copying
	// OldState back.
	const uint8 Received = static_cast<uint8>(State.State);
	if (Received > static_cast<uint8>(EGameTransitionScreenState::Completed) || static_cast<uint8>(State.Mode) > static_cast<uint8>(EGameTransitionMode::Resume)
		|| State.ReadyState < 0 || State.ReadyState > 2)
	{
		// Not a state of this screen: the client stays where it was.
		UE_LOG(LogQuillark, Warning, TEXT("GameTransitionScreen: refused state %u from the host"), Received);
		State = OldState;
		return;
	}
	if (bNetworkErrorTakeover)
	{
		// This machine drives its own screen now; the host's record no longer applies.
		State = OldState;
		return;
	}
	if (!State.bMultiplayerTransition && State.State == EGameTransitionScreenState::Completed)
	{
		return;
	}
	OnRepStateChanged.Broadcast(State.State);
	ApplyStateChange(OldState);
}

void UGameTransitionScreenComponent::ApplyStateChange(const FGameTransitionScreenRepState& OldState)
{
	if (!OldState.BiomeConfig.IsValid() && State.BiomeConfig.IsValid())
	{
		bBiomeTransitionTriggered = false;
	}
	if (State.ReadyState != OldState.ReadyState && State.ReadyState == 2)
	{
		// Only noted here and raised at a later point, so a ready that arrives together with a
		// start comes after BP_BeginTransition.
		bReadyEventPending = true;
	}
	if (State.State == OldState.State)
	{
		// During PlayingVideo the event stays pending until PassFinished raises it.
		if (State.State == EGameTransitionScreenState::Started || State.State == EGameTransitionScreenState::Finished)
		{
			RaiseReadyIfPending();
		}
	}
	else
	{
		// Completed counts as 0, so the next screen begins its steps afresh. Completed to Started
		// passes state 1; Started to Completed passes 2, 3 and 4, so the finish events are not
		// skipped.
		const uint8 From = OldState.State == EGameTransitionScreenState::Completed ? 0 : static_cast<uint8>(OldState.State);
		for (uint8 Passed = From + 1; Passed <= static_cast<uint8>(State.State); ++Passed)
		{
			PassState(static_cast<EGameTransitionScreenState>(Passed));
		}
	}
	if (AActor* Owner = GetOwner())
	{
		Owner->ForceNetUpdate();
	}
}

void UGameTransitionScreenComponent::RaiseReadyIfPending()
{
	if (bReadyEventPending)
	{
		bReadyEventPending = false;
		BP_ReadyTransition();
	}
}

void UGameTransitionScreenComponent::TestNetworkError()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	if (bIsNetworkClient && Social != nullptr && Social->IsShowingNetworkError(true))
	{
		bNetworkErrorTakeover = true;
	}
}

void UGameTransitionScreenComponent::PassState(EGameTransitionScreenState Passed)
{
	switch (Passed)
	{
	case EGameTransitionScreenState::Started:
	{
		// The takeover flag is cleared for the new screen and bIsNetworkClient is set before
		// TestNetworkError reads it; BP_BeginTransition then finds the answer of DrivesScreen
		// already settled.
		bNetworkErrorTakeover = false;
		const UWorld* World = GetWorld();
		bIsNetworkClient = World != nullptr && World->GetNetMode() == NM_Client;
		TestNetworkError();
		BP_BeginTransition();
		RaiseReadyIfPending();
		break;
	}
	case EGameTransitionScreenState::Finished:
		PassFinished();
		break;
	case EGameTransitionScreenState::Completed:
		PassCompleted();
		break;
	default:
		break;
	}
}

// The order matters to listeners: the movie is stopped first, a pending ready is raised before the
// finish event, and the biome transition is requested before OnFinishTransition is broadcast.
void UGameTransitionScreenComponent::PassFinished()
{
	TestNetworkError();
	if (PlayingMediaData != nullptr)
	{
		if (IGameMoviePlayer* Player = GetMoviePlayer())
		{
			Player->StopMovie();
		}
		PlayingMediaData = nullptr;
	}
	RaiseReadyIfPending();
	BP_FinishTransition();
	TriggerBiomeTransition();
	OnFinishTransition.Broadcast(this);
}

void UGameTransitionScreenComponent::PassCompleted()
{
	TestNetworkError();
	RaiseReadyIfPending();
	BP_EndTransition();
	// Tested while bNetworkErrorTakeover still stands, so a client that took over stops its own
	// tick; the flag is cleared at the end of this method.
	if (DrivesScreen())
	{
		Deactivate();
		SetComponentTickEnabled(false);
	}
	OnCompleteTransition.Broadcast(this);
	bBiomeTransitionTriggered = false;
	bReadyEventPending = false;
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->SetErrorMessagesEnabled(GameTransitionErrorHolder, true);
	}
	if (bNetworkErrorTakeover)
	{
		UZRNScreenBlueprintLibrary::FadeInScreen(this, 0.f, 0.f);
		bNetworkErrorTakeover = false;
	}
}

void UGameTransitionScreenComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// A lost connection is looked for before the held test below, so a screen held in Started or
	// Finished ends too.
	if (bIsNetworkClient && !bNetworkErrorTakeover && Social != nullptr && Social->IsShowingNetworkError(true))
	{
		bNetworkErrorTakeover = true;
		if (State.State == EGameTransitionScreenState::Started || State.State == EGameTransitionScreenState::Finished)
		{
			SetStateAndApply(EGameTransitionScreenState::Completed);
			return;
		}
	}
	if (bLoadingScreenHeld || !DrivesScreen())
	{
		return;
	}
	IGameMoviePlayer* Player = GetMoviePlayer();
	// PlayingMediaData is required, so a screen without a movie is not ended here but by
	// FinishTransition.
	if (PlayingMediaData != nullptr && (Player == nullptr || !Player->IsMovieCurrentlyPlaying()) && State.State == EGameTransitionScreenState::PlayingVideo)
	{
		SetStateAndApply(EGameTransitionScreenState::Finished);
	}
	// Not an else: a movie's end can take the screen through Finished to Completed in one tick.
	// With ReadyState 1 or a lock it stays at Finished and is tested again on later ticks.
	if (State.State == EGameTransitionScreenState::Finished && State.ReadyState != 1 && LockCount == 0)
	{
		SetStateAndApply(EGameTransitionScreenState::Completed);
	}
}
