/*
 * Turns an enemy that already has its base settings into an elite. ApplyToEnemy picks one biome,
 * uses it for both the health and the damage figures, then adds loot, look and modifiers. The
 * helpers that apply modifiers all end in ApplyModifier, the one place that hands a modifier to
 * the enemy. The asset holds settings only: what has been applied is kept on the enemy, which
 * HasModifierBeenApplied asks.
 */
#include "Game/Enemies/DataAsset_EliteEnemyBase.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RandomSource.h"
#include "Game/Enemies/EliteModifier.h"
#include "Game/Enemies/EnemyBase.h"

namespace
{
bool IsLiveEnemy(const AEnemyBase* Enemy)
{
	return IsValid(Enemy) && !Enemy->IsActorBeingDestroyed();
}
}

EBiome UDataAsset_EliteEnemyBase::BiomeForFigures(const AEnemyBase* Enemy)
{
	const UBiomeManager* Biomes = UBiomeManager::Get(Enemy);
	const EBiome Guessed = IsValid(Biomes) && !Biomes->IsBeingDestroyed() ? UBiomeManager::GuessCurrentBiome(Enemy) : EBiome::NoBiome;
	return Guessed == EBiome::NoBiome ? EBiome::AlienForest : Guessed;
}

void UDataAsset_EliteEnemyBase::ApplyToEnemy_Implementation(AEnemyBase* Enemy)
{
	if (!IsLiveEnemy(Enemy))
	{
		return;
	}
	const EBiome Biome = BiomeForFigures(Enemy);
	ApplyHealth(*Enemy, Biome);
	// A biome without an entry gives factor 1, so the damage stays as it is.
	const float* DamageMultiplier = DamageDealtMultipliers.Find(Biome);
	Enemy->SetDamageDealtMultiplier(DamageMultiplier != nullptr ? *DamageMultiplier : 1.f);
	// Loot is added to what the enemy already carries, so a second call on the same enemy would
	// add the entries again.
	Enemy->GetLootComponent()->Loot.Append(Loot);
	ApplyLook(*Enemy);
	ApplyModsToEnemy(Enemy);
}

void UDataAsset_EliteEnemyBase::ApplyHealth(AEnemyBase& Enemy, EBiome Biome)
{
	UHealthComponent* Health = Enemy.GetHealthComponent();
	const float* ExtraHealth = ExtraHealths.Find(Biome);
	// Must come before the heal, which reads the new maximum. A biome without an entry passes 0.
	Health->ModifyMaxHealth(ExtraHealth != nullptr ? *ExtraHealth : 0.f);
	// Healed to the new full health, whatever it had before.
	Health->Heal(Health->GetMaxHealth(), false, false, EHealType::OneTime);
	// The component is given a copy, so nothing it does to the argument can reach this asset's
	// settings.
	FSoftDamageCapSettings Cap = SoftDamageCapSettings;
	Health->SetSoftDamageCapSettings(Cap);
	if (!bAllowStagger)
	{
		Health->DisableStunningAndRemoveStunBar();
	}
}

void UDataAsset_EliteEnemyBase::ApplyLook(AEnemyBase& Enemy)
{
	// Relative to the present scale, so calls add up: a MeshScale of 1.5 applied twice gives 2.25.
	Enemy.SetActorScale3D(Enemy.GetActorScale3D() * MeshScale);
	if (USkeletalMeshComponent* CharacterMesh = Enemy.GetMesh())
	{
		for (const FMaterialOverride& Override : MaterialOverrides)
		{
			CharacterMesh->SetMaterial(Override.Index, Override.Material);
		}
	}
	Enemy.SetParticleColors(ParticleColorSettings);
}

void UDataAsset_EliteEnemyBase::ApplyModsToEnemy_Implementation(AEnemyBase* Enemy)
{
	ApplyAllModifiers(Enemy, Modifiers);
}

void UDataAsset_EliteEnemyBase::ApplyAllModifiers(AEnemyBase* Enemy, const TArray<UEliteModifier*>& InModifiers)
{
	for (UEliteModifier* Modifier : InModifiers)
	{
		ApplyModifier(Enemy, Modifier);
	}
}

void UDataAsset_EliteEnemyBase::ApplyModifier(AEnemyBase* Enemy, UEliteModifier* Modifier)
{
	// Checked again for every modifier: if one of them destroys the enemy, the rest of the list is
	// skipped.
	if (IsLiveEnemy(Enemy))
	{
		Enemy->ApplyEliteModifier(Modifier);
	}
}

void UDataAsset_EliteEnemyBase::ApplyModifierWithWeightAsProbability(AEnemyBase* Enemy, UEliteModifier* Modifier)
{
	// Weight 0.25 passes about one draw in four, 1 or more always passes, and a negative weight
	// never does.
	if (IsValid(Modifier) && !(FMath::FRand() > Modifier->Weight))
	{
		ApplyModifier(Enemy, Modifier);
	}
}

// The list is taken by value because it is cut down while drawing; the caller's array stays whole.
void UDataAsset_EliteEnemyBase::ApplyRandomModifiers(AEnemyBase* Enemy, TArray<UEliteModifier*> InModifiers, int32 NumToApply)
{
	TArray<float> Weights;
	for (int32 Index = 0; Index < InModifiers.Num();)
	{
		if (!IsValid(InModifiers[Index]) || !(InModifiers[Index]->Weight > 0.f))
		{
			// The last entry moves into this place, so Index stays put to examine it next.
			InModifiers.RemoveAtSwap(Index);
			continue;
		}
		Weights.Add(InModifiers[Index]->Weight);
		++Index;
	}
	// With no more entries than asked for there is nothing to draw: all the remaining ones are
	// applied. A negative NumToApply applies none.
	if (NumToApply >= InModifiers.Num())
	{
		ApplyAllModifiers(Enemy, InModifiers);
		return;
	}
	FDefaultRandomSource Source;
	for (int32 Round = 0; Round < NumToApply; ++Round)
	{
		float Total = 0.f;
		for (const float Weight : Weights)
		{
			Total += Weight;
		}
		float Roll = Source.GetRandomInRange(0.f, Total);
		int32 Picked = 0;
		// Walks the weights until the roll falls inside one. With weights 1, 3, 2 and a roll of
		// 3.5, the first leaves 2.5, which is within 3, so index 1 is picked. The bound keeps the
		// last entry as the answer if rounding leaves some roll over.
		while (Picked < Weights.Num() - 1 && Roll > Weights[Picked])
		{
			Roll -= Weights[Picked];
			++Picked;
		}
		UEliteModifier* Modifier = InModifiers[Picked];
		// Both arrays lose the same index in the same way, so each weight still belongs to the
		// modifier beside it.
		InModifiers.RemoveAtSwap(Picked);
		Weights.RemoveAtSwap(Picked);
		ApplyModifier(Enemy, Modifier);
	}
}

bool UDataAsset_EliteEnemyBase::HasModifierBeenApplied(const AEnemyBase* Enemy, const UEliteModifier* Modifier)
{
	return IsValid(Enemy) && Enemy->HasModifierBeenApplied(Modifier);
}

// Unlike BiomeForFigures this does not fall back to a forest: the caller can get NoBiome.
EBiome UDataAsset_EliteEnemyBase::GetCurrentBiome(const AEnemyBase* Enemy) const
{
	const UBiomeManager* Biomes = UBiomeManager::Get(Enemy);
	return IsValid(Biomes) ? Biomes->GetCurrentBiome() : EBiome::NoBiome;
}

UEliteModifier* UDataAsset_EliteEnemyBase::GetModifierContainingTag(const FString& Tag) const
{
	for (UEliteModifier* Modifier : Modifiers)
	{
		if (IsValid(Modifier) && Modifier->Tag.Contains(Tag, ESearchCase::IgnoreCase))
		{
			return Modifier;
		}
	}
	return nullptr;
}

TArray<UEliteModifier*> UDataAsset_EliteEnemyBase::GetModifiersContainingTag(const FString& Tag) const
{
	TArray<UEliteModifier*> Found;
	for (UEliteModifier* Modifier : Modifiers)
	{
		if (IsValid(Modifier) && Modifier->Tag.Contains(Tag, ESearchCase::IgnoreCase))
		{
			Found.Add(Modifier);
		}
	}
	return Found;
}
