/*
 * Turns what the game is doing into sound engine events. BeginPlay registers the manager, hooks it
 * to the audio device, the player's HUD info, the biomes and the room changes, and posts the
 * starting state once. From then on Tick works out game flow, camera perspective and gameplay type
 * afresh and posts an event only for a value that differs from the stored one. EndPlay silences
 * music and ambiences and undoes the registrations made with the reachable manager and the audio
 * device.
 */
#include "AudioManager.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "AkZRNAudioEventGroupingManager.h"
#include "AkZRNGameplayStatics.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Audio/MusicSelection.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerFirstPersonModeComponent.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Player/ProgressManager.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNReachableManager.h"
#include "ZRNScreenBlueprintLibrary.h"

DEFINE_LOG_CATEGORY(LogAudioManager);

namespace
{
	const TCHAR* const MissingGameplayType = TEXT("Missing GameplayType AkAudioEvent in AudioManager");
	const TCHAR* const MissingCameraPerspective = TEXT("Missing CameraPerspective AkAudioEvent in AudioManager");
	const TCHAR* const MissingGameFlow = TEXT("Missing GameFlow AkAudioEvent in AudioManager");

	// Reads the layer count from the enum's reflected MAX entry, so a new layer needs no change
	// here. With layers valued 0 to 3, MAX is 4 and four stacks are made. A failed name lookup
	// gives INDEX_NONE (-1), which the check below turns into 0, as SetNum must not get a negative
	// size.
	int32 NumMusicLayers()
	{
		const UEnum* Layers = StaticEnum<EMusicLayer>();
		const int64 Max = Layers != nullptr ? Layers->GetValueByNameString(TEXT("EMusicLayer_MAX")) : INDEX_NONE;
		return Max > 0 ? int32(Max) : 0;
	}
}

AAudioManager::AAudioManager()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
	MusicPlayback = CreateDefaultSubobject<UAkComponent>(TEXT("Music_Playback"));
	// A stack's index is its EMusicLayer value, which DescribeState relies on to name it.
	MusicStacks.SetNum(NumMusicLayers());
}

AAudioManager::~AAudioManager() = default;

AAudioManager* AAudioManager::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	UClass* ManagerClass = AAudioManager::StaticClass();
	if (IsValid(GameState))
	{
		UClass* Configured = GameState->GetAudioManagerClass().Get();
		// With a valid game state, a class that is unset or not derived from this one gives null,
		// not the native class; the native class is searched for only when there is no game state.
		ManagerClass = Configured != nullptr && Configured->IsChildOf(AAudioManager::StaticClass()) ? Configured : nullptr;
	}
	return Cast<AAudioManager>(UZRNGameBlueprintLibrary::GetReachableActorByClass(WorldContextObject, ManagerClass, IsValid(GameState), FString()));
}

void AAudioManager::BeginPlay()
{
	Super::BeginPlay();
	// The rest of this method and BindPlayerHandlers use the world without checking it again.
	if (!ensureMsgf(GetWorld() != nullptr, TEXT("The audio manager %s begins play outside a world: an actor only begins play in one"), *GetName()))
	{
		return;
	}
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		// The key is the native class even when this is a Blueprint subclass, and EndPlay must
		// unregister under the same key.
		Reachable->Register(AAudioManager::StaticClass(), this);
	}
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (ZRNAudio::FAkZRNAudioDevice* Extension = Device != nullptr ? Device->GetZRNDevice() : nullptr)
	{
		SystemOutputHandle = Extension->OnSystemAudioOutputChanged.AddUObject(this, &AAudioManager::OnAudioOutputSystemChanged);
		ChannelsHandle = Extension->OnChannelCountChanged.AddUObject(this, &AAudioManager::OnAudioOutputSystemChangedChannels);
		LocationProviderId = Extension->AddLocationProvider(FAkZRNLocationProvider::CreateUObject(this, &AAudioManager::OnLocationAccelerationDataRequested), 3);
	}
	// The delegate above reports only later changes, so the output already in use is passed in by
	// hand.
	OnAudioOutputSystemChanged(UAkZRNGameplayStatics::GetSystemAudioOutput());
	TryPostEvent(GameInitEvent, this);
	// Tick posts on change only, so the initial values would go unannounced without this call.
	PostStateEvents();
	BindPlayerHandlers();
	if (PlayerLowHealthEvent != nullptr)
	{
		// States are global to the sound engine and outlive this actor, so low health left from an
		// earlier world is reset here.
		UAkGameplayStatics::SetState(TEXT("Player_Health"), TEXT("Player_NormalHealth"));
		UAkGameplayStatics::SetRTPCValue(nullptr, 100.f, 0, this, TEXT("Player_Health"));
	}
	BindBiomeManager();
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnPlayerRoomChanged.AddUniqueDynamic(this, &AAudioManager::OnPlayerRoomChanged);
	}
	GetWorld()->GetTimerManager().SetTimer(EnemyCountsTimer, this, &AAudioManager::UpdateEnemyCounts, 0.5f, true);
}

// Find returns a pointer to the map's slot, or null without an entry; that pointer selects the
// TryPostEvent overload that takes a diagnostic text.
void AAudioManager::PostStateEvents()
{
	TryPostEvent(GameplayTypeEvents.Find(CurrentGameplayType), MissingGameplayType);
	TryPostEvent(CameraPerspectiveEvents.Find(CurrentCameraPerspective), MissingCameraPerspective);
	TryPostEvent(GameFlowEvents.Find(CurrentGameFlowState), MissingGameFlow);
}

// Binds nothing when the controller or its HUD info does not exist yet. The unique bindings allow
// repeated calls without a handler running twice for one change.
void AAudioManager::BindPlayerHandlers()
{
	const UWorld* World = GetWorld();
	const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(World->GetFirstPlayerController());
	UPlayerHUDInfo* HUDInfo = IsValid(Controller) ? Controller->GetHUDInfo() : nullptr;
	if (!IsValid(HUDInfo))
	{
		return;
	}
	HUDInfo->OnHealthChanged.AddUniqueDynamic(this, &AAudioManager::OnPlayerHealthChanged);
	HUDInfo->OnLowHealthModeChanged.AddUniqueDynamic(this, &AAudioManager::OnPlayerLowHealthModeChanged);
	HUDInfo->OnCurseStateChanged.AddUniqueDynamic(this, &AAudioManager::OnPlayerCurseStateChanged);
	HUDInfo->OnDashCooldownChanged.AddUniqueDynamic(this, &AAudioManager::OnPlayerDashCooldownChanged);
}

void AAudioManager::BindBiomeManager()
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (!IsValid(Biomes))
	{
		return;
	}
	Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &AAudioManager::OnBiomeStateChanged);
	Biomes->OnBiomeChanged.AddUniqueDynamic(this, &AAudioManager::OnBiomeChanged);
	// Seeds the name, since OnBiomeChanged hears only of later changes.
	CurrentBiomeName = Biomes->GetCurrentBiomeName();
	if (Biomes->GetBootMode() == EBootMode::SingleRoomPIE && !bRoomAmbiencesSetUp)
	{
		SetUpSingleRoomTestVolume();
		// The flag keeps the test volume from being set up twice and lets Tick start resolving the
		// music stacks.
		bRoomAmbiencesSetUp = true;
	}
}

void AAudioManager::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UZRNReachableManager* Reachable = UZRNReachableManager::TryGetInstance(this))
	{
		Reachable->Unregister(AAudioManager::StaticClass(), this);
	}
	if (FPlayerInfo* Local = GetLocalPlayerInfo(nullptr); Local != nullptr && Local->bCursed)
	{
		TryPostEvent(PlayerCursedStopEvent, this);
		// Cleared along with the stop event, so the entry no longer counts as cursed.
		Local->bCursed = false;
	}
	for (const FMusicStack& Stack : MusicStacks)
	{
		if (IsValid(MusicPlayback))
		{
			// Every stack goes back to its no-music switch, including one without a stop event of
			// its own.
			MusicPlayback->SetSwitch(nullptr, Stack.SwitchGroup.ToString(), Stack.NoMusicSwitch.ToString());
			if (IsValid(Stack.StopEvent))
			{
				MusicPlayback->PostAkEvent(Stack.StopEvent);
			}
		}
	}
	TryPostEvent(StopAllMusicEvent, this);
	StopRoomAmbiences();
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		Device->ClearRadudRoomReverbParams();
		if (ZRNAudio::FAkZRNAudioDevice* Extension = Device->GetZRNDevice())
		{
			// The audio device outlives the world, so the handles and the id kept from BeginPlay
			// are given back here.
			Extension->OnSystemAudioOutputChanged.Remove(SystemOutputHandle);
			Extension->OnChannelCountChanged.Remove(ChannelsHandle);
			Extension->RemoveLocationProvider(LocationProviderId);
		}
	}
	TryPostEvent(StopIngameSoundsEvent, this);
	Super::EndPlay(EndPlayReason);
}

void AAudioManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UpdatePlayerInfos();
	const EAudioGameplayType LastGameplayType = CurrentGameplayType;
	// Cleared on every tick and compared with the saved value only further down, so a type set
	// again to the same value during this tick posts nothing. Anything UpdatePlayerInfos wrote to
	// it is lost, because that call comes before the reset.
	CurrentGameplayType = EAudioGameplayType::None;
	const bool bLoading = UZRNScreenBlueprintLibrary::IsLoadingScreenVisible();
	EAudioGameFlowState Flow = EAudioGameFlowState::None;
	EAudioCameraPerspective Perspective = EAudioCameraPerspective::None;
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(GetWorld()->GetFirstPlayerController());
	APawn* Pawn = IsValid(Controller) ? Controller->GetPawn() : nullptr;
	// Without a pawn, flow and perspective stay None, and leaving their former values is posted
	// like any other change.
	if (IsValid(Pawn))
	{
		if (!bLoading)
		{
			FindFlowAndPerspective(Flow, Perspective, *Pawn);
		}
		UpdateRoomAmbiences(Pawn, Controller);
		if (UAkZRNAudioEventGroupingManager* Grouping = UAkZRNAudioEventGroupingManager::Get(this))
		{
			Grouping->SetPlayerLocation(Pawn->GetRootComponent() != nullptr ? Pawn->GetActorLocation() : FVector::ZeroVector);
		}
	}
	// Room ambiences are updated even behind a loading screen, so this override has to follow them
	// to discard a gameplay type set there. Going from InGame into loading thus posts the Loading
	// flow event once, then nothing until the screen goes.
	if (bLoading)
	{
		CurrentGameplayType = EAudioGameplayType::None;
		Perspective = EAudioCameraPerspective::None;
		Flow = EAudioGameFlowState::Loading;
	}
	if (CurrentGameplayType != LastGameplayType)
	{
		UE_LOG(LogAudioManager, Log, TEXT("music state %s"), *StaticEnum<EAudioGameplayType>()->GetNameStringByValue(int64(CurrentGameplayType)));
		TryPostEvent(GameplayTypeEvents.Find(CurrentGameplayType), MissingGameplayType);
	}
	if (Perspective != CurrentCameraPerspective)
	{
		CurrentCameraPerspective = Perspective;
		TryPostEvent(CameraPerspectiveEvents.Find(Perspective), MissingCameraPerspective);
	}
	if (Flow != CurrentGameFlowState)
	{
		CurrentGameFlowState = Flow;
		UE_LOG(LogAudioManager, Log, TEXT("game flow %s"), *StaticEnum<EAudioGameFlowState>()->GetNameStringByValue(int64(Flow)));
		TryPostEvent(GameFlowEvents.Find(Flow), MissingGameFlow);
	}
	// Runs last, so the stacks are resolved against this tick's flow, perspective and gameplay
	// type.
	if (bRoomAmbiencesSetUp)
	{
		ResolveMusicStacks();
	}
}

void AAudioManager::FindFlowAndPerspective(EAudioGameFlowState& OutFlow, EAudioCameraPerspective& OutPerspective, const APawn& Pawn) const
{
	// A third-person character in first-person mode counts as first person until its blend out.
	const UPlayerFirstPersonModeComponent* Mode = Pawn.FindComponentByClass<UPlayerFirstPersonModeComponent>();
	const bool bInFirstPersonMode = IsValid(Mode) && Mode->IsActive() && !Mode->IsDeactivating();
	// Set before the early returns below, so the perspective is valid even when no biome manager
	// exists.
	OutPerspective = Pawn.IsA<AFirstPersonPlayerCharacter>() || bInFirstPersonMode ? EAudioCameraPerspective::FirstPerson : EAudioCameraPerspective::ThirdPerson;
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (!IsValid(Biomes))
	{
		OutFlow = EAudioGameFlowState::None;
		return;
	}
	// The order of these tests matters: a single-room session is in game whatever screen is on
	// top, and the boot or main menu screen wins over a biome that is still current.
	if (Biomes->GetBootMode() == EBootMode::SingleRoomPIE)
	{
		OutFlow = EAudioGameFlowState::InGame;
		return;
	}
	const FName TopScreen = UZRNScreenBlueprintLibrary::GetTopScreenName(this);
	if (TopScreen == TEXT("Boot") || TopScreen == TEXT("MainMenu"))
	{
		OutFlow = EAudioGameFlowState::MainMenu;
		return;
	}
	OutFlow = Biomes->GetCurrentBiome() != EBiome::NoBiome ? EAudioGameFlowState::InGame : EAudioGameFlowState::None;
}

void AAudioManager::OnBiomeChanged(EBiome Biome)
{
	if (const UBiomeManager* Biomes = UBiomeManager::Get(this); IsValid(Biomes))
	{
		// The name comes from the manager, as the delegate passes only the enum value.
		CurrentBiomeName = Biomes->GetCurrentBiomeName();
	}
}

void AAudioManager::NotifyLevelStarted()
{
	TryPostEvent(PlayerSpawnEvent, this);
}

FString AAudioManager::DescribeState() const
{
	const UEnum* Layers = StaticEnum<EMusicLayer>();
	FString Music;
	for (int32 Layer = 0; Layer < MusicStacks.Num(); ++Layer)
	{
		// The separator goes before each layer but the first, so two layers print as "A=x B=y".
		Music += FString::Printf(TEXT("%s%s=%s"), Layer > 0 ? TEXT(" ") : TEXT(""), *Layers->GetNameStringByValue(Layer), *MusicStacks[Layer].CurrentSwitch.ToString());
	}
	return FString::Printf(TEXT("Audio: flow %s, perspective %s, gameplay %s, music %s, players %d, damage shapes %d"),
		*StaticEnum<EAudioGameFlowState>()->GetNameStringByValue(int64(CurrentGameFlowState)),
		*StaticEnum<EAudioCameraPerspective>()->GetNameStringByValue(int64(CurrentCameraPerspective)),
		*StaticEnum<EAudioGameplayType>()->GetNameStringByValue(int64(CurrentGameplayType)), *Music, PlayerInfos.Num(), GlobalDamageShapeInstances);
}
