#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "AdrenalineComponent.generated.h"

class AEnemyBase;
class APlayerCharacter;
class UAdrenalineComponent;
class UMetaModifierConnectionComponent;
class UMetaModifierOwnerComponent;
struct FCorvainDamageEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAdrenalineBeginPlay, UAdrenalineComponent*, AdrenalineComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnAdrenalineLevelChanged, int32, OldLevel, int32, NewLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnEnemyKilledTowardsAdrenaline, int32, NewEnemiesKilledCount);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAdrenalineReset);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnAdrenalineMetaModifierAdded, int32, NewLevel, FName, MetaModName, FName, ChildMetaModName);

// The meta-modifiers one adrenaline level grants while it is held.
USTRUCT(BlueprintType)
struct QUILLARK_API FAdrenalineLevelRewards
{
	GENERATED_BODY()

	// -1 in the empty entry that look-ups of a level without rewards return.
	UPROPERTY(EditAnywhere, EditConst, BlueprintReadOnly, Category = "Adrenaline")
	int32 AdrenalineLevel = -1;
	// Code names, spawned in this order.
	UPROPERTY(EditDefaultsOnly, Category = "Adrenaline")
	TArray<FString> Metamodifiers;
};

// The adrenaline of a suspended run.
USTRUCT(BlueprintType)
struct QUILLARK_API FAdrenalineComponentSaveData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame) int32 AdrenalineLevel = 0;
	UPROPERTY(SaveGame) int32 AdrenalineProgression = 0;
	UPROPERTY(SaveGame) int32 HitsTaken = 0;
};

/*
 * The player's adrenaline: kills without being hit raise it level by level, each level granting
 * its reward modifiers, and a hit takes it all back. The server decides; level and progression
 * reach every peer, and each announces the change there. Connected modifiers change the kills a
 * level needs and the hits it survives, and their tags switch gain or the whole system off.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAdrenalineComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAdrenalineComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void InitializeComponent() override;
	virtual void BeginPlay() override;

	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	int32 GetAdrenalineLevel() const { return AdrenalineLevel; }
	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	int32 GetAdrenalineLevelCap() const { return AdrenalineLevelCap; }
	// Kills per level: the base plus the connected modifiers' additions, at least 1.
	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	int32 GetAdrenalineLevelGap() const;
	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	int32 GetEnemiesToKillToGainAdrenalineLevel() const { return GetAdrenalineLevelGap(); }
	// The share of the gap filled towards the next level.
	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	float GetAdrenalineLevelProgress() const;
	// The first entry of that level; the empty entry (level -1) for none or a level below 1.
	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	FAdrenalineLevelRewards GetAdrenalineLevelRewards(int32 InAdrenalineLevel) const;
	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	bool IsAdrenalineGainEnabled() const;
	UFUNCTION(BlueprintPure, Category = "Adrenaline")
	bool IsMaxAdrenalineLevel() const { return AdrenalineLevel == AdrenalineLevelCap; }
	// Hits survived before one resets: the connected modifiers' sum.
	int32 GetHitAllowance() const;

	// The operations below change nothing without authority.
	// One kill's worth; a multiple of the gap raises the level.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Adrenaline")
	void IncreaseAdrenalineProgression();
	// |Delta| single steps up or down; stops early once a step changes nothing.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Adrenaline")
	void ModifyAdrenalineProgression(int32 Delta);
	// Delta times the gap (taken once) in single progression steps.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Adrenaline")
	void ModifyAdrenalineLevel(int32 Delta);
	// Spawns the rewards of each level gained and destroys those of each level lost; a level
	// below 0 or above the cap is refused.
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Adrenaline")
	void SetAdrenalineLevel(int32 newLevel);
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Adrenaline")
	void ResetAdrenaline();
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Adrenaline")
	void ResetProgression();
	UFUNCTION(BlueprintCallable, BlueprintAuthorityOnly, Category = "Adrenaline")
	void SetEnemyKillsRequiredToLevelUpAdrenaline(int32 NewKillsNeeded);
	// False resets and disables, true enables; also the console command of the same name, for
	// the first local player.
	UFUNCTION(BlueprintCallable, Exec, Category = "Adrenaline")
	void SetAdrenalineSystemEnabled(bool bEnabled);

	void ReduceAdrenalineProgression();
	void SaveDataToSaveGame(FAdrenalineComponentSaveData& Out) const { Out = {AdrenalineLevel, AdrenalineProgression, HitsTaken}; }
	// Takes the saved values back, the level clamped to 0 .. cap; a change is announced. No
	// rewards are given: they come back with the saved meta-modifiers.
	void LoadDataFromSaveGame(const FAdrenalineComponentSaveData& SaveData);
	int32 GetHitsTaken() const { return HitsTaken; }

	UPROPERTY(Transient, BlueprintReadOnly, ReplicatedUsing = OnRep_AdrenalineLevel, Category = "Adrenaline")
	int32 AdrenalineLevel = 0;
	// Kills counted towards levels; not emptied at each level.
	UPROPERTY(Transient, BlueprintReadOnly, ReplicatedUsing = OnRep_AdrenalineProgression, Category = "Adrenaline")
	int32 AdrenalineProgression = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adrenaline")
	int32 EnemiesToKillToGainAdrenalineLevel = 3;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adrenaline")
	int32 AdrenalineLevelCap = 5;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Adrenaline")
	TArray<FAdrenalineLevelRewards> LevelRewards;

	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FAdrenalineBeginPlay OnAdrenalineBeginPlay;
	// The level last announced is the old level of the next announcement.
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineLevelChanged OnAdrenalineLevelChanged;
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnEnemyKilledTowardsAdrenaline OnAdrenalineProgressionChanged;
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineReset OnAdrenalineReset;
	UPROPERTY(BlueprintAssignable, Category = "Adrenaline")
	FOnAdrenalineMetaModifierAdded OnAdrenalineMetaModifierAdded;

	// A level reward was spawned (unreliable: the HUD's announcement may be lost).
	UFUNCTION(NetMulticast, Unreliable)
	void MulticastMetaModAdded(int32 NewLevel, FName MetaModName, FName ChildMetaModName);

private:
	UFUNCTION()
	void OnEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnRep_AdrenalineLevel();
	UFUNCTION()
	void OnRep_AdrenalineProgression();

	void AddAdrenalineLevel();
	void RemoveAdrenalineLevel();
	bool IsTotalSystemEnabled() const;
	bool HasAuthority() const;
	// The connection whose tags and modifiers count; null when missing or going.
	const UMetaModifierConnectionComponent* LiveConnection() const;
	bool IsLocalPlayer() const;
	void SpawnLevelRewards(int32 FromLevel, int32 ToLevel);
	void DestroyLevelRewards(int32 FromLevel, int32 ToLevel);
	void AnnounceMaxLevel();

	bool bAdrenalineSystemDisabled = false;
	int32 PreviousAdrenalineLevel = 0;
	// Hits counted while there was adrenaline to lose.
	int32 HitsTaken = 0;
	APlayerCharacter* OwnerPlayer = nullptr;
	// Weak: siblings may go before this component does.
	TWeakObjectPtr<UMetaModifierOwnerComponent> OwnerMetaModifierOwner;
	TWeakObjectPtr<UMetaModifierConnectionComponent> OwnerMetaModifierConnection;
};
