/*
 * Binds one report object to a player's component events and turns them into lines that Log
 * prefixes with the player's name and hands to the sink. Most handlers write their line at once.
 * Three values carry over between events: the last adrenaline count, the level a fall started
 * from, and the heals summed until a timer flushes them. The player is held weakly, so handlers
 * that read it check it first.
 */
#include "Game/Debug/ProgressionReport.h"

#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "TimerManager.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Player/PlayerCharacter.h"

// Adrenaline, proficiency, sanity and inventory are used without a null check, so the player must
// have them by now. Each call makes a new report, so watching one player twice doubles the lines.
UProgressionReport* UProgressionReport::Watch(UObject* Outer, APlayerCharacter& Player, const FString& PlayerName, FLineSink Sink)
{
	UProgressionReport* Report = NewObject<UProgressionReport>(Outer);
	Report->Player = &Player;
	Report->PlayerName = PlayerName;
	Report->Sink = MoveTemp(Sink);
	UAdrenalineComponent* Adrenaline = Player.AdrenalineComponent;
	// Starts from the current count, so a report begun midway still counts right: with 9 kills
	// already made, a tenth that empties the count is told as 10.
	Report->LastProgression = Adrenaline->AdrenalineProgression;
	Adrenaline->OnAdrenalineLevelChanged.AddUniqueDynamic(Report, &UProgressionReport::OnAdrenalineLevelChanged);
	Adrenaline->OnAdrenalineProgressionChanged.AddUniqueDynamic(Report, &UProgressionReport::OnAdrenalineProgressionChanged);
	Adrenaline->OnAdrenalineReset.AddUniqueDynamic(Report, &UProgressionReport::OnAdrenalineReset);
	UProficiencyComponent* Proficiency = Player.ProficiencyComponent;
	Proficiency->OnLevelChanged.AddUniqueDynamic(Report, &UProgressionReport::OnProficiencyLevelChanged);
	UPlayerSanityComponent* Sanity = Player.PlayerSanity;
	Sanity->OnSanityChanged.AddUniqueDynamic(Report, &UProgressionReport::OnSanityChanged);
	UHealthComponent* Health = Player.GetHealthComponent();
	if (ensureMsgf(Health != nullptr, TEXT("The player %s has no health component, which its constructor makes"), *Player.GetName()))
	{
		Health->OnHealed.AddUniqueDynamic(Report, &UProgressionReport::OnHealed);
	}
	Player.Inventory->OnKeyAmountChanged.AddUniqueDynamic(Report, &UProgressionReport::OnKeyAmountChanged);
	UMetaModifierConnectionComponent* Connection = Player.GetMetaModifierConnection();
	if (ensureMsgf(Connection != nullptr, TEXT("The player %s has no meta-modifier connection component, which its constructor makes"), *Player.GetName()))
	{
		Connection->OnConnectionAdded.AddUniqueDynamic(Report, &UProgressionReport::OnModifierConnected);
		// OnConnectionAdded tells only of later connections, so modifiers connected before the
		// watch are bound here. They get no "connected" line.
		for (UMetaModifierBaseComponent* Connected : Connection->ConnectedMetaModifiers)
		{
			if (UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(Connected))
			{
				Modifier->OnCombinationEventTriggered.AddUniqueDynamic(Report, &UProgressionReport::OnCombinationEvent);
			}
		}
	}
	Report->WatchRank(Player);
	return Report;
}

// The first heal starts a one-second timer and later ones only add to the sum, so heals of 0.5,
// 0.5 and 1.0 within that second give one line of 2.0. Heals of other types are ignored.
void UProgressionReport::OnHealed(float HealedAmount, EHealType HealType)
{
	UWorld* World = Player.IsValid() ? Player->GetWorld() : nullptr;
	if (HealType != EHealType::MetaModifier || World == nullptr)
	{
		return;
	}
	PendingHeal += HealedAmount;
	if (!World->GetTimerManager().IsTimerActive(HealTimer))
	{
		World->GetTimerManager().SetTimer(HealTimer, FTimerDelegate::CreateUObject(this, &UProgressionReport::FlushHeals), 1.f, false);
	}
}

void UProgressionReport::OnKeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta)
{
	// Delta is negative for a loss and is negated for the line: a Delta of -9 with an Amount of 86
	// reads "lost 9 money, 86 left".
	if (KeyType == EInventoryKeyType::Currency && Delta < 0)
	{
		Log(FString::Printf(TEXT("lost %d money, %d left"), -Delta, Amount));
	}
}

void UProgressionReport::FlushHeals()
{
	const UHealthComponent* Health = Player.IsValid() ? Player->GetHealthComponent() : nullptr;
	if (PendingHeal > 0.f && Health != nullptr)
	{
		Log(FString::Printf(TEXT("healed %.1f (MetaModifier), health %.0f"), PendingHeal, Health->GetHealth()));
	}
	// Cleared even when nothing was told, so the next second starts from zero.
	PendingHeal = 0.f;
}

void UProgressionReport::OnModifierConnected(UMetaModifierConnectionComponent* Connection, UMetaModifierBaseComponent* Modifier)
{
	UMetaModifierComponent* Connected = Cast<UMetaModifierComponent>(Modifier);
	if (Connected == nullptr)
	{
		return;
	}
	Connected->OnCombinationEventTriggered.AddUniqueDynamic(this, &UProgressionReport::OnCombinationEvent);
	const APlayerCharacter* Watched = Player.Get();
	// Either money limit above 0 marks a modifier that depends on money. Others are still bound
	// above, but their connection is not told.
	if ((Connected->MinAcceptableMoney > 0 || Connected->MaxAcceptableMoney > 0) && Watched != nullptr)
	{
		Log(FString::Printf(TEXT("%s connected (money %d)"), *Connected->CodeName.ToString(), Watched->Inventory->GetMoney()));
	}
}

void UProgressionReport::OnCombinationEvent(UMetaModifierComponent* Modifier, EMetaModifierEventType EventType)
{
	if (Modifier != nullptr)
	{
		Log(FString::Printf(TEXT("%s: %s"), *Modifier->CodeName.ToString(), *StaticEnum<EMetaModifierEventType>()->GetNameStringByValue(static_cast<int64>(EventType))));
	}
}

void UProgressionReport::WatchRank(APlayerCharacter& Watched)
{
	if (UMultiplayerRankComponent* Rank = Watched.FindComponentByClass<UMultiplayerRankComponent>())
	{
		Rank->OnRankChanged.AddUObject(this, &UProgressionReport::OnRankChanged);
		// The weak binding drops the lambda's call once this report is gone. Rank is captured as a
		// plain pointer, which holds because the delegate belongs to Rank itself.
		Rank->OnRankRewards.AddWeakLambda(this, [this, Rank](int32 Reached, int32 Clarity) {
			Log(FString::Printf(TEXT("rank %d (%d points), clarity +%d"), Reached, Rank->RankPoints, Clarity));
		});
		// The partner's rank (the guest's on the host) is told once: its points arrive before
		// the referee sees the player. A solo player earns none and is told nothing.
		if (!Watched.IsLocallyControlled())
		{
			OnRankChanged(Rank);
		}
	}
	if (UMultiplayerRewardsComponent* Rewards = Watched.FindComponentByClass<UMultiplayerRewardsComponent>())
	{
		Rewards->OnTierChanged.AddWeakLambda(this, [this](const UMultiplayerRewardsComponent* Changed) {
			Log(FString::Printf(TEXT("reward tier %d (progress %d)"), Changed->Tier, Changed->Progress));
		});
	}
}

void UProgressionReport::OnRankChanged(const UMultiplayerRankComponent* Rank)
{
	// The rank is worked out from the points rather than taken from a stored rank.
	Log(FString::Printf(TEXT("rank %d (%d points)"), Rank->GetRankForPoints(Rank->RankPoints), Rank->RankPoints));
}

void UProgressionReport::Log(const FString& Line) const
{
	if (Sink)
	{
		Sink(FString::Printf(TEXT("%s %s"), *PlayerName, *Line));
	}
}

void UProgressionReport::OnAdrenalineLevelChanged(int32 OldLevel, int32 NewLevel)
{
	const UAdrenalineComponent* Adrenaline = Player.IsValid() ? Player->AdrenalineComponent : nullptr;
	if (Adrenaline == nullptr)
	{
		return;
	}
	// A fall is not told here but remembered for OnAdrenalineReset. The maximum keeps the highest
	// start if the fall comes in steps: 3 to 2, then 2 to 1, leaves 3.
	if (NewLevel < OldLevel)
	{
		FellFrom = FMath::Max(FellFrom, OldLevel);
		return;
	}
	// A count of 0 means the kill that gained the level also emptied the count, so that kill is
	// added to the last announced one: 9 announced gives 10.
	const int32 Kills = Adrenaline->AdrenalineProgression != 0 ? Adrenaline->AdrenalineProgression : LastProgression + 1;
	FString Line = FString::Printf(TEXT("adrenaline level %d (%d kills)"), NewLevel, Kills);
	TArray<FString> Rewards;
	// A jump over several levels collects the rewards of each one passed: from 1 to 3 it takes
	// those of levels 2 and 3.
	for (int32 Level = OldLevel + 1; Level <= NewLevel; ++Level)
	{
		Rewards.Append(Adrenaline->GetAdrenalineLevelRewards(Level).Metamodifiers);
	}
	if (Rewards.Num() > 0)
	{
		Line += TEXT(", gained ") + FString::Join(Rewards, TEXT(", "));
	}
	Log(Line);
}

void UProgressionReport::OnAdrenalineProgressionChanged(int32 NewEnemiesKilledCount)
{
	LastProgression = NewEnemiesKilledCount;
}

void UProgressionReport::OnAdrenalineReset()
{
	const UAdrenalineComponent* Adrenaline = Player.IsValid() ? Player->AdrenalineComponent : nullptr;
	// Without a remembered fall the current level is told, or 0 when the player is gone. FellFrom
	// is then set back to -1, since 0 would count as a remembered level.
	const int32 Was = FellFrom >= 0 ? FellFrom : (Adrenaline != nullptr ? Adrenaline->GetAdrenalineLevel() : 0);
	FellFrom = -1;
	Log(FString::Printf(TEXT("adrenaline reset by a hit (was %d)"), Was));
}

void UProgressionReport::OnProficiencyLevelChanged(UProficiencyComponent* Proficiency, bool bIncreased)
{
	if (Proficiency != nullptr)
	{
		Log(FString::Printf(TEXT("proficiency level %d"), Proficiency->GetLevel()));
	}
}

void UProgressionReport::OnSanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, const ASanityState* NewSanityState)
{
	const UPlayerSanityComponent* Sanity = Player.IsValid() ? Player->PlayerSanity : nullptr;
	// Sanity changes within one state are not told. The state is named from the sanity value,
	// negative at 0 or below, and not from NewSanityState.
	if (bSanityStateChanged && Sanity != nullptr)
	{
		const bool bEmpty = Sanity->GetSanity() <= 0.f;
		Log(FString::Printf(TEXT("sanity %.0f: limit, %s state"), Sanity->GetSanity(), bEmpty ? TEXT("negative") : TEXT("positive")));
	}
}
