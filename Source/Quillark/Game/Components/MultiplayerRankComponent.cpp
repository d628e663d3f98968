/*
 * Keeps a character's rank points and derives the rank from them whenever it is needed. Points
 * start from a save game: the host reads its own, and a client sends its own to the server once.
 * Afterwards kills and boss statistics add points on the server, where a higher rank pays clarity
 * through a multicast. The points replicate back, and the client's handler saves them, shows the
 * rank effect and tells listeners. The two point formulas must stay inverses of each other, since
 * loading checks, rewards and saving all rely on them.
 */
#include "Game/Components/MultiplayerRankComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "EffectContainer.h"
#include "EffectContainerBlueprintLibrary.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "Quillark.h"
#include "UpdateThingStatsParams.h"

namespace
{
	bool IsLivePlayer(const APlayerCharacter* Player)
	{
		return IsValid(Player) && !Player->IsActorBeingDestroyed();
	}

	int32 SaturatingAdd(int32 A, int32 B)
	{
		// The sum is formed in 64 bits, so it cannot wrap before it is clamped; MAX_int32 plus 1
		// stays MAX_int32.
		return static_cast<int32>(FMath::Clamp(static_cast<int64>(A) + B, static_cast<int64>(MIN_int32), static_cast<int64>(MAX_int32)));
	}
}

UMultiplayerRankComponent::UMultiplayerRankComponent()
{
	SetIsReplicatedByDefault(true);
	// Activation follows the multiplayer status instead, set in BeginPlay and again at each status
	// change.
	bAutoActivate = false;
	PrimaryComponentTick.bCanEverTick = false;
}

void UMultiplayerRankComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UMultiplayerRankComponent, RankPoints);
}

void UMultiplayerRankComponent::BeginPlay()
{
	Super::BeginPlay();
	APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	UWorld* World = GetWorld();
	const bool bServer = World != nullptr && World->GetNetMode() != NM_Client;
	// Kills are counted only where the points are owned; clients receive the outcome by
	// replication.
	if (IsLivePlayer(Player) && bServer)
	{
		Player->OnEnemyKilled.AddUniqueDynamic(this, &ThisClass::OwnerEnemyKilled);
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (BossPoints > 0 && SaveGame != nullptr)
	{
		SaveGame->OnThingStatsChanged.AddUniqueDynamic(this, &ThisClass::ThingStatsChanged);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &ThisClass::MultiplayerStatusChanged);
		SetActive(UCorvainMultiplayerStatics::IsMultiplayer(this));
	}
	if (SaveGame != nullptr)
	{
		if (GetOwner() != nullptr && GetOwner()->HasAuthority())
		{
			// The host's own character takes the host's points; the guest's waits for the guest's.
			const APlayerCharacter* Other = UCorvainGameplayStatics::GetOtherPlayerCharacter(this, Player);
			if (Other == nullptr || !Other->HasBeenLocallyControlled())
			{
				// Assigned directly rather than through AddRankPoints, so ranks earned in earlier
				// sessions are not rewarded again.
				RankPoints = SaveGame->MultiplayerData.RankPoints;
			}
		}
		else if (GetOwner() != nullptr && GetOwner()->GetNetConnection() != nullptr)
		{
			// Only the client's own character has a connection to send on; the partner's copy
			// would only be dropped with a warning.
			ServerSetClientValue(SaveGame->MultiplayerData.RankPoints);
		}
	}
	// Sent whichever way the points were set, so listeners get a first state. On a client this can
	// precede the server's answer to the value just sent.
	OnRankChanged.Broadcast(this);
	OnRankPointsChanged.Broadcast(this);
}

int32 UMultiplayerRankComponent::GetPointsNeededForRank(int32 Rank) const
{
	if (Rank <= 0)
	{
		return 0;
	}
	// In 64 bits: a large rank's points would not fit, and are held at the largest count.
	const int64 R = Rank;
	// Each rank costs PointsNeededForRankIncreasePerRank more than the one before. With a base of
	// 10 and an increase of 5, rank 3 needs 3 * 10 + 5 * 3 * 2 / 2 = 45, which is 10 + 15 + 20.
	const int64 Points = R * BasePointsNeededForRank + static_cast<int64>(PointsNeededForRankIncreasePerRank) * R * (R - 1) / 2;
	return static_cast<int32>(FMath::Clamp(Points, static_cast<int64>(MIN_int32), static_cast<int64>(MAX_int32)));
}

// The inverse of GetPointsNeededForRank: the highest rank whose total the points reach. With a
// base of 10 and an increase of 5, 44 points give rank 2 and 45 give rank 3. Apart from the case
// of two zero steps, the result is not capped at MaxRank; a caller that needs the cap clamps it.
int32 UMultiplayerRankComponent::GetRankForPoints(int32 Points) const
{
	const int64 Base = BasePointsNeededForRank;
	const int64 Increase = PointsNeededForRankIncreasePerRank;
	if (Points < 0 || Base < 0 || Increase < 0 || (Base == 0 && Increase == 0))
	{
		// Steps that do not grow would give every rank at once; content that sets them so gets
		// the highest rank, and negative points or steps none.
		return Points >= 0 && Base == 0 && Increase == 0 ? MaxRank : 0;
	}
	const auto Needed = [Base, Increase](int64 R) { return R * Base + Increase * R * (R - 1) / 2; };
	// T(r) ≤ P solved for r, then corrected for rounding.
	int64 Rank = 0;
	// Equal steps need a plain division, as the quadratic below would divide by zero. Base is
	// above 0 here because both being 0 has already returned.
	if (Increase == 0)
	{
		Rank = Points / Base;
	}
	else
	{
		// Needed(R) rewritten as A * R * R + B * R. For a base of 10 and an increase of 5, A is
		// 2.5 and B is 7.5, so 45 points give (-7.5 + 22.5) / 5 = 3.
		const double A = 0.5 * static_cast<double>(Increase);
		const double B = static_cast<double>(Base) - A;
		Rank = static_cast<int64>((-B + FMath::Sqrt(B * B + 4.0 * A * Points)) / (2.0 * A));
	}
	Rank = FMath::Max<int64>(Rank, 0);
	while (Rank > 0 && Needed(Rank) > Points)
	{
		--Rank;
	}
	// Ends because at least one step is positive, so the needed total eventually passes the
	// points.
	while (Needed(Rank + 1) <= Points)
	{
		++Rank;
	}
	return static_cast<int32>(FMath::Min<int64>(Rank, MAX_int32));
}

void UMultiplayerRankComponent::AddRankPoints(int32 Points)
{
	const UWorld* World = GetWorld();
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	// A locally controlled character gains nothing here, so on a host only the guest's character
	// advances.
	if (World == nullptr || World->GetNetMode() == NM_Client || (Player != nullptr && Player->IsLocallyControlled()))
	{
		return;
	}
	// Taken before the points change, since the old rank cannot be recovered afterwards.
	const int32 OldRank = FMath::Clamp(GetRankForPoints(RankPoints), 0, MaxRank);
	if (GetRankForPoints(RankPoints) >= MaxRank)
	{
		return;
	}
	RankPoints = SaturatingAdd(RankPoints, Points);
	const int32 NewRank = FMath::Clamp(GetRankForPoints(RankPoints), 0, MaxRank);
	if (NewRank != OldRank)
	{
		HandleRankChanged(OldRank, NewRank);
	}
}

void UMultiplayerRankComponent::HandleRankChanged(int32 OldRank, int32 NewRank)
{
	if (OldRank < NewRank)
	{
		// RankPoints must already hold the new total, because the reward reads the rank from it
		// again.
		GiveRankRewards();
	}
	OnRankChanged.Broadcast(this);
}

// Runs on the server after points are added and on a client after they replicate. Only the server
// pays, so the clarity is given once, while the effect is spawned on both paths.
void UMultiplayerRankComponent::GiveRankRewards()
{
	AActor* Owner = GetOwner();
	if (IsLivePlayer(Cast<APlayerCharacter>(Owner)) && GetNetMode() != NM_Client)
	{
		// Guards the division below against a step of 0.
		if (TokamakRewardStepCount == 0)
		{
			TokamakRewardStepCount = 1;
		}
		// Several ranks gained at once pay once, for the rank reached.
		const int32 Rank = GetRankForPoints(RankPoints);
		// The integer division comes first, so the bonus grows only at full steps. At rank 12 with
		// a step of 5, an additive amount of 10 and a base of 20, this is 2 * 10 + 20 = 40.
		const int32 Clarity = Rank / TokamakRewardStepCount * TokamakAdditiveAmount + BaseTokamakRewardPerRank;
		Multicast_GiveClarity(Rank, Clarity);
	}
	if (RankUpEffect != nullptr && RankUpEffect->IsChildOf(AEffectContainer::StaticClass()))
	{
		UEffectContainerBlueprintLibrary::SpawnEffectContainer(RankUpEffect, Owner, false);
	}
}

void UMultiplayerRankComponent::Multicast_GiveClarity_Implementation(int32 RewardRank, int32 ClariryAmountToGive)
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Paid where the ranked character is controlled: the guest's own machine.
	if (IsValid(Player) && IsValid(Social) && Player->IsLocallyControlled())
	{
		Social->AdjustClarity(static_cast<float>(ClariryAmountToGive));
		OnRankRewards.Broadcast(RewardRank, ClariryAmountToGive);
	}
}

void UMultiplayerRankComponent::ServerSetClientValue_Implementation(int32 ClientPoints)
{
	if (const TCHAR* Refusal = RefusalOfClientValue(ClientPoints))
	{
		UE_LOG_RATE_LIMITED(RefusedClientValueWarning, UGameplayStatics::GetRealTimeSeconds(this), LogQuillark,
			TEXT("ServerSetClientValue dropped on %s: %s"), *GetNameSafe(GetOwner()), Refusal);
		return;
	}
	// Set only on acceptance, so a refused value does not use up the single chance.
	bClientValueSet = true;
	RankPoints = ClientPoints;
	// Broadcast here because OnRep_RankPoints returns at once on anything but a client.
	OnRankChanged.Broadcast(this);
	OnRankPointsChanged.Broadcast(this);
}

bool UMultiplayerRankComponent::ServerSetClientValue_Validate(int32 ClientPoints)
{
	// Refused values are logged and dropped by the body; they are no reason to drop the player.
	return true;
}

// Returns null when the value may be taken, otherwise a literal for the log that needs no freeing.
// A call without a remote sender skips only the connection comparison.
const TCHAR* UMultiplayerRankComponent::RefusalOfClientValue(int32 ClientPoints) const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	const UNetConnection* Sender = UNetDriver::FindRemoteCallSender(this, TEXT("ServerSetClientValue"));
	if (Player == nullptr || Player->HasBeenLocallyControlled() || (Sender != nullptr && Player->GetNetConnection() != Sender))
	{
		return TEXT("not the sender's own character");
	}
	if (ClientPoints < 0 || ClientPoints > GetPointsNeededForRank(MaxRank))
	{
		return TEXT("points outside 0 and the highest rank's");
	}
	if (bClientValueSet)
	{
		return TEXT("the points were set once already");
	}
	return nullptr;
}

void UMultiplayerRankComponent::MultiplayerStatusChanged()
{
	SetActive(UCorvainMultiplayerStatics::IsMultiplayer(this));
}

void UMultiplayerRankComponent::OwnerEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	// The exact class is looked up, so a subclass of an ignored type still earns its point.
	if (IsValid(Enemy) && !IgnoredEnemyTypes.Contains(TSoftClassPtr<AEnemyBase>(Enemy->GetClass())))
	{
		AddRankPoints(1);
	}
}

void UMultiplayerRankComponent::ThingStatsChanged(const FUpdateThingStatsParams& ThingParams, int32 BeforeValue, int32 AfterValue)
{
	if (ThingParams.ThingType == EPersistentThingType::EnemyBoss && AfterValue > 0)
	{
		// The handler is bound only if BossPoints was above 0 at BeginPlay.
		AddRankPoints(BossPoints);
	}
}

void UMultiplayerRankComponent::OnRep_RankPoints(int32 OldPoints)
{
	if (GetNetMode() != NM_Client)
	{
		return;
	}
	OnRankPointsChanged.Broadcast(this);
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	// The partner's copy also replicates here, and saving it would overwrite this player's own
	// progress.
	if (OldPoints != RankPoints && Player != nullptr && Player->HasBeenLocallyControlled())
	{
		SaveRank();
	}
	const int32 OldRank = GetRankForPoints(OldPoints);
	const int32 NewRank = GetRankForPoints(RankPoints);
	if (OldRank != NewRank)
	{
		if (NewRank > OldRank)
		{
			// On a client this only spawns the rank effect; the clarity arrives through the
			// server's multicast.
			GiveRankRewards();
		}
		OnRankChanged.Broadcast(this);
	}
}

void UMultiplayerRankComponent::SaveRank() const
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		// The rank is derived from the same points stored beside it, so the two agree. BeginPlay
		// reads back only the points.
		SaveGame->MultiplayerData.Rank = GetRankForPoints(RankPoints);
		SaveGame->MultiplayerData.RankPoints = RankPoints;
		SaveGame->MarkAsDirty(ESavePriority::Low);
	}
}
