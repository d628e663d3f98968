#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/DataAsset_Difficulty.h"
#include "ZRNActorComponent.h"
#include "DifficultyManagerComponent.generated.h"

class AEnemyBase;
class APlayerCharacter;
class AServerRelay;

/*
 * The run's dynamic difficulty, on the game state. Content gives it a difficulty data asset and
 * activates it; from then on it counts the local player's kills, the combat-room activations, a
 * scripted counter, a step and its active seconds, derives from the asset the effects and
 * limits that apply now (by game tags, conditions and the tag rules between entries), and
 * changes enemies as they initialise: their maximum health and the damage they deal, plus the
 * asset's features. Nothing is replicated or saved: each machine where content activates it
 * follows its own local player.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UDifficultyManagerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UDifficultyManagerComponent();
	explicit UDifficultyManagerComponent(const FObjectInitializer& ObjectInitializer);

	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The difficulty manager of the world's game state; null without one.
	UFUNCTION(BlueprintPure, Category = "Difficulty", meta = (WorldContext = "WorldContextObject"))
	static UDifficultyManagerComponent* GetDifficultyManager(const UObject* WorldContextObject);

	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void SetDifficultyData(UDataAsset_Difficulty* NewDifficulty);
	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void ResetDifficulty();
	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void ModifyStep(int32 Modification);
	UFUNCTION(BlueprintPure, Category = "Difficulty")
	int32 GetStep() const { return Step; }
	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void ModifyScriptedCounter(int32 Modification);
	UFUNCTION(BlueprintPure, Category = "Difficulty")
	int32 GetScriptedCounter() const { return ScriptedCounter; }
	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void AddGameTag(FName Tag);
	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void RemoveGameTag(FName Tag);
	// Applies the active effects to Actor. A second call compounds, as each starts from the
	// actor's values as they are.
	UFUNCTION(BlueprintCallable, Category = "Difficulty")
	void ModifyActorDifficulty(AActor* Actor);

	// Refreshes the counters and game tags; rebuilds the active entries when forced or dirty.
	void UpdateDifficulty(bool bForce);
	// The feature tags of the active effects that allow Actor; whether there are any.
	bool GetActorFeatureTags(AActor* Actor, TSet<FName>& OutTags);
	// Adds the scripted and the active tags to Tags while the manager is active.
	void AppendGameTags(TSet<FName>& Tags) const;
	void TriggerDifficultyEvents(FName EventTag, AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	void RemovePlayerFeatures();
	void ResetDifficultyState();
	bool IsDirty() const { return bDirty; }

	// The local player character whose kills and hits the manager hears.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	APlayerCharacter* PlrCharacter = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	UDataAsset_Difficulty* DifficultyData = nullptr;
	// The last seen count of combat-room activations.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 RoomActivationCounter = 0;
	// Actors the local player killed since the last reset.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 EnemyKillCounter = 0;
	// Content's own counter; never below 0.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 ScriptedCounter = 0;
	// The difficulty step that scales an effect's step value; never below 0.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 Step = 0;
	// Whole seconds the manager has ticked while active.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	int32 ActiveTime = 0;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TArray<FDifficultyEffect> ActiveEffects;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TArray<FDifficultyEffectLimit> ActiveEffectLimits;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ActivePlayerFeatureTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ActiveGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> GlobalGameTags;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Difficulty")
	TSet<FName> ScriptedGameTags;

private:
	UFUNCTION()
	void HandlePlayerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void HandlePlayerDamagedEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);

	bool HasLiveData() const;
	void FollowLocalPlayer();
	void UnbindPlayer();
	void RebuildActiveEntries();
	void UpdatePlayerFeatures(const TSet<FName>& NewFeatures);
	void ModifyHealth(AActor& Actor, const TArray<const FDifficultyEffect*>& Effects) const;
	void ModifyDamage(AActor& Actor, const TArray<const FDifficultyEffect*>& Effects) const;
	float SumMultiplier(const TArray<const FDifficultyEffect*>& Effects, EDifficultyEffectType Type) const;
	// An event with both a bullet and a pattern whose tag rules Tags meets.
	static bool IsSelected(const FDifficultyEvent& Event, const TSet<FName>& Tags);
	// The relay of the player's controller; null without a live one.
	AServerRelay* FindPlayerRelay() const;
	void SpawnEvent(AServerRelay& Relay, const FDifficultyEvent& Event, AActor& Actor, const FCorvainDamageEvent& DamageEvent) const;

	// Set when the active entries must be rebuilt. One per manager: a manager of another world
	// (a second game in the process, a test) must not consume this one's rebuild.
	bool bDirty = true;
};
