// The run side of the challenge manager: starting a challenge behind a fade, the return or abort,
// the fade back in once the challenge biome boots, and the notice of a new tier.
#include "Game/Social/SocialChallengeManager.h"

#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/AssetManager.h"
#include "Engine/LatentActionManager.h"
#include "Engine/StreamableManager.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeGameMode.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Kismet/GameplayStatics.h"
#include "Quillark.h"
#include "UI/CorvainHUD.h"
#include "UI/CorvainTutorialWidget.h"
#include "ZRNEnumUtil.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
	// Used for the fade-out and for the fade back in.
	constexpr float ChallengeFadeSeconds = 0.3f;
	// The fade-out runs this long before the delayed start or return.
	constexpr float DelayAfterFadeOut = 0.5f;
	// The challenge biome's boot takes about this long before the screen may fade back in.
	constexpr float FadeInAfterBooting = 3.5f;
	constexpr float TierNoticeDelay = 3.0f;
	constexpr int32 PlayModeLoadPriority = 100;
}

// Without a biome manager this is false, so runs then travel by opening levels.
bool USocialChallengeManager::IsFastBoot() const
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	return Biomes != nullptr && Biomes->GetBootMode() == EBootMode::FastBoot;
}

void USocialChallengeManager::FadeOut()
{
	UZRNScreenBlueprintLibrary::FadeOutScreen(this, ChallengeFadeSeconds, 0.f, FadeColor);
}

void USocialChallengeManager::BeginFadingStart(const FSocialChallengeGeneratedState& Challenge)
{
	// A positive StartDelay means a start is already counting. Letting a second one through would
	// replace PendingChallenge and restart the delay.
	if (StartDelay <= 0.f)
	{
		StartDelay = DelayAfterFadeOut;
		PendingChallenge = Challenge;
		// OnBiomeStateChanged uses this up when a biome starts booting, and that arms the fade
		// back in.
		bFadeInPending = true;
		FadeOut();
	}
}

// A fading start passes through here twice: first to arm the delay, then from UpdateCountdowns
// with bDoScreenFade false, which goes on to load the play mode class.
void USocialChallengeManager::StartChallenge(const FSocialChallengeGeneratedState& Challenge, bool bDoScreenFade)
{
	if (SocialManager != nullptr)
	{
		SocialManager->GetPlayerState().StartedChallengeIds.Add(Challenge.Challenge.Id);
	}
	if (bDoScreenFade)
	{
		BeginFadingStart(Challenge);
		return;
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->MarkAsDirty(ESavePriority::Immediate);
	}
	if (ChallengeGameMode.IsNull())
	{
		UE_LOG(LogQuillark, Warning, TEXT("Challenge: %s names no play mode class (ChallengeGameMode); %s does not start"), *GetName(), *Challenge.Name);
		return;
	}
	// The load may finish after the manager is gone, so the callback holds it weakly. The
	// challenge is captured by value because the caller's reference may be dead by then.
	TWeakObjectPtr<USocialChallengeManager> Weak(this);
	// The handle is kept in a member because StartChallengeCallback reads the loaded class from
	// it, and a held handle keeps the class in memory.
	GameModeLoadHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(ChallengeGameMode.ToSoftObjectPath(), FStreamableDelegate::CreateLambda([Weak, Challenge]()
	{
		if (USocialChallengeManager* Manager = Weak.Get())
		{
			Manager->StartChallengeCallback(Challenge);
		}
	}), PlayModeLoadPriority, false, false, TEXT("RequestAsyncLoad ArrayLambda"));
}

void USocialChallengeManager::StartChallengeCallback(const FSocialChallengeGeneratedState& State)
{
	if (!GameModeLoadHandle.IsValid() || !GameModeLoadHandle->HasLoadCompleted())
	{
		return;
	}
	UClass* Class = Cast<UClass>(GameModeLoadHandle->GetLoadedAsset());
	// The configured path may lead to nothing or to an unrelated class, and an abstract class
	// cannot be instantiated, so these cases end here before any run state changes.
	if (Class == nullptr || !Class->IsChildOf(USocialChallengeGameMode::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogQuillark, Warning, TEXT("Challenge: %s is no challenge play mode class; %s does not start"), *ChallengeGameMode.ToString(), *State.Name);
		return;
	}
	// One run at a time: a second play mode would take over the first's snapshot of the profile.
	if (ChallengeGameModeInstance != nullptr)
	{
		UE_LOG(LogQuillark, Warning, TEXT("Challenge: %s is running; %s does not start"), *ChallengeGameModeInstance->GetChallenge().Name, *State.Name);
		return;
	}
	UWorld* World = GetWorld();
	// A network client has no authoritative game mode, so there the return target keeps its
	// earlier values.
	if (const ACorvainGameMode* GameMode = World != nullptr ? Cast<ACorvainGameMode>(World->GetAuthGameMode()) : nullptr)
	{
		// True strips the play-in-editor prefix, leaving a name that OpenLevel can take on the way
		// back.
		ReturnLevelName = UGameplayStatics::GetCurrentLevelName(this, true);
		ReturnOptions = GameMode->OptionsString;
		const UBiomeManager* Biomes = UBiomeManager::Get(this);
		ReturnBiome = Biomes != nullptr ? Biomes->GetCurrentBiome() : EBiome::NoBiome;
	}
	ChallengeGameModeInstance = NewObject<USocialChallengeGameMode>(this, Class);
	// The id and biome are set before BeginManager, so they are in place for whatever starting the
	// manager sets off.
	ChallengeGameModeInstance->ChallengeId = State.Challenge.Id;
	ChallengeGameModeInstance->ChallengeBiome = State.Biome;
	BeginManager();
	UE_LOG(LogQuillark, Log, TEXT("Challenge: started %s, seed %d, biome %s"), *State.Name, State.Challenge.Seed, *ZRNUEnumToString(State.Biome));
	if (IsFastBoot())
	{
		EnterChallengeBiome(State.Biome);
	}
	else
	{
		UZRNScreenBlueprintLibrary::ShowLoadingScreen(this, UZRNScreenBlueprintLibrary::GetLoadingScreen());
		UGameplayStatics::OpenLevel(this, UBiomeManager::GetBiomeLevelNameFromId(State.Biome), true, FString());
	}
	// OpenLevel only queues the travel, so listeners in the present world still receive this.
	OnChallengeModeBegin.Broadcast(ChallengeGameModeInstance);
}

bool USocialChallengeManager::IsReturningFromChallenge(bool bConsume)
{
	const bool bReturning = bReturningFromChallenge;
	if (bConsume)
	{
		bReturningFromChallenge = false;
	}
	return bReturning;
}

// With a fade and a level to load, the first call only arms ReturnDelay, and UpdateCountdowns
// calls again without the fade. If the run is aborted in between, that second call finds no play
// mode and does nothing.
void USocialChallengeManager::ReturnFromChallenge(bool bLoadLevel, bool bDoScreenFade)
{
	if (ChallengeGameModeInstance == nullptr)
	{
		return;
	}
	if (bLoadLevel && bDoScreenFade)
	{
		if (ReturnDelay <= 0.f)
		{
			ReturnDelay = DelayAfterFadeOut;
			FadeOut();
		}
		return;
	}
	// Set before EndRun so that listeners to OnChallengeModeEnd already get the right answer from
	// IsReturningFromChallenge.
	bReturningFromChallenge = bLoadLevel;
	EndRun();
	UE_LOG(LogQuillark, Log, TEXT("Challenge: ended, profile restored"));
	if (!bLoadLevel)
	{
		return;
	}
	if (IsFastBoot())
	{
		LeaveChallengeBiome(ReturnBiome);
	}
	else if (!ReturnLevelName.IsEmpty())
	{
		UGameplayStatics::OpenLevel(this, FName(*ReturnLevelName), true, ReturnOptions);
	}
}

void USocialChallengeManager::AbortChallenge()
{
	if (ChallengeGameModeInstance == nullptr)
	{
		return;
	}
	bReturningFromChallenge = false;
	EndRun();
	UE_LOG(LogQuillark, Log, TEXT("Challenge: aborted, profile restored"));
}

void USocialChallengeManager::EndRun()
{
	// Callers have already checked that a play mode exists. The local copy keeps it at hand for
	// the steps after EndManager.
	USocialChallengeGameMode* PlayMode = ChallengeGameModeInstance;
	EndManager();
	// Out of the world that registered it (a travel, the shutdown), the manager cannot be ended
	// through the arcade system: the play mode still ends once, so the profile comes back.
	if (!PlayMode->IsPlayModeEnded())
	{
		PlayMode->EndPlayMode();
	}
	OnChallengeModeEnd.Broadcast(PlayMode);
	// Cleared here after the broadcast, so listeners are handed a play mode that has ended but is
	// still there to be read.
	ChallengeGameModeInstance = nullptr;
}

void USocialChallengeManager::OnBiomeStateChanged(EBiome NewBiome, EBiomeState NewBiomeState)
{
	// Clearing the flag makes this a one-shot: biomes that boot later do not trigger another
	// fade-in until a new fading start sets it.
	if (NewBiome != EBiome::NoBiome && NewBiomeState == EBiomeState::Booting && bFadeInPending)
	{
		FadeInDelay = FadeInAfterBooting;
		bFadeInPending = false;
	}
}

// A delay of zero or less is idle, so each action fires once, on the frame that crosses zero. With
// 0.2 s frames, a StartDelay of 0.5 goes to 0.3, 0.1 and -0.1, and the challenge starts on the
// third frame.
void USocialChallengeManager::UpdateCountdowns(float DeltaSeconds)
{
	if (StartDelay > 0.f)
	{
		StartDelay -= DeltaSeconds;
		if (StartDelay <= 0.f)
		{
			StartChallenge(PendingChallenge, false);
		}
	}
	if (FadeInDelay > 0.f)
	{
		FadeInDelay -= DeltaSeconds;
		if (FadeInDelay <= 0.f)
		{
			UZRNScreenBlueprintLibrary::FadeInScreen(this, ChallengeFadeSeconds, 0.f);
		}
	}
	if (ReturnDelay > 0.f)
	{
		ReturnDelay -= DeltaSeconds;
		if (ReturnDelay <= 0.f)
		{
			ReturnFromChallenge(true, false);
		}
	}
}

void USocialChallengeManager::UpdateTierUnlockNotification(float DeltaSeconds)
{
	// Returns before the tier is read, so LastPlayerTier keeps its value from before the run.
	if (UCorvainGameplayStatics::IsChallengeMode(this))
	{
		return;
	}
	const int32 Tier = GetPlayerChallengeTier();
	// LastPlayerTier starts at -1, so the first reading is just stored and loading a save brings
	// up no notice. A later step from 1 to 2 does.
	if (Tier != LastPlayerTier && LastPlayerTier != -1)
	{
		bTierUnlockPending = true;
		TierUnlockCountdown = TierNoticeDelay;
	}
	LastPlayerTier = Tier;
	if (!bTierUnlockPending)
	{
		return;
	}
	// Once below zero the countdown holds nothing back, but the notice stays pending and the
	// conditions below are tried again on each tick until they all hold.
	TierUnlockCountdown -= DeltaSeconds;
	if (TierUnlockCountdown >= 0.f)
	{
		return;
	}
	UWorld* World = GetWorld();
	const bool bReady = PassesTierNotificationRoomTest() && SocialManager != nullptr && SocialManager->ShouldAllowNotifications()
		&& UGameplayStatics::GetPlayerController(this, 0) != nullptr && World != nullptr && !ChallengeTierUnlockWidget.IsNull();
	if (bReady)
	{
		ACorvainHUD::HUDShowTutorialAsync(World, ChallengeTierUnlockWidget, FLatentActionInfo());
		bTierUnlockPending = false;
	}
}

// Without a local character the test fails. On a map that is known not to be generated it passes
// anywhere; otherwise the character's room must be on the allowed list, so an empty list lets no
// room through.
bool USocialChallengeManager::PassesTierNotificationRoomTest() const
{
	const APlayerCharacter* Character = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (Character == nullptr)
	{
		return false;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (GameState != nullptr && !GameState->IsGeneratedMap())
	{
		return true;
	}
	const int32 RoomIndex = ARoomOverseer::GetActorRoomIndex(Character, -1);
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (RoomIndex < 0 || UBiomeManager::Get(this) == nullptr || Map == nullptr)
	{
		return false;
	}
	const FString RoomName = Map->GetRoomName(RoomIndex);
	// The whole room name has to match, ignoring case; a part of it is not enough.
	return AllowTierUnlockNotificationsRooms.ContainsByPredicate([&RoomName](const FString& Allowed) { return Allowed.Equals(RoomName, ESearchCase::IgnoreCase); });
}
