/*
 * Keeps the guest's reward counters in step on both machines. BeginPlay binds the kill, boss,
 * possession and status events, loads the saved counters and sends the guest's to the host. Kills
 * and boss statistics end in AddProgress, which counts only while MultiplayerStatusChanged has the
 * component active. The host passes the sent values through RefusalOfClientRewards before they
 * replace its own, and its later counts return through the OnRep methods. These methods save only
 * where OwnerHasMark holds, so the host's save does not take the guest's counters.
 */
#include "Game/Components/MultiplayerRewardsComponent.h"

#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "Quillark.h"
#include "UpdateThingStatsParams.h"

UMultiplayerRewardsComponent::UMultiplayerRewardsComponent()
{
	SetIsReplicatedByDefault(true);
	// MultiplayerStatusChanged decides the activity; until it has run, AddProgress drops its
	// points.
	bAutoActivate = false;
	PrimaryComponentTick.bCanEverTick = false;
}

void UMultiplayerRewardsComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UMultiplayerRewardsComponent, Tier);
	DOREPLIFETIME(UMultiplayerRewardsComponent, Progress);
}

void UMultiplayerRewardsComponent::BeginPlay()
{
	Super::BeginPlay();
	// On every peer: each counts where it is active, and the host's counts replicate over.
	if (APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner()))
	{
		Player->OnEnemyKilled.AddUniqueDynamic(this, &ThisClass::OwnerEnemyKilled);
		// A client's own character is marked when its possession arrives, often after it began
		// play, and no status change follows there: the activity is asked again then.
		Player->OnPossessionChanged.AddUniqueDynamic(this, &ThisClass::OwnerPossessionChanged);
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this);
	if (BossPoints > 0 && SaveGame != nullptr)
	{
		SaveGame->OnThingStatsChanged.AddUniqueDynamic(this, &ThisClass::ThingStatsChanged);
	}
	if (UCorvainSocialManager* Social = UCorvainSocialManager::Get(this))
	{
		Social->OnMultiplayerStatusChanged.AddUniqueDynamic(this, &ThisClass::MultiplayerStatusChanged);
	}
	// A status settled before the binding above raises no event here, so the activity is worked
	// out once directly.
	MultiplayerStatusChanged();
	if (SaveGame != nullptr)
	{
		// Each peer reads its own save, so on the host these are the host's values until
		// ServerSetClientRewards replaces them.
		Tier = SaveGame->MultiplayerData.ClientRewardTier;
		Progress = SaveGame->MultiplayerData.ClientRewardProgress;
		// Only the client's own character has a connection to send on.
		if (GetOwner() != nullptr && !GetOwner()->HasAuthority() && GetOwner()->GetNetConnection() != nullptr)
		{
			ServerSetClientRewards(Tier, Progress);
		}
	}
	OnTierChanged.Broadcast(this);
	OnTierProgress.Broadcast(this);
}

void UMultiplayerRewardsComponent::MultiplayerStatusChanged()
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	const UWorld* World = GetWorld();
	// The mark is the guest's character's on the guest's machine; on the host, its absence.
	const bool bGuestsCharacter = Player != nullptr && World != nullptr && Player->HasBeenLocallyControlled() == (World->GetNetMode() == NM_Client);
	// On a client its own character gives true == true, and on the host the guest's gives false ==
	// false. The host's own character gives true == false there and stays inactive.
	SetActive(IsValid(Player) && !Player->IsActorBeingDestroyed() && bGuestsCharacter && UCorvainMultiplayerStatics::IsMultiplayer(this));
}

void UMultiplayerRewardsComponent::AddProgress(int32 Points)
{
	if (!IsActive() || Tier >= MaxTier)
	{
		return;
	}
	const int32 OldTier = Tier;
	const int32 OldProgress = Progress;
	// The sum is made in 64 bits and clamped, so points near the int32 limit cannot wrap around.
	Progress = static_cast<int32>(FMath::Clamp(static_cast<int64>(Progress) + Points, static_cast<int64>(MIN_int32), static_cast<int64>(MAX_int32)));
	if (PointsPerTier > 0 && Progress >= PointsPerTier)
	{
		// With 10 points per tier, tier 0 and progress 8, a boss worth 15 makes 23: two tiers up,
		// 3 left over. From tier 2 the same sum is cut from 4 to a MaxTier of 3.
		Tier = static_cast<int32>(FMath::Clamp(static_cast<int64>(Tier) + Progress / PointsPerTier, static_cast<int64>(0), static_cast<int64>(MaxTier)));
		Progress %= PointsPerTier;
		if (Tier != OldTier)
		{
			// Both counters already hold their new values here, so a listener reads a matching
			// pair.
			OnTierChanged.Broadcast(this);
		}
	}
	// A gain of exactly one tier's points leaves Progress as it was but moves Tier, so both are
	// compared.
	if (Progress == OldProgress && Tier == OldTier)
	{
		return;
	}
	OnTierProgress.Broadcast(this);
	if (OwnerHasMark())
	{
		SaveRewards();
	}
}

void UMultiplayerRewardsComponent::SaveRewards() const
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->MultiplayerData.ClientRewardTier = Tier;
		SaveGame->MultiplayerData.ClientRewardProgress = Progress;
		SaveGame->MarkAsDirty(ESavePriority::Low);
	}
}

void UMultiplayerRewardsComponent::OwnerEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit)
{
	if (IsValid(Enemy) && !IgnoredEnemyTypes.Contains(TSoftClassPtr<AEnemyBase>(Enemy->GetClass())))
	{
		AddProgress(1);
	}
}

void UMultiplayerRewardsComponent::ThingStatsChanged(const FUpdateThingStatsParams& ThingParams, int32 BeforeValue, int32 AfterValue)
{
	// The size of the change does not matter: a statistic going from 1 to 3 earns BossPoints once.
	if (ThingParams.ThingType == EPersistentThingType::EnemyBoss && AfterValue > 0)
	{
		AddProgress(BossPoints);
	}
}

void UMultiplayerRewardsComponent::OnRep_Tier(int32 OldTier)
{
	OnTierChanged.Broadcast(this);
	// SaveRewards writes both counters, so whichever of the two notifies runs last leaves the full
	// pair in the save.
	if (OldTier != Tier && OwnerHasMark())
	{
		SaveRewards();
	}
}

void UMultiplayerRewardsComponent::OnRep_Progress(int32 OldProgress)
{
	OnTierProgress.Broadcast(this);
	if (OldProgress != Progress && OwnerHasMark())
	{
		SaveRewards();
	}
}

void UMultiplayerRewardsComponent::OwnerPossessionChanged(APlayerCharacter* Player)
{
	MultiplayerStatusChanged();
}

bool UMultiplayerRewardsComponent::OwnerHasMark() const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	return Player != nullptr && Player->HasBeenLocallyControlled();
}

void UMultiplayerRewardsComponent::ServerSetClientRewards_Implementation(int32 ClientTier, int32 ClientProgress)
{
	// A refused call leaves bClientRewardsSet false, so a later acceptable one can still be taken.
	if (const TCHAR* Refusal = RefusalOfClientRewards(ClientTier, ClientProgress))
	{
		UE_LOG_RATE_LIMITED(RefusedClientRewardsWarning, UGameplayStatics::GetRealTimeSeconds(this), LogQuillark,
			TEXT("ServerSetClientRewards dropped on %s: %s"), *GetNameSafe(GetOwner()), Refusal);
		return;
	}
	bClientRewardsSet = true;
	Tier = ClientTier;
	Progress = ClientProgress;
	// The replication notifies run on receiving clients, so the host tells its own listeners here.
	OnTierChanged.Broadcast(this);
	OnTierProgress.Broadcast(this);
}

bool UMultiplayerRewardsComponent::ServerSetClientRewards_Validate(int32 ClientTier, int32 ClientProgress)
{
	// Refused values are logged and dropped by the body; they are no reason to drop the player.
	return true;
}

const TCHAR* UMultiplayerRewardsComponent::RefusalOfClientRewards(int32 ClientTier, int32 ClientProgress) const
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetOwner());
	const UNetConnection* Sender = UNetDriver::FindRemoteCallSender(this, TEXT("ServerSetClientRewards"));
	// A null Sender skips only the connection comparison; a character this machine has controlled
	// is still refused.
	if (Player == nullptr || Player->HasBeenLocallyControlled() || (Sender != nullptr && Player->GetNetConnection() != Sender))
	{
		return TEXT("not the sender's own character");
	}
	// Counting leaves less than a tier's points, or any progress when there are no tiers.
	if (ClientTier < 0 || ClientTier > FMath::Max(MaxTier, 0) || ClientProgress < 0 || (PointsPerTier > 0 && ClientProgress >= PointsPerTier))
	{
		// With the defaults, tiers 0 to 3 and progress 0 to 9 pass; a progress of 10 would already
		// have become a tier.
		return TEXT("a tier or progress no counting reaches");
	}
	if (bClientRewardsSet)
	{
		return TEXT("the rewards were set once already");
	}
	return nullptr;
}
