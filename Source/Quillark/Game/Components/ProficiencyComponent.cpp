#include "Game/Components/ProficiencyComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "Net/UnrealNetwork.h"

namespace
{
	TAutoConsoleVariable<int32> CVarProficiencyOverrideMaxLevel(TEXT("Corvain.Proficiency.OverrideMaxLevel"), 0,
		TEXT("0 = Normal behavior, <0 = Don't check biome overrides, only settings, >0 = force max level for testing"));

	const FName DefaultMultiplierTag(TEXT("Default"));
}

UProficiencyComponent::UProficiencyComponent()
{
	SetIsReplicatedByDefault(true);
	PrimaryComponentTick.bCanEverTick = false;
}

void UProficiencyComponent::BeginPlay()
{
	Super::BeginPlay();
	OnProficiencyBeginPlay.Broadcast(this);
}

void UProficiencyComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UProficiencyComponent, Level);
	DOREPLIFETIME(UProficiencyComponent, LevelPoints);
}

int32 UProficiencyComponent::GetMaxLevel() const
{
	const int32 Override = CVarProficiencyOverrideMaxLevel.GetValueOnGameThread();
	if (Override > 0)
	{
		return Override;
	}
	if (Override == 0)
	{
		const int32 BiomeMax = GetCurrentProficiencyDefault().OverrideMaxLevel;
		if (BiomeMax >= 0)
		{
			return BiomeMax;
		}
	}
	return IsValid(Settings) ? Settings->MaxLevel : 0;
}

FProficiencyDefault UProficiencyComponent::GetCurrentProficiencyDefault() const
{
	if (!IsValid(Settings) || UCorvainGameplayStatics::IsChallengeMode(this) || GetWorld() == nullptr || !UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		return FProficiencyDefault();
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	const EBiome RestartBiome = Biomes != nullptr ? Biomes->GetRestartBiome() : EBiome::NoBiome;
	const FProficiencyDefault* Found = Settings->Defaults.FindByPredicate([RestartBiome](const FProficiencyDefault& Entry) { return Entry.RestartBiome == RestartBiome; });
	return Found != nullptr ? *Found : FProficiencyDefault();
}

int32 UProficiencyComponent::GetLevelUpCost(int32 InLevel) const
{
	if (!IsValid(Settings) || UCorvainGameplayStatics::IsChallengeMode(this) || InLevel < 0 || InLevel > GetMaxLevel() || Settings->LevelUpCost.IsEmpty())
	{
		return 0;
	}
	return Settings->LevelUpCost[FMath::Min(InLevel, Settings->LevelUpCost.Num() - 1)];
}

void UProficiencyComponent::AddPoints(float Points, bool bAllowMetaMods, FName BiomeMultiplierTag)
{
	if (Points == 0.f || !IsValid(Settings) || UCorvainGameplayStatics::IsChallengeMode(this) || (Points > 0.f && Level >= GetMaxLevel()))
	{
		return;
	}
	float Factor = 1.f;
	if (bAllowMetaMods)
	{
		Factor = ApplyMetaModifiers(Points);
		if (UCorvainMultiplayerStatics::IsMultiplayer(this))
		{
			Factor *= Settings->MultiplayerScalingValue;
		}
	}
	Points *= FMath::Max(Factor * GetBiomeMultiplier(BiomeMultiplierTag), 0.f);
	const int32 Cost = GetLevelUpCost(Level);
	if (Points == 0.f || Cost == 0)
	{
		return;
	}
	const int32 OldLevel = Level;
	const float OldPoints = LevelPoints;
	LevelPoints += Points;
	SpreadPoints(Points, Cost);
	if (LevelPoints != OldPoints)
	{
		OnPointsChanged.Broadcast(this, static_cast<int32>(Points));
	}
	if (Level != OldLevel)
	{
		OnLevelChanged.Broadcast(this, OldLevel < Level);
	}
	ForceOwnerNetUpdate();
}

float UProficiencyComponent::ApplyMetaModifiers(float& Points) const
{
	const ACorvainCharacter* Owner = Cast<ACorvainCharacter>(GetOwner());
	const UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->GetMetaModifierConnection() : nullptr;
	if (Connection == nullptr)
	{
		return 1.f;
	}
	TArray<UMetaModifierComponent*> Modifiers;
	Connection->GetConnectedMetaModifiers(Modifiers);
	// The sign of the points given decides, whatever the additions do to them.
	const bool bGain = Points > 0.f;
	float Factor = 1.f;
	for (const UMetaModifierComponent* Modifier : Modifiers)
	{
		if (!IsValid(Modifier))
		{
			continue;
		}
		if (Modifier->bProficiencyGainHalted)
		{
			return 0.f;
		}
		Factor += (bGain ? Modifier->ProficiencyMultiplicativePos : Modifier->ProficiencyMultiplicativeNeg) - 1.f;
		Points += bGain ? Modifier->ProficiencyAdditivePos : Modifier->ProficiencyAdditiveNeg;
	}
	return Factor;
}

float UProficiencyComponent::GetBiomeMultiplier(FName Tag) const
{
	const FName SourceTag = Tag.IsNone() ? DefaultMultiplierTag : Tag;
	const FProficiencyDefault Default = GetCurrentProficiencyDefault();
	if (const float* Multiplier = Default.PointMultipliers.Find(SourceTag))
	{
		return *Multiplier;
	}
	const float* Fallback = SourceTag != DefaultMultiplierTag ? Default.PointMultipliers.Find(DefaultMultiplierTag) : nullptr;
	return Fallback != nullptr ? *Fallback : 1.f;
}

void UProficiencyComponent::SpreadPoints(float& Points, int32 Cost)
{
	while (LevelPoints >= Cost)
	{
		const int32 NextCost = GetLevelUpCost(Level + 1);
		if (NextCost < 1)
		{
			// No level above: the bar stays full and the rest is dropped.
			Points -= LevelPoints - Cost;
			LevelPoints = Cost;
			break;
		}
		LevelPoints -= Cost;
		++Level;
		Cost = NextCost;
	}
	while (LevelPoints < 0.f)
	{
		if (Level == 0)
		{
			Points -= LevelPoints;
			LevelPoints = 0.f;
			break;
		}
		--Level;
		Cost = GetLevelUpCost(Level);
		LevelPoints += Cost;
	}
	LevelPercent = Cost >= 1 ? LevelPoints / Cost : 0.f;
}

void UProficiencyComponent::SetLevel(int32 NewLevel)
{
	const int32 Clamped = FMath::Clamp(NewLevel, 0, FMath::Max(GetMaxLevel(), 0));
	if (Clamped == Level)
	{
		return;
	}
	const int32 OldLevel = Level;
	const float OldPoints = LevelPoints;
	Level = Clamped;
	AnnounceReset(OldLevel, OldPoints, true);
}

bool UProficiencyComponent::Reset(bool ForceZeroLevel)
{
	const int32 OldLevel = Level;
	const float OldPoints = LevelPoints;
	Level = ForceZeroLevel ? 0 : GetCurrentProficiencyDefault().Level;
	AnnounceReset(OldLevel, OldPoints, false);
	return true;
}

void UProficiencyComponent::AnnounceReset(int32 OldLevel, float OldPoints, bool bAlwaysReportPoints)
{
	LevelPoints = 0.f;
	LevelPercent = 0.f;
	const int32 LostPoints = static_cast<int32>(OldPoints);
	if (bAlwaysReportPoints || LostPoints != 0)
	{
		OnPointsChanged.Broadcast(this, -LostPoints);
	}
	if (Level != OldLevel)
	{
		OnLevelChanged.Broadcast(this, OldLevel < Level);
	}
	ForceOwnerNetUpdate();
}

void UProficiencyComponent::LoadDataFromSaveGame(const FProficiencyComponentSaveData& In)
{
	const int32 OldLevel = Level;
	const int32 OldPoints = static_cast<int32>(LevelPoints);
	Level = In.Level;
	LevelPoints = In.LevelPoints;
	LevelPercent = In.LevelPercent;
	CurrentProficiencyDeltaMod = In.CurrentProficiencyDeltaMod;
	if (LevelPoints != OldPoints)
	{
		OnPointsChanged.Broadcast(this, static_cast<int32>(LevelPoints - OldPoints));
	}
	if (Level != OldLevel)
	{
		OnLevelChanged.Broadcast(this, OldLevel < Level);
	}
}

void UProficiencyComponent::RecomputePercent()
{
	const int32 Cost = GetLevelUpCost(Level);
	LevelPercent = Cost > 0 ? LevelPoints / Cost : 0.f;
}

void UProficiencyComponent::OnRep_Level()
{
	RecomputePercent();
	OnLevelChanged.Broadcast(this, PreviousLevel < Level);
	PreviousLevel = Level;
}

void UProficiencyComponent::OnRep_LevelPoints()
{
	RecomputePercent();
	OnPointsChanged.Broadcast(this, static_cast<int32>(LevelPoints - PreviousLevelPoints));
	PreviousLevelPoints = LevelPoints;
}

void UProficiencyComponent::ForceOwnerNetUpdate() const
{
	if (AActor* Owner = GetOwner(); IsValid(Owner))
	{
		Owner->ForceNetUpdate();
	}
}
