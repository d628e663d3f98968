#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Components/LootComponent.h"
#include "Game/Enemies/EnemyTypes.h"
#include "DataAsset_EliteEnemyBase.generated.h"

class AEnemyBase;
class UEliteModifier;
class UMaterialInterface;

// A material the elite wears on one mesh slot.
USTRUCT(BlueprintType)
struct QUILLARK_API FMaterialOverride
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Elite")
	int32 Index = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Elite")
	UMaterialInterface* Material = nullptr;
};

/**
 * What makes an enemy of one type elite, applied once on top of its settings asset: more health
 * and damage in each biome (the first forest's figures where no biome is known), extra loot, its
 * own damage cap, size, materials and colours, and its modifiers. The apply operations are events
 * a content asset may replace; the static helpers are for those assets.
 */
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UDataAsset_EliteEnemyBase : public UDataAsset
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Elite")
	void ApplyToEnemy(AEnemyBase* Enemy);
	virtual void ApplyToEnemy_Implementation(AEnemyBase* Enemy);
	// Every modifier of the asset, in order.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Elite")
	void ApplyModsToEnemy(AEnemyBase* Enemy);
	virtual void ApplyModsToEnemy_Implementation(AEnemyBase* Enemy);

	UFUNCTION(BlueprintCallable, Category = "Elite")
	static void ApplyAllModifiers(AEnemyBase* Enemy, const TArray<UEliteModifier*>& InModifiers);
	UFUNCTION(BlueprintCallable, Category = "Elite")
	static void ApplyModifier(AEnemyBase* Enemy, UEliteModifier* Modifier);
	// Applied unless a draw in [0, 1] comes out above the modifier's weight.
	UFUNCTION(BlueprintCallable, Category = "Elite")
	static void ApplyModifierWithWeightAsProbability(AEnemyBase* Enemy, UEliteModifier* Modifier);
	// NumToApply entries drawn by weight, none twice; entries of weight 0 or less never.
	UFUNCTION(BlueprintCallable, Category = "Elite")
	static void ApplyRandomModifiers(AEnemyBase* Enemy, TArray<UEliteModifier*> InModifiers, int32 NumToApply);
	UFUNCTION(BlueprintPure, Category = "Elite")
	static bool HasModifierBeenApplied(const AEnemyBase* Enemy, const UEliteModifier* Modifier);

	UFUNCTION(BlueprintPure, Category = "Elite")
	EBiome GetCurrentBiome(const AEnemyBase* Enemy) const;
	// The first modifier whose tag contains Tag, ignoring case; none without one.
	UFUNCTION(BlueprintPure, Category = "Elite")
	UEliteModifier* GetModifierContainingTag(const FString& Tag) const;
	UFUNCTION(BlueprintPure, Category = "Elite")
	TArray<UEliteModifier*> GetModifiersContainingTag(const FString& Tag) const;

	const TArray<UEliteModifier*>& GetModifiers() const { return Modifiers; }

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	TMap<EBiome, float> ExtraHealths;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	TMap<EBiome, float> DamageDealtMultipliers;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	TArray<FLootSpawnEntry> Loot;
	// Without it the elite can never be stunned.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	bool bAllowStagger = false;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	FSoftDamageCapSettings SoftDamageCapSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	float MeshScale = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	TArray<FMaterialOverride> MaterialOverrides;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Elite")
	FEnemyParticleColorOverrideSettings ParticleColorSettings;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Elite")
	TArray<UEliteModifier*> Modifiers;

	// The mesh scale, material overrides and particle colours alone (a client's copy of an elite).
	void ApplyLook(AEnemyBase& Enemy);

private:
	// The biome whose figures apply: the guessed one, the first forest when none is known.
	static EBiome BiomeForFigures(const AEnemyBase* Enemy);
	void ApplyHealth(AEnemyBase& Enemy, EBiome Biome);
};
