// Launch intents (the platform asking to start an activity), their deferral until the game is
// ready, and the gameplay hooks bound on the controller, the pawn and the game's managers.
#include "Game/Social/ActivitiesManager.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/Activity.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "UI/PauseMenu.h"
#include "ZRNScreenManager.h"

namespace ActivitiesIntentsPrivate
{
	const FString DailyChallengeIntent(TEXT("DailyChallenge"));

	// A null result means there is nothing to wait for: no local controller, no such component and
	// an idle one all read the same to the caller.
	UCinematicManagerComponent* FindRunningCinematic(const UObject* WorldContextObject)
	{
		APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(WorldContextObject, 0);
		UCinematicManagerComponent* Cinematics = Controller != nullptr ? Controller->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
		return Cinematics != nullptr && Cinematics->IsCinematicRunning() ? Cinematics : nullptr;
	}
}

void UActivitiesManager::InitializeGameManagers()
{
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(GetContext(), 0));
	if (!IsValid(Controller))
	{
		return;
	}
	// AddUObject does not look for duplicates, so this is meant to run once per controller; a
	// second run would call both handlers twice.
	Controller->OnPossessDelegate.AddUObject(this, &UActivitiesManager::OnPlayerPossessed);
	Controller->OnUnpossessDelegate.AddUObject(this, &UActivitiesManager::OnPlayerUnpossessed);
	// A pawn possessed before the binding will not be announced again, so it goes through the same
	// handler by hand.
	if (APlayerCharacter* Pawn = Controller->GetThirdPersonPawn())
	{
		OnPlayerPossessed(Pawn);
	}
}

void UActivitiesManager::InitializePostGameState()
{
	ResetAndSetupActivities();
	if (UBiomeManager* Biomes = UBiomeManager::Get(GetContext()))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &UActivitiesManager::BiomeChanged);
	}
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetContext());
	if (USocialChallengeManager* Challenges = Social != nullptr ? Social->GetChallengeManager() : nullptr)
	{
		Challenges->OnChallengeModeBegin.AddUniqueDynamic(this, &UActivitiesManager::ChallengeModeStarted);
	}
}

void UActivitiesManager::OnPlayerPossessed(APawn* Pawn)
{
	APlayerCharacter* Character = Cast<APlayerCharacter>(Pawn);
	if (IsValid(Character))
	{
		// The same pawn can arrive both from InitializeGameManagers and from the possess delegate;
		// the unique add keeps it at one call per weapon change.
		Character->OnWeaponChanged.AddUniqueDynamic(this, &ThisClass::WeaponChanged);
	}
}

void UActivitiesManager::OnPlayerUnpossessed(APawn* Pawn)
{
	APlayerCharacter* Character = Cast<APlayerCharacter>(Pawn);
	if (IsValid(Character))
	{
		Character->OnWeaponChanged.RemoveDynamic(this, &ThisClass::WeaponChanged);
	}
}

// Starts the daily activities without looking at their Start conditions. From then on
// EvaluateActivity sees Started and tests only the completion, so EvaluateStart does not run for
// them.
void UActivitiesManager::ChallengeModeStarted(USocialChallengeGameMode* GameMode)
{
	for (UActivity* Activity : Activities)
	{
		if (Activity == nullptr || !Activity->bDailyChallenge)
		{
			continue;
		}
		if (const FActivityData* Record = FindOrAddRecord(Activity->ActivityId))
		{
			ResumeActivityImpl(Activity->ActivityId, *Record);
		}
		// The runtime status only: the saved one waits for the evaluation.
		Activity->Status = EActivityStatus::Started;
	}
}

// ---- Launch intents.

bool UActivitiesManager::CacheIntent(const FString& ActivityId)
{
	// A full cache refuses the newcomer rather than pushing out an older intent. Repeats are not
	// merged: the same id sent twice takes two places.
	if (IsCacheFull())
	{
		return false;
	}
	CachedIntentActivities.Add(ActivityId);
	return true;
}

// Passes the intent through a row of gates. Those that time can lift (biome, cinematic,
// connection, challenge data) store it and bind the handler that will replay it; the others drop
// it. True means a challenge was started, while false covers both a deferral and a refusal, so the
// caller cannot tell these two apart.
bool UActivitiesManager::ActivityIntentRecieved(const FString& ActivityId)
{
	using namespace ActivitiesIntentsPrivate;
	UBiomeManager* Biomes = UBiomeManager::Get(GetContext());
	if (Biomes == nullptr)
	{
		return false;
	}
	// Each deferral binds its handler once more; a full cache binds nothing, so a platform that
	// repeats its request cannot grow the bindings or the cache without end.
	if (Biomes->GetCurrentBiomeState() != EBiomeState::Running)
	{
		// Tested before CacheIntent, because the intent that takes the last free place fills the
		// cache: tested afterwards, it would be stored with no handler to replay it.
		if (!IsCacheFull())
		{
			Biomes->OnBiomeStateChanged.AddDynamic(this, &UActivitiesManager::BiomeLoaded);
		}
		CacheIntent(ActivityId);
		return false;
	}
	if (UCinematicManagerComponent* Cinematics = FindRunningCinematic(GetContext()))
	{
		if (!IsCacheFull())
		{
			Cinematics->OnCinematicComplete.AddDynamic(this, &UActivitiesManager::CinematicFinished);
		}
		CacheIntent(ActivityId);
		return false;
	}
	// Compared only after the first two gates, so an unknown id can wait in the cache and is
	// dropped at its replay. The case must match as well: "dailychallenge" is refused, where the
	// plain FString comparison would accept it.
	if (!ActivityId.Equals(DailyChallengeIntent, ESearchCase::CaseSensitive))
	{
		return false;
	}
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetContext());
	if (Social == nullptr)
	{
		return false;
	}
	if (!Social->IsConnectedAndInGame())
	{
		if (!IsCacheFull())
		{
			Social->OnConnectingFinished.AddDynamic(this, &UActivitiesManager::ConnectionFinished);
			Social->BeginConnecting(false, false);
		}
		CacheIntent(ActivityId);
		return false;
	}
	USocialChallengeManager* Challenges = Social->GetChallengeManager();
	// A challenge already running refuses the intent for good instead of queuing it to start
	// afterwards.
	if (Challenges == nullptr || Challenges->IsChallengeModeActive())
	{
		return false;
	}
	if (!Challenges->HasRetrievedStateInformation())
	{
		if (!IsCacheFull())
		{
			Challenges->OnChallengeDataRefreshed.AddDynamic(this, &UActivitiesManager::ChallengeStatesUpdated);
		}
		CacheIntent(ActivityId);
		return false;
	}
	const int32 Tier = Challenges->GetPlayerChallengeTier();
	if (Tier <= 0)
	{
		return false;
	}
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(GetContext());
	// A pending screen or an open pause menu drops the intent too; a missing screen manager does
	// not block it.
	if (Screens != nullptr && (Screens->HasScreenPending() || Screens->GetScreenByClass(UPauseMenu::StaticClass()) != nullptr))
	{
		return false;
	}
	UCorvainGameplayStatics::EnableSceneRendering(GetContext());
	Challenges->StartChallenge(Challenges->GetActiveChallengeForTier(Tier, 0), true);
	return true;
}

void UActivitiesManager::CheckCachedIntents()
{
	// Taken out first: an intent deferred again goes back to the end, in order, and counts
	// against the bound of the new list, not beside its own old copy.
	const TArray<FString> Pending = MoveTemp(CachedIntentActivities);
	CachedIntentActivities.Reset();
	for (const FString& Intent : Pending)
	{
		// The result is not needed: an intent that must wait longer has put itself back in the
		// cache, and one started or refused is finished with.
		ActivityIntentRecieved(Intent);
	}
}

void UActivitiesManager::BiomeLoaded(EBiome Biome, EBiomeState NewBiomeState)
{
	// Other states keep the binding, so the handler goes on waiting for Running.
	if (NewBiomeState != EBiomeState::Running)
	{
		return;
	}
	if (UBiomeManager* Biomes = UBiomeManager::Get(GetContext()))
	{
		Biomes->OnBiomeStateChanged.RemoveDynamic(this, &UActivitiesManager::BiomeLoaded);
	}
	CheckCachedIntents();
}

void UActivitiesManager::CinematicFinished(UCinematicManagerComponent* CinematicManager)
{
	if (!IsValid(CinematicManager) || CinematicManager->IsCinematicRunning())
	{
		return;
	}
	// Unbound before the replay, because the replay may meet this gate again and bind anew; a
	// removal after it could take that new binding away.
	CinematicManager->OnCinematicComplete.RemoveDynamic(this, &UActivitiesManager::CinematicFinished);
	CheckCachedIntents();
}

void UActivitiesManager::ConnectionFinished()
{
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(GetContext());
	// If the attempt ended without a connection, both the binding and the cached intents stay, and
	// a later success still replays them.
	if (Social == nullptr || !Social->IsConnectedAndInGame())
	{
		return;
	}
	Social->OnConnectingFinished.RemoveDynamic(this, &UActivitiesManager::ConnectionFinished);
	CheckCachedIntents();
}

void UActivitiesManager::ChallengeStatesUpdated(USocialChallengeManager* ChallengeManager)
{
	if (!IsValid(ChallengeManager) || !ChallengeManager->HasRetrievedStateInformation())
	{
		return;
	}
	ChallengeManager->OnChallengeDataRefreshed.RemoveDynamic(this, &UActivitiesManager::ChallengeStatesUpdated);
	CheckCachedIntents();
}
