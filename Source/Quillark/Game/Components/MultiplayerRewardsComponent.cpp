#include "Game/Components/MultiplayerRewardsComponent.h"

#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Net/UnrealNetwork.h"
#include "UpdateThingStatsParams.h"

UMultiplayerRewardsComponent::UMultiplayerRewardsComponent()
{
	SetIsReplicatedByDefault(true);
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
	MultiplayerStatusChanged();
	if (SaveGame != nullptr)
	{
		Tier = SaveGame->MultiplayerData.ClientRewardTier;
		Progress = SaveGame->MultiplayerData.ClientRewardProgress;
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
	Progress = static_cast<int32>(FMath::Clamp(static_cast<int64>(Progress) + Points, static_cast<int64>(MIN_int32), static_cast<int64>(MAX_int32)));
	if (PointsPerTier > 0 && Progress >= PointsPerTier)
	{
		Tier = static_cast<int32>(FMath::Clamp(static_cast<int64>(Tier) + Progress / PointsPerTier, static_cast<int64>(0), static_cast<int64>(MaxTier)));
		Progress %= PointsPerTier;
		if (Tier != OldTier)
		{
			OnTierChanged.Broadcast(this);
		}
	}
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
	if (ThingParams.ThingType == EPersistentThingType::EnemyBoss && AfterValue > 0)
	{
		AddProgress(BossPoints);
	}
}

void UMultiplayerRewardsComponent::OnRep_Tier(int32 OldTier)
{
	OnTierChanged.Broadcast(this);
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
