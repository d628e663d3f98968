#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "Game/Components/ProficiencySettings.h"
#include "Logging/LogRateLimiter.h"
#include "ProficiencyComponent.generated.h"

class AEnemyBase;
class APlayerCharacter;
class APlayerWeapon;
class UMetaModifierConnectionComponent;
class UProficiencyComponent;
struct FCorvainDamageEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FProficiencyPointsChanged, UProficiencyComponent*, Proficiency, int32, DeltaPoints);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FProficiencyLevelChanged, UProficiencyComponent*, Proficiency, bool, bIncreased);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FProficiencyBeginPlay, UProficiencyComponent*, ProficiencyComponent);

// The proficiency of a suspended run.
USTRUCT(BlueprintType)
struct QUILLARK_API FProficiencyComponentSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) int32 Level = 0;
	UPROPERTY(SaveGame) float LevelPoints = 0.f;
	UPROPERTY(SaveGame) float LevelPercent = 0.f;
	UPROPERTY(SaveGame) int32 CurrentProficiencyDeltaMod = 0;
};

// The player's proficiency: skill that rises and falls with the run. Points fill the current
// level's cost from the settings; a full level raises the level up to the cap, losses lower it
// down to 0. Kills (the partner's too, in co-op) and weapon upgrades earn points, death drops
// the level to the biome's start. Level and points reach every peer from the server.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UProficiencyComponent : public UActorComponent, public ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	UProficiencyComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;

	// Adds points (losses when negative) through the holder's modifiers (when allowed), the
	// co-op scaling and the biome's multiplier of the source tag ("Default" when None).
	UFUNCTION(BlueprintCallable, Category = "Proficiency")
	void AddPoints(float Points, bool bAllowMetaMods, FName BiomeMultiplierTag);
	// A client's points for its own character: finite, no larger than the settings' largest
	// single award, of a known source and at most ten a second; anything else is refused.
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Proficiency")
	void ServerAddPoints(float Points, bool bAllowMetaMods, FName BiomeMultiplierTag);
	// The level, clamped to 0 and the cap, with empty points.
	UFUNCTION(BlueprintCallable, Category = "Proficiency")
	void SetLevel(int32 NewLevel);
	void ModifyLevel(int32 Delta) { SetLevel(Level + Delta); }
	// Back to level 0 (ForceZeroLevel) or the biome's starting level, with no points.
	UFUNCTION(BlueprintCallable, Category = "Proficiency")
	bool Reset(bool ForceZeroLevel);

	UFUNCTION(BlueprintPure, Category = "Proficiency")
	int32 GetLevel() const { return Level; }
	UFUNCTION(BlueprintPure, Category = "Proficiency")
	int32 GetLevelPoints() const { return static_cast<int32>(LevelPoints); }
	// The cap: the console override, else the biome's override, else the settings' MaxLevel.
	UFUNCTION(BlueprintPure, Category = "Proficiency")
	int32 GetMaxLevel() const;
	UFUNCTION(BlueprintPure, Category = "Proficiency")
	int32 GetUltimateMaxLevel() const { return Settings != nullptr ? Settings->MaxLevel : 0; }
	UFUNCTION(BlueprintPure, Category = "Proficiency")
	bool IsMaxLevel() const { return Level == GetMaxLevel(); }
	UFUNCTION(BlueprintPure, Category = "Proficiency")
	UProficiencySettings* GetSettings() const { return Settings; }
	// The settings' points for a kill of that class: its own override or its nearest parent's up
	// to the enemy base, else the plain points.
	UFUNCTION(BlueprintPure, Category = "Proficiency")
	float GetPointsForEnemyKill(TSubclassOf<AEnemyBase> Class) const;

	// Level, points, percent and the paid modifier sum, four bytes each; a short block or a
	// number that is none changes nothing, the level is clamped to 0 .. cap.
	virtual void SerializePersistentData(FArchive& Ar) override;

	// The entry of the run's restart biome; the empty entry in challenge mode, without settings
	// or outside a generated map.
	FProficiencyDefault GetCurrentProficiencyDefault() const;
	// Points that complete the level; 0 past the cap, below 0 or without settings.
	int32 GetLevelUpCost(int32 InLevel) const;

	// The suspend record's copy of the run's proficiency; loading announces what changed.
	void SaveDataToSaveGame(FProficiencyComponentSaveData& Out) const { Out = {Level, LevelPoints, LevelPercent, CurrentProficiencyDeltaMod}; }
	void LoadDataFromSaveGame(const FProficiencyComponentSaveData& Data);

	UPROPERTY(BlueprintAssignable, Category = "Proficiency")
	FProficiencyPointsChanged OnPointsChanged;
	UPROPERTY(BlueprintAssignable, Category = "Proficiency")
	FProficiencyLevelChanged OnLevelChanged;
	UPROPERTY(BlueprintAssignable, Category = "Proficiency")
	FProficiencyBeginPlay OnProficiencyBeginPlay;

	UPROPERTY(EditDefaultsOnly, Category = "Proficiency")
	UProficiencySettings* Settings = nullptr;

	// The player's current weapon proficiency level.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_Level, Category = "Proficiency")
	int32 Level = 0;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, ReplicatedUsing = OnRep_LevelPoints, Category = "Proficiency")
	float LevelPoints = 0.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Proficiency")
	float LevelPercent = 0.f;
	// The modifiers' ModifyProficiency already paid out as points.
	int32 CurrentProficiencyDeltaMod = 0;

protected:
	UFUNCTION()
	void OwnerEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	// Bound to the weapon-changed event, whose first argument is the weapon taken up.
	UFUNCTION()
	void OwnerWeaponChanged(APlayerWeapon* OldWeapon, APlayerWeapon* NewWeapon);
	UFUNCTION()
	void OwnerWeaponUpgraded(APlayerWeapon* Weapon);
	UFUNCTION()
	void OnOwnerMetaModifiersChanged(UMetaModifierConnectionComponent* Comp);
	UFUNCTION()
	void OnDeath(APlayerCharacter* Player, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnRep_Level();
	UFUNCTION()
	void OnRep_LevelPoints();

private:
	// The factor the holder's modifiers give the points, which they may also add to.
	float ApplyMetaModifiers(float& Points) const;
	bool AcceptsClientPoints(float Points, FName BiomeMultiplierTag);
	void BindOwnerEvents();
	// The level's trophy on the local player's machine, at the settings' (not the console's) cap.
	void UnlockMaxLevelTrophy();
	void SendLevelEvent() const;
	// The "ProficiencyLevel" statistic holds the highest level ever reached.
	void RaiseLevelStatistic() const;
	float GetBiomeMultiplier(FName Tag) const;
	// Moves the points over the level boundaries; the discarded rest leaves Points.
	void SpreadPoints(float& Points, int32 Cost);
	void RecomputePercent();
	// The level ended and left points behind: announces both.
	void AnnounceReset(int32 OldLevel, float OldPoints, bool bAlwaysReportPoints);
	void ForceOwnerNetUpdate() const;

	int32 PreviousLevel = 0;
	float PreviousLevelPoints = 0.f;
	FLogRateLimiter RefusedPointsWarning;
	double ClientPointsWindowStart = -1.0;
	int32 ClientPointsInWindow = 0;
};
