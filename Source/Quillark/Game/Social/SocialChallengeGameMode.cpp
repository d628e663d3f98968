/*
 * Runs a daily challenge as a temporary layer over the player's own game. ChallengeStart takes
 * snapshots of the save and the player, fixes the level seed, and then lets ApplyChallengeState
 * put the challenge's save state in place; each character that spawns afterwards is fitted out by
 * OnCharacterSpawned. Leaving the biome or the map, or joining another session, goes through
 * ChallengeAborted to the challenge manager. ChallengeEnd undoes the setup and grants the
 * completion reward. The order matters: snapshots come before changes, and the restore comes
 * before the reward.
 */
#include "Game/Social/SocialChallengeGameMode.h"

#include "CorvainAnalytics.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialChallengeTweakables.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameModeBase.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

namespace
{
	const FName DailyChallengeActivityFlag(TEXT("DailyChallengeActivity"));
	const FName NoStartingWeaponArgument(TEXT("bNoStartingWeapon"));

	const TCHAR* FinishTypeText(EChallengeFinishType FinishType)
	{
		switch (FinishType)
		{
		case EChallengeFinishType::Died:
			return TEXT("died");
		case EChallengeFinishType::Timeout:
			return TEXT("timeout");
		case EChallengeFinishType::GotToEnd:
			return TEXT("got_to_end");
		default:
			return TEXT("unknown");
		}
	}
}

void USocialChallengeGameMode::BeginPlayMode()
{
	Super::BeginPlayMode();
	ChallengeStart();
}

void USocialChallengeGameMode::EndPlayMode()
{
	Super::EndPlayMode();
	ChallengeEnd();
}

void USocialChallengeGameMode::TickPlayMode(float DeltaSeconds)
{
	if (bPlayModeActive)
	{
		UpdateFallenCorpses();
	}
	Super::TickPlayMode(DeltaSeconds);
}

float USocialChallengeGameMode::CalculateTimestamp()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	return Social != nullptr ? static_cast<float>(Social->GetTimestamp()) : Super::CalculateTimestamp();
}

float USocialChallengeGameMode::CalculateTimeRemaining()
{
	return TimeRemaining;
}

void USocialChallengeGameMode::GetModifiers(TSet<FName>& OutPlayerModifierNames, TSet<FName>& OutEnemyModifierNames)
{
	OutPlayerModifierNames.Append(ChallengeState.PositiveModifierNames);
	// Append adds to whatever the caller's sets already hold, and names present twice collapse
	// into one.
	OutEnemyModifierNames.Append(ChallengeState.NegativeModifierNames);
}

int64 USocialChallengeGameMode::GetActiveScoreId() const
{
	return ChallengeId;
}

void USocialChallengeGameMode::DoScoresUpdated()
{
	Super::DoScoresUpdated();
	CalculateFallenCorpses();
}

bool USocialChallengeGameMode::IsSuitableBiome(EBiome Biome) const
{
	// The first test matters when ChallengeBiome is itself NoBiome: without it, being in no biome
	// would count as a match.
	return Biome != EBiome::NoBiome && Biome == ChallengeBiome;
}

bool USocialChallengeGameMode::EnforceSingleSubmission() const
{
	return SocialChallengeTweakables::EnforceSingleSubmission.Get();
}

bool USocialChallengeGameMode::UseAdrenalineMultiplier() const
{
	return SocialChallengeTweakables::UseAdrenalineMultiplier.Get();
}

void USocialChallengeGameMode::BindRunEvents()
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->OnFinishLevel.AddUniqueDynamic(this, &USocialChallengeGameMode::OnFinishLevel);
		GameInstance->OnRestartGame.AddUniqueDynamic(this, &USocialChallengeGameMode::OnRestartGame);
		GameInstance->OnCharacterSpawned.AddUniqueDynamic(this, &USocialChallengeGameMode::OnCharacterSpawned);
	}
	// This native event has no unique add like the dynamic ones above, so the handle is kept as
	// the means of removing the binding.
	MatchStateHandle = FGameModeEvents::OnGameModeMatchStateSetEvent().AddUObject(this, &USocialChallengeGameMode::OnMatchStateChanged);
	bRunEventsBound = true;
}

void USocialChallengeGameMode::UnbindRunEvents()
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->OnFinishLevel.RemoveDynamic(this, &USocialChallengeGameMode::OnFinishLevel);
		GameInstance->OnRestartGame.RemoveDynamic(this, &USocialChallengeGameMode::OnRestartGame);
		GameInstance->OnCharacterSpawned.RemoveDynamic(this, &USocialChallengeGameMode::OnCharacterSpawned);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		// This binding is made in ChallengeStart and not in BindRunEvents, but it is released here
		// with the rest.
		Social->OnMultiplayerStateChanged.RemoveDynamic(this, &USocialChallengeGameMode::OnMultiplayerStatusChanged);
	}
	FGameModeEvents::OnGameModeMatchStateSetEvent().Remove(MatchStateHandle);
	MatchStateHandle.Reset();
	bRunEventsBound = false;
}

void USocialChallengeGameMode::ChallengeStart()
{
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	if (Social != nullptr)
	{
		ChallengeManager = Social->GetChallengeManager();
		Social->OnMultiplayerStateChanged.AddUniqueDynamic(this, &USocialChallengeGameMode::OnMultiplayerStatusChanged);
	}
	// No save or player data has been changed at this point, and ChallengeEnd tests the same
	// pointer, so it will not try to restore anything.
	if (ChallengeManager == nullptr)
	{
		return;
	}
	BiomeManager = UBiomeManager::Get(this);
	BindRunEvents();
	// Starts from defaults, so nothing from an earlier run remains if GetChallenge fills in little
	// or nothing.
	ChallengeState = FSocialChallengeGeneratedState();
	ChallengeManager->GetChallenge(ChallengeId, ChallengeState);

	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	if (GameInstance != nullptr)
	{
		FLevelGenParameters Params;
		Params.bInitialized = true;
		// The seed comes from the challenge, so players on the same challenge generate from the
		// same number. ChallengeEnd switches the fixed parameters off again.
		Params.RandomSeed = ChallengeState.Challenge.Seed;
		GameInstance->EnabledFixedLevelGenParameters(Params, true, true);
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->UpdateLevelGenParameters();
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		// Copied before ApplyChallengeState empties the save's game state, which later picks the
		// discovery flags out of this copy.
		InitialGameState = SaveGame->GameState;
	}
	if (GameInstance != nullptr)
	{
		// Turned on before ApplyChallengeState replaces the save's contents, and turned off in
		// ChallengeEnd.
		GameInstance->SetTransientSave(true);
	}

	APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalThirdPersonPlayerCharacter(this);
	// The writer starts at the beginning and does not shorten the array, so bytes of a longer
	// earlier snapshot would otherwise trail behind the new one.
	SavedPlayerState.Reset();
	if (Player != nullptr)
	{
		// Two snapshots with different uses: DefaultPlayerState is what PrepareCharacter starts
		// each challenge character from, while SavedPlayerState is the player's own progress, put
		// back at the end.
		DefaultPlayerState = Player->DefaultPlayerState;
		if (UCorvainPersistentDataComponent* PersistentData = Player->GetPersistentDataComponent())
		{
			FMemoryWriter Writer(SavedPlayerState, false);
			PersistentData->SerializeOwnerPersistentData(Writer);
		}
	}
	GameplayEffectToStoreStackSize.Reset();
	for (const TSubclassOf<UGameplayEffect>& EffectClass : GameplayEffectsToStore)
	{
		// Adds one entry per effect, 0 when there is no player, so the counts stay in step with
		// GameplayEffectsToStore for the restore.
		GameplayEffectToStoreStackSize.Add(Player != nullptr ? UCorvainAbilityBlueprintLibrary::PopGameplayEffectByClass(Player, EffectClass, -1) : 0);
	}
	// The challenge's modifiers, sorted by whom their definitions aim at.
	RefreshModifierNames();
	// Runs after the snapshots above, because it overwrites the save data they copy.
	ApplyChallengeState();

	UClass* CorpseClass = FallenCorpseActorClassReference.LoadSynchronous();
	// A class that fails to load or is not an actor is stored as null.
	FallenCorpseActorClass = CorpseClass != nullptr && CorpseClass->IsChildOf(AActor::StaticClass()) ? CorpseClass : nullptr;
	TimeRemaining = SocialChallengeTweakables::ChallengeDuration.Get();
	// A player who is already in the world spawned before OnCharacterSpawned was bound, so the
	// handler is called by hand.
	if (Player != nullptr)
	{
		OnCharacterSpawned(Player);
	}
}

void USocialChallengeGameMode::ApplyChallengeState()
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame != nullptr)
	{
		SaveGame->InventoryData = FInventorySaveData();
		SaveGame->GameState = FPersistentGameState();
		// Remembered before tutorials are switched off, so RestoreOriginalState can bring back the
		// player's own choice.
		bTutorialsWereEnabled = SaveGame->bTutorialsEnabled;
		SaveGame->bTutorialsEnabled = false;
		// Discoveries and collectibles stay known: the challenge's rooms show them as the player has them.
		for (const FName& Flag : InitialGameState.GameplayFlags)
		{
			const FString Lower = Flag.ToString().ToLower();
			// The words may stand anywhere in the flag's name, in any letter case:
			// "Map_Discovery_Cave" is kept, "MetGuide" is not.
			if (Lower.Contains(TEXT("discovery_")) || Lower.Contains(TEXT("collectible_")))
			{
				SaveGame->SetFlag(Flag);
			}
		}
		for (const FName& Flag : GetBiomeSetup().GameplayFlags)
		{
			SaveGame->SetFlag(Flag);
		}
		if (HasPlayerModifierArgument(NoStartingWeaponArgument))
		{
			// PrepareCharacter looks at this flag to decide whether the challenge's loadout is
			// handed out.
			SaveGame->SetFlag(USocialChallengeManager::StartingWeaponDisabledFlag);
		}
	}
	ACorvainPlayerState::ResetStatsForAllPlayers(this);
}

// Looks up the challenge's biome first, then the NoBiome entry, which serves as the default for
// biomes without their own. With neither, the setup is empty and grants nothing.
FSocialChallengeBiomeSetup USocialChallengeGameMode::GetBiomeSetup() const
{
	if (const FSocialChallengeBiomeSetup* Setup = BiomeSetup.Find(ChallengeState.Biome))
	{
		return *Setup;
	}
	const FSocialChallengeBiomeSetup* Fallback = BiomeSetup.Find(EBiome::NoBiome);
	return Fallback != nullptr ? *Fallback : FSocialChallengeBiomeSetup();
}

void USocialChallengeGameMode::OnCharacterSpawned(ACorvainCharacter* Character)
{
	if (Character == nullptr)
	{
		return;
	}
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(Character))
	{
		PrepareCharacter(*Player);
	}
	else
	{
		// Every character that is not a player character counts as an enemy here.
		for (const FName& Name : EnemyModifierNames)
		{
			Character->GetMetaModifierOwner()->SpawnMetaModifier(Name);
		}
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->OnLoaded();
	}
}

void USocialChallengeGameMode::PrepareCharacter(APlayerCharacter& Player)
{
	// Comes before the grants, so that reading the stored state cannot overwrite them.
	RestorePlayerState(DefaultPlayerState);
	if (UPlayerAbilitySystemComponent* Abilities = Cast<UPlayerAbilitySystemComponent>(Player.GetAbilitySystemComponent()))
	{
		Abilities->RefreshAbilityActorInfo();
		// The classes are gathered first because granting can change the ability list while it is
		// being walked.
		TArray<TSubclassOf<UGameplayAbility_Corvain>> Held;
		for (const FGameplayAbilitySpec& Spec : Abilities->GetActivatableAbilities())
		{
			if (Spec.Ability != nullptr && Spec.Ability->GetClass()->IsChildOf(UGameplayAbility_Corvain::StaticClass()))
			{
				Held.Add(Spec.Ability->GetClass());
			}
		}
		for (const TSubclassOf<UGameplayAbility_Corvain>& AbilityClass : Held)
		{
			UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, {AbilityClass, 0});
		}
		// Runs after the pass at level 0, so the setup has the last word: an ability already held
		// and listed at level 2 is granted at 0 and then at 2.
		for (const TPair<TSubclassOf<UGameplayAbility>, int32>& Grant : GetBiomeSetup().Abilities)
		{
			UClass* AbilityClass = Grant.Key.Get();
			// The map accepts any gameplay ability, but the grant call is used here with the
			// game's own ability type, so other entries are skipped.
			if (AbilityClass == nullptr || !AbilityClass->IsChildOf(UGameplayAbility_Corvain::StaticClass()))
			{
				continue;
			}
			UCorvainAbilitySystemComponent::GrantGameplayAbility(Abilities, {AbilityClass, Grant.Value});
			Player.Inventory->SaveAbility(Grant.Key, Grant.Value);
		}
	}
	for (const FName& Name : PlayerModifierNames)
	{
		Player.GetMetaModifierOwner()->SpawnMetaModifier(Name);
	}
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	// A missing save counts as "not disabled", so the loadout is still applied.
	if (ChallengeManager != nullptr && (SaveGame == nullptr || !SaveGame->GetFlag(USocialChallengeManager::StartingWeaponDisabledFlag)))
	{
		ChallengeManager->ApplyLoadout(ChallengeState.Loadout, &Player);
		// Cleared before GiveDefaultWeapons runs below. When the starting weapon is disabled, this
		// switch is left as it was.
		Player.bGiveDefaultPrimaryWeaponOnSpawn = false;
	}
	Player.GiveDefaultWeapons(false, true);
}

void USocialChallengeGameMode::RestorePlayerState(const TArray<uint8>& Bytes)
{
	APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	UCorvainPersistentDataComponent* PersistentData = Player != nullptr ? Player->GetPersistentDataComponent() : nullptr;
	if (PersistentData != nullptr)
	{
		// Reads through the same call that wrote the snapshot in ChallengeStart, so the bytes must
		// have the layout that call produces.
		FMemoryReader Reader(Bytes, false);
		PersistentData->SerializeOwnerPersistentData(Reader);
	}
}

void USocialChallengeGameMode::BiomeStarted()
{
	// Set before the request, so the flag is already in place whenever the friends' scores come
	// in.
	bFriendsCorpsePass = true;
	if (UCorvainArcadeManager* Manager = GetOwningManager())
	{
		Manager->RequestScores(ChallengeId, 0, UCorvainArcadeManager::MaxRowsPerPage, ESocialScoreFilter::Friends);
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	const bool bClient = World->GetNetMode() == NM_Client;
	TArray<AActor*> Doomed;
	for (const TSubclassOf<AActor>& Class : ActorClassBlacklist)
	{
		for (TActorIterator<AActor> It(World, Class); It; ++It)
		{
			// A client leaves replicated actors alone, since the server decides when those are
			// destroyed.
			if (!(bClient && It->GetIsReplicated()))
			{
				// Destroying waits until the world has been walked, so the iterator is not
				// disturbed. AddUnique matters when the list names both a class and its parent, as
				// one actor then matches twice.
				Doomed.AddUnique(*It);
			}
		}
	}
	for (AActor* Actor : Doomed)
	{
		Actor->Destroy();
	}
}

void USocialChallengeGameMode::BiomeStopped()
{
	ChallengeAborted();
}

void USocialChallengeGameMode::ChallengeAborted()
{
	// Several events can ask for an abort, so it goes ahead only while the manager still has this
	// mode as its active one.
	if (ChallengeManager != nullptr && ChallengeManager->GetActiveChallengeGameMode() == this)
	{
		ChallengeManager->AbortChallenge();
	}
}

void USocialChallengeGameMode::OnMatchStateChanged(FName StateName)
{
	const bool bFastBoot = BiomeManager != nullptr && BiomeManager->GetBootMode() == EBootMode::FastBoot;
	// On a normal boot a LeavingMap that comes before the first InProgress is ignored; after
	// InProgress it aborts the challenge. On a fast boot, LeavingMap aborts whether or not
	// InProgress was seen.
	if (StateName == MatchState::LeavingMap && (bFastBoot || bMatchInProgress))
	{
		ChallengeAborted();
	}
	else if (!bFastBoot && StateName == MatchState::InProgress)
	{
		bMatchInProgress = true;
	}
}

void USocialChallengeGameMode::OnMultiplayerStatusChanged()
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Joining someone else's session takes the player out of this run, so it counts as an abort;
	// other multiplayer states change nothing here.
	if (Social != nullptr && Social->GetMultiplayerState() == ESocialMultiplayerState::JoiningGameSession)
	{
		ChallengeAborted();
	}
}

void USocialChallengeGameMode::OnFinishLevel()
{
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->OverrideContinueNextLevelImmediately(false);
	}
}

void USocialChallengeGameMode::EndChallenge(bool bLoadLevel, bool bDoScreenFade)
{
	if (UCorvainSocialManager::Get(this) != nullptr && ChallengeManager != nullptr)
	{
		ChallengeManager->ReturnFromChallenge(bLoadLevel, bDoScreenFade);
	}
}

void USocialChallengeGameMode::ChallengeEnd()
{
	if (ChallengeManager == nullptr)
	{
		return;
	}
	::SendAnalyticsEvent(TEXT("challenge_end"), TEXT("int64:challenge_id"), FString::Printf(TEXT("%lld"), ChallengeId), TEXT("challenge_name"), ChallengeState.Name,
		TEXT("challenge_finish_type"), FinishTypeText(ScoreData.FinishType), TEXT("int64:challenge_score"), TotalScore, TEXT("int64:challenge_time"), ScoreData.ChallengeTime);
	if (bRunEventsBound)
	{
		UnbindRunEvents();
	}
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->EnabledFixedLevelGenParameters(FLevelGenParameters(), false, false);
		GameInstance->SetTransientSave(false);
	}
	// The reward below comes after this, so that restoring the player's state cannot undo it.
	RestoreOriginalState();
	// Only reaching the end earns the flag and the clarity; dying or running out of time leaves
	// just the restored state.
	if (UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0) != nullptr && ScoreData.FinishType == EChallengeFinishType::GotToEnd)
	{
		UCorvainGameplayStatics::SetPersistentGameplayFlag(this, DailyChallengeActivityFlag, true, true);
		if (const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
		{
			Social->AdjustClarity(static_cast<float>(ChallengeManager->ClarityForCompletion));
		}
	}
	// Ended once: a second end (an abort after the end) finds nothing left to restore.
	ChallengeManager = nullptr;
}

void USocialChallengeGameMode::RestoreOriginalState()
{
	APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	if (Player == nullptr)
	{
		return;
	}
	// The player's own switch comes back, not a forced "on": the snapshot holds no settings.
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->bTutorialsEnabled = bTutorialsWereEnabled;
	}
	ACorvainPlayerState::ResetStatsForAllPlayers(this);
	RestorePlayerState(SavedPlayerState);
	// Entries pair up by index. Counts of 3 and 0 push the first effect three times and the second
	// not at all; the double bound stops at the shorter list.
	for (int32 Index = 0; Index < GameplayEffectsToStore.Num() && Index < GameplayEffectToStoreStackSize.Num(); ++Index)
	{
		for (int32 Stack = 0; Stack < GameplayEffectToStoreStackSize[Index]; ++Stack)
		{
			UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Player, {GameplayEffectsToStore[Index]}, EGameplayEffectStackType::DefaultStack);
		}
	}
}
