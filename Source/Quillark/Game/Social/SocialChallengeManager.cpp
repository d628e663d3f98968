#include "Game/Social/SocialChallengeManager.h"

#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Arcade/ArcadeModifierPicker.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeGameMode.h"
#include "Game/Social/SocialChallengeTweakables.h"
#include "Game/Social/SocialConfig.h"
#include "Math/RandomStream.h"
#include "Quillark.h"

const FName USocialChallengeManager::StartingWeaponDisabledFlag(TEXT("StartingWeaponDisabled"));

namespace
{
	// The first challenge day: challenge names count their days from it.
	const FDateTime FirstChallengeDay(2020, 9, 25);
	constexpr int64 ChallengeDayTicks = 864000000000LL;
	constexpr double ChallengeDaySeconds = 86400.0;
}

USocialChallengeManager::USocialChallengeManager()
	: FadeColor(FLinearColor::FromSRGBColor(FColor(3, 18, 18, 255)))
{
	AllowTierUnlockNotificationsRooms = {TEXT("AF_Start_03"), TEXT("SW_Start_00")};
}

void USocialChallengeManager::BeginDestroy()
{
	// A run cut short by the manager going away still gives the player's profile back.
	AbortChallenge();
	Super::BeginDestroy();
}

void USocialChallengeManager::Initialize()
{
	Super::Initialize();
	// Made while the social manager starts up, before the game instance hands it out.
	if (SocialManager == nullptr)
	{
		SocialManager = Cast<UCorvainSocialManager>(GetOuter());
	}
	if (ensureMsgf(SocialManager != nullptr, TEXT("The challenge manager %s is made only by a social manager, its outer"), *GetName()))
	{
		SocialManager->OnConnected.AddUniqueDynamic(this, &USocialChallengeManager::OnConnected);
		SocialManager->OnDisconnected.AddUniqueDynamic(this, &USocialChallengeManager::OnDisconnected);
	}
	if (SocialChallengeTweakables::DumpModifierNames.Get())
	{
		const TArray<FName> Positive = UInventory::GetModifierCodeNames(EMetaModifierType::Challenge_Positive);
		const TArray<FName> Negative = UInventory::GetModifierCodeNames(EMetaModifierType::Challenge_Negative);
		UE_LOG(LogQuillark, Log, TEXT("Challenge: %d positive and %d negative challenge modifiers"), Positive.Num(), Negative.Num());
	}
	InitAssets();
}

void USocialChallengeManager::InitializePostGameState()
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Biomes == nullptr || Biomes->IsBeingDestroyed())
	{
		return;
	}
	Biomes->OnBiomeChanged.AddUniqueDynamic(this, &USocialChallengeManager::OnBiomeChanged);
	Biomes->OnBiomeStateChanged.AddUniqueDynamic(this, &USocialChallengeManager::OnBiomeStateChanged);
	// A run that opened the challenge biome's level carries on in the new world.
	FollowRunToWorld();
}

UCorvainArcadePlayMode* USocialChallengeManager::GetPlayMode() const
{
	return ChallengeGameModeInstance;
}

void USocialChallengeManager::OnConnected()
{
	RefreshChallengeStates();
	if (SocialChallengeTweakables::ForceTier.Get() >= 0)
	{
		DEBUG_SetTier(SocialChallengeTweakables::ForceTier.Get());
	}
}

void USocialChallengeManager::OnDisconnected()
{
	ClearStates();
	OnChallengeDataRefreshed.Broadcast(this);
}

void USocialChallengeManager::ClearStates()
{
	ChallengeRecords.Reset();
	ChallengeStates.Reset();
	bHasStateInformation = false;
}

void USocialChallengeManager::RefreshChallengeStates()
{
	ChallengeRecords.Reset();
	StateTimestamp = SocialManager != nullptr ? SocialManager->GetTimestamp() : 0.0;
	bHasStateInformation = true;
	for (int32 DayOffset = 0; DayOffset <= GetMaxHistoricalData(); ++DayOffset)
	{
		for (const FSocialChallenge& Challenge : USocialConfig::GetActiveChallenges(StateTimestamp, DayOffset))
		{
			ChallengeRecords.Add(Challenge);
			FSocialChallengeGeneratedState State = GenerateStateFromSeed(static_cast<uint32>(Challenge.Seed), Challenge.Tier, Challenge.StartTime);
			State.Challenge = Challenge;
			ChallengeStates.FindOrAdd(Challenge.Id) = MoveTemp(State);
		}
	}
	OnChallengeDataRefreshed.Broadcast(this);
}

FString USocialChallengeManager::MakeChallengeName(int32 Tier, double Timestamp) const
{
	const FDateTime Date = SocialManager != nullptr ? SocialManager->ConvertTimestampToDateTime(Timestamp) : FDateTime(1970, 1, 1);
	const int64 Days = (Date.GetTicks() - FirstChallengeDay.GetTicks()) / ChallengeDayTicks;
	return FString::Printf(TEXT("T%01dC%04lld"), Tier, Days);
}

const FSocialChallengeTier* USocialChallengeManager::GetTierEntry(int32 Tier) const
{
	if (Tiers.IsEmpty())
	{
		return nullptr;
	}
	const int32 Count = Tiers.Num();
	return &Tiers[((Tier % Count) + Count) % Count];
}

void USocialChallengeManager::PickModifiers(FRandomStream& Stream, FSocialChallengeGeneratedState& OutState) const
{
	FArcadeModifierPicker Picker;
	Picker.PositiveCandidates = UInventory::GetModifierCodeNames(EMetaModifierType::Challenge_Positive);
	Picker.NegativeCandidates = UInventory::GetModifierCodeNames(EMetaModifierType::Challenge_Negative);
	Picker.Infos = UInventory::GetChallengeModifierSpawnInfo();
	Picker.FillPool();
	Picker.Stream = Stream;
	Picker.PickModifiers(2, 4);
	Stream = Picker.Stream;
	OutState.PositiveModifierNames = Picker.SelectedPositive;
	OutState.NegativeModifierNames = Picker.SelectedNegative;
}

FSocialChallengeGeneratedState USocialChallengeManager::GenerateStateFromSeed(uint32 Seed, int32 Tier, double Timestamp)
{
	FSocialChallengeGeneratedState State;
	State.Name = MakeChallengeName(Tier, Timestamp);
	FRandomStream Stream;
	Stream.Initialize(static_cast<int32>(Seed + static_cast<uint32>(DebugSeedOffset)));
	PickModifiers(Stream, State);
	const uint32 LoadoutSeed = static_cast<uint32>(Stream.GetCurrentSeed());
	State.Loadout = GenerateLoadout(static_cast<int32>(LoadoutSeed));

	// The biome has a stream of its own, so that the tier changes it while the modifiers stay.
	const uint32 TierBits = static_cast<uint32>(Tier);
	Stream.Initialize(static_cast<int32>((TierBits * 31u) ^ (LoadoutSeed << (TierBits & 31u))));
	if (SocialChallengeTweakables::UseDebugBiome.Get())
	{
		State.Biome = EBiome::Debug_Minimal;
		return State;
	}
	const FSocialChallengeTier* Entry = GetTierEntry(Tier);
	if (Entry != nullptr && !Entry->BiomePool.IsEmpty())
	{
		State.Biome = Entry->BiomePool[Stream.RandHelper(Entry->BiomePool.Num())];
	}
	return State;
}

bool USocialChallengeManager::IsTierReached(const UCorvainSaveGame& SaveGame, const FSocialChallengeTier& Tier) const
{
	for (const EBiome Biome : Tier.RequiredBiomes)
	{
		if (!SaveGame.GameState.BiomesEntered.Contains(Biome))
		{
			return false;
		}
	}
	for (const FName& Thing : Tier.RequiredThings)
	{
		if (SaveGame.GetThingStatsCount(Thing) <= 0)
		{
			return false;
		}
	}
	return true;
}

int32 USocialChallengeManager::GetPlayerChallengeTier()
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (SaveGame == nullptr)
	{
		return Tiers.Num() - 1;
	}
	for (int32 Index = 0; Index < Tiers.Num(); ++Index)
	{
		if (!IsTierReached(*SaveGame, Tiers[Index]))
		{
			return Index - 1;
		}
	}
	return Tiers.Num() - 1;
}

ESocialChallengeModeAvailability USocialChallengeManager::GetChallengeModeAvailability()
{
	// Tier 0 stands for the locked state; an unmet first tier (-1) does not.
	if (GetPlayerChallengeTier() == 0)
	{
		return ESocialChallengeModeAvailability::NotUnlocked;
	}
	return UCorvainMultiplayerStatics::IsMultiplayer(this) ? ESocialChallengeModeAvailability::Unavailable : ESocialChallengeModeAvailability::Available;
}

TArray<FSocialChallengeGeneratedState> USocialChallengeManager::GetActiveChallenges(int32 DayOffset)
{
	const double DayStart = USocialConfig::GetChallengeStartTime(StateTimestamp, DayOffset);
	TArray<FSocialChallengeGeneratedState> States;
	for (const TPair<int64, FSocialChallengeGeneratedState>& Pair : ChallengeStates)
	{
		if (Pair.Value.Challenge.StartTime == DayStart)
		{
			States.Add(Pair.Value);
		}
	}
	return States;
}

FSocialChallengeGeneratedState USocialChallengeManager::GetActiveChallengeForTier(int32 Tier, int32 DayOffset)
{
	const TArray<FSocialChallengeGeneratedState> States = GetActiveChallenges(DayOffset);
	for (const FSocialChallengeGeneratedState& State : States)
	{
		if (State.Challenge.Tier == Tier)
		{
			return State;
		}
	}
	if (!States.IsEmpty())
	{
		return States[0];
	}
	FSocialChallengeGeneratedState Invalid;
	Invalid.Name = TEXT("Invalid");
	Invalid.Challenge.Tier = Tier;
	Invalid.Biome = EBiome::AlienForest;
	return Invalid;
}

FSocialChallengeGeneratedState USocialChallengeManager::GetActiveChallengeForPlayerTier(int32 DayOffset)
{
	return GetActiveChallengeForTier(GetPlayerChallengeTier(), DayOffset);
}

FDateTime USocialChallengeManager::GetActiveChallengeStartTime(int32 DayOffset)
{
	const double Start = GetActiveChallengeForPlayerTier(DayOffset).Challenge.StartTime;
	return SocialManager != nullptr ? SocialManager->ConvertTimestampToDateTime(Start) : FDateTime(1970, 1, 1);
}

FString USocialChallengeManager::GetChallengeTimeRemaining(const FSocialChallengeGeneratedState& State)
{
	const double Now = SocialManager != nullptr ? SocialManager->GetTimestamp() : 0.0;
	const double Remaining = FMath::Max(State.Challenge.EndTime - Now, 0.0);
	// A day is all a challenge lasts; the bound keeps a wild end time from overflowing the cast.
	return UCorvainHelperLibrary::FormatDuration(static_cast<int64>(FMath::Min(Remaining, 1.0e12)));
}

bool USocialChallengeManager::GetPlayerChallengeScore(const FSocialChallengeGeneratedState& State, FSocialChallengeScore& Score)
{
	return GetSubmittedScore(State.Challenge.Id, Score);
}

bool USocialChallengeManager::GetChallenge(int64 Id, FSocialChallengeGeneratedState& OutState) const
{
	const FSocialChallengeGeneratedState* Found = bHasStateInformation ? ChallengeStates.Find(Id) : nullptr;
	if (Found == nullptr)
	{
		return false;
	}
	OutState = *Found;
	return true;
}

void USocialChallengeManager::GetActiveIds(int32 DayOffset, TArray<int64>& OutIds) const
{
	// The states' ids straight from the map, in its order: no copy of the states.
	const double DayStart = USocialConfig::GetChallengeStartTime(StateTimestamp, DayOffset);
	for (const TPair<int64, FSocialChallengeGeneratedState>& Pair : ChallengeStates)
	{
		if (Pair.Value.Challenge.StartTime == DayStart)
		{
			OutIds.Add(Pair.Value.Challenge.Id);
		}
	}
}

bool USocialChallengeManager::HasCompletedTodaysChallenge()
{
	if (!bHasStateInformation)
	{
		return false;
	}
	FSocialChallengeScore Score;
	return GetSubmittedScore(GetActiveChallengeForPlayerTier(0).Challenge.Id, Score);
}

bool USocialChallengeManager::HasStartedChallengeId(const FSocialChallengeGeneratedState& State)
{
	return SocialManager != nullptr && SocialManager->GetPlayerState().StartedChallengeIds.Contains(State.Challenge.Id);
}

void USocialChallengeManager::TickChallenges(float DeltaSeconds)
{
	CheckDayRollOver();
	PruneStartedChallenges();
	UpdateTierUnlockNotification(DeltaSeconds);
	UpdateAvailability();
	UpdateCountdowns(DeltaSeconds);
}

void USocialChallengeManager::CheckDayRollOver()
{
	if (!bHasStateInformation || IsRefreshingRankings() || SocialManager == nullptr)
	{
		return;
	}
	// Compared in double precision: a single-precision Unix time is a minute coarse.
	const double Now = SocialManager->GetTimestamp();
	const double DayStart = USocialConfig::GetChallengeStartTime(StateTimestamp, 0);
	const bool bDayOver = ChallengeRecords.ContainsByPredicate([DayStart, Now](const FSocialChallenge& Record)
	{
		return Record.StartTime == DayStart && Record.EndTime < Now;
	});
	if (bDayOver)
	{
		ClearStates();
		RefreshChallengeStates();
	}
}

void USocialChallengeManager::PruneStartedChallenges()
{
	if (SocialManager == nullptr)
	{
		return;
	}
	const double Now = SocialManager->GetTimestamp();
	SocialManager->GetPlayerState().StartedChallengeIds.RemoveAll([Now](int64 Id)
	{
		const double Day = static_cast<double>(static_cast<uint32>(Id & 0xFFFFFFFFLL));
		return Now > Day * ChallengeDaySeconds + ChallengeDaySeconds;
	});
}

void USocialChallengeManager::UpdateAvailability()
{
	const ESocialChallengeModeAvailability Availability = GetChallengeModeAvailability();
	if (Availability != LastAvailability)
	{
		LastAvailability = Availability;
		OnChallengeModeAvailabilityChanged.Broadcast(this, Availability);
	}
}

void USocialChallengeManager::OnBiomeChanged(EBiome NewBiome)
{
	if (NewBiome == EBiome::NoBiome || NewBiome == LastBiome)
	{
		return;
	}
	// The biome left counts: entered for the ladder once the player moved on from it.
	if (!IsChallengeModeActive())
	{
		MarkBiomeEntered(LastBiome);
		if (LastBiome != EBiome::NoBiome)
		{
			MarkBiomeCompleted(LastBiome);
		}
	}
	LastBiome = NewBiome;
}

void USocialChallengeManager::BiomeHasChanged(EBiome OldBiome, EBiome NewBiome)
{
	if (IsChallengeModeActive())
	{
		return;
	}
	if (OldBiome != EBiome::NoBiome)
	{
		MarkBiomeEntered(NewBiome);
	}
	if (NewBiome != EBiome::NoBiome)
	{
		MarkBiomeCompleted(NewBiome);
	}
}

void USocialChallengeManager::MarkBiomeEntered(EBiome Biome)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->GameState.BiomesEntered.AddUnique(Biome);
	}
}

void USocialChallengeManager::MarkBiomeCompleted(EBiome Biome)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->GameState.BiomesCompleted.AddUnique(Biome);
	}
}
