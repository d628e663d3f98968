#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Enemies/EnemyTypes.h"
#include "Templates/SubclassOf.h"
#include "TimelessTowerPlayMode.generated.h"

class AActor;
class ACollectibleBase;
class AEnemyBase;
class AEnemyManager;
class APlayerCharacter;
class APlayerState;
class APlayerWeapon;
class UAdrenalineComponent;
class UHealthComponent;
class UProgressManager;
class UTimelessTowerPlayMode;
struct FCorvainDamageEvent;
struct FLevelGenMapRoomInstance;

UENUM(BlueprintType)
enum class EDeteriorationEventType : uint8
{
	None = 0,
	Start = 1,
	RoomChanged = 2,
	CauseDamage = 3,
	KillEnemy = 4,
	ItemCollect = 5,
	RoomCleared = 6,
};

UENUM(BlueprintType)
enum class EDeteriorationState : uint8
{
	Disabled = 0,
	Enabled = 1,
	Paused = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTimelessTowerPhaseSignature, UTimelessTowerPlayMode*, PlayMode, int32, Phase);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTimelessTowerPlayModeSignature, UTimelessTowerPlayMode*, PlayMode);

/**
 * The tower's endless scored run. Kills raise the multiplier (by the enemy's class and the
 * player's adrenaline) and it decays while the player fights ("deterioration"), held back by
 * pauses and delays that gameplay events open. The run is played in phases (the game instance's
 * "TTPhaseCount"), counts rooms across biomes (each biome stop moves the room keys on), keeps the
 * best run in the save game, sets its achievement flags and submits the final score at the end.
 */
UCLASS(Blueprintable)
class QUILLARK_API UTimelessTowerPlayMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	UTimelessTowerPlayMode();

	// The active tower manager's play mode in the tower mode; null otherwise.
	static UTimelessTowerPlayMode* Get(const UObject* WorldContextObject);
	// True when the set shares a name with the room's generation tags or its attribute keys.
	static bool RoomHasAnyTag(const FLevelGenMapRoomInstance& Room, const TSet<FName>& Tags);

	// Every room counts outside generated maps; an index outside the biome map never does.
	bool IsRoomExplorable(int32 RoomIndex) const;

	virtual void BeginPlayMode() override;
	virtual void EndPlayMode() override;
	virtual void UpdatePlayMode(float DeltaSeconds) override;
	// The tower has no modifiers.
	virtual void GetModifiers(TSet<FName>& OutPlayerModifierNames, TSet<FName>& OutEnemyModifierNames) override;
	virtual void BiomeStarted() override;
	virtual void BiomeStopped() override;
	virtual bool IsSuitableBiome(EBiome Biome) const override;
	// The deterioration: the multiplier loses 1.0 an interval of enabled, unpaused time.
	virtual void UpdateMultiplier(float DeltaSeconds) override;
	virtual bool CanRoomBeExplored(const FLevelGenMapRoomInstance& Room) const override;
	virtual int32 GetRoomKeyOffset() const override { return RoomKeyOffsetPerBiome * BiomeStopCount; }
	virtual void UpdateScoreData(FSocialChallengeScoreData& Data) override;
	// The base change, then a sample, whatever the change was.
	virtual void AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode Mode, float Value, int32 Count) override;

	// Keeps the highest and the average multiplier.
	void SampleMultiplier();

	UFUNCTION(BlueprintCallable, Category = "Tower")
	void PauseDeterioration(float Duration);
	// Refills a running pause by Duration, up to its full length.
	UFUNCTION(BlueprintCallable, Category = "Tower")
	void DelayDeterioration(float Duration);
	UFUNCTION(BlueprintCallable, Category = "Tower")
	void EventDeterioration(EDeteriorationEventType EventType);
	UFUNCTION(BlueprintCallable, Category = "Tower")
	void SetDeteriorationEnabledByTag(FName Tag, bool bNewEnabled);
	UFUNCTION(BlueprintPure, Category = "Tower")
	bool IsDeteriorationEnabled() const;
	UFUNCTION(BlueprintPure, Category = "Tower")
	EDeteriorationState GetDeteriorationState() const;
	// The part of the pause left, 1 to 0; -1 while no pause runs or deterioration is off.
	UFUNCTION(BlueprintPure, Category = "Tower")
	float GetDeteriorationPauseAlpha() const;
	UFUNCTION(BlueprintPure, Category = "Tower")
	int32 GetAdrenalineLevel() const;
	UFUNCTION(BlueprintPure, Category = "Tower")
	float GetAdrenalineMultiplier() const;
	UFUNCTION(BlueprintPure, Category = "Tower")
	float GetAverageMultiplier() const { return AverageMultiplier; }
	UFUNCTION(BlueprintPure, Category = "Tower")
	float GetHighestMultipler() const { return HighestMultiplier; }
	UFUNCTION(BlueprintPure, Category = "Tower")
	int32 GetBestPhase() const;
	UFUNCTION(BlueprintPure, Category = "Tower")
	int32 GetBestRoom() const;
	UFUNCTION(BlueprintPure, Category = "Tower")
	int64 GetBestScore() const;
	UFUNCTION(BlueprintPure, Category = "Tower")
	int32 GetDisplayPhaseCounter() const { return DisplayPhaseCounter; }
	UFUNCTION(BlueprintPure, Category = "Tower")
	int32 GetDisplayRoomCounter() const { return DisplayRoomCounter; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Tower")
	void ReceivePhaseBegin(int32 InPhase);
	UFUNCTION(BlueprintImplementableEvent, Category = "Tower")
	void ReceivePhaseEnd(int32 InPhase);

	int32 GetPhase() const { return Phase; }
	int32 GetBiomeStopCount() const { return BiomeStopCount; }
	int32 GetTowerRoomCount() const { return TowerRoomCount; }
	int32 GetCurrentRoom() const { return CurrentRoomIndex; }
	float GetRoomEntryTime() const { return RoomEntryTime; }
	float GetPauseTimeRemaining() const { return PauseTimeRemaining; }
	float GetPauseDuration() const { return PauseDuration; }
	bool IsDeteriorating() const { return bDeteriorating; }
	bool IsMeleeOnlyInRoom() const { return bRoomMeleeOnly; }
	bool IsDamagedInRoom() const { return bDamageTakenInRoom; }
	int32 GetMaxAdrenalineRoomCount() const { return RoomsAtMaxAdrenaline; }
	int32 GetMultiplierSampleCount() const { return MultiplierSampleCount; }

	static constexpr int32 RoomKeyOffsetPerBiome = 50;
	static constexpr float DefaultDeteriorationInterval = 5.f;
	static constexpr float CleanRoomTime = 15.f;
	static constexpr float RapidAscentTime = 300.f;
	static constexpr int32 RapidAscentRoomCount = 10;
	static constexpr float QuickKillTime = 600.f;
	static constexpr float HighScoreTime = 900.f;
	static constexpr int64 HighScoreThreshold = 1000000;

	// The multiplier's gain a kill, by the enemy's classification (0.01 for one not listed).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TMap<EEnemyClassification, float> EnemyClassificationMultipliers;
	// Seconds for the multiplier to lose 1.0, by phase (the last one for later phases).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TArray<float> DeteriorationIntervals;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TMap<EDeteriorationEventType, float> DeteriorationPauseEvents;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TMap<EDeteriorationEventType, float> DeteriorationDelayEvents;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TArray<TSubclassOf<AActor>> ItemCollectionDeteriorationExcludeClasses;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TSet<FName> DeteriorationDisabledRoomTags;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TSet<FName> DeteriorationEnabledByEnemiesRoomTags;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	TSet<FName> ScoringDisabledRoomTags;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	int32 ExtraProficiencyLevelThreshold = 45;
	// The start of every pause during which it does not count down.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tower")
	float MultiplierDeteriorationPauseOvertimeDuration = 0.5f;

	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPhaseSignature OnPhaseBegin;
	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPhaseSignature OnPhaseEnd;
	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPlayModeSignature OnDeteriorationPauseBegin;
	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPlayModeSignature OnDeteriorationPauseEnd;
	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPlayModeSignature OnDeteriorationBegin;
	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPlayModeSignature OnDeteriorationEnd;
	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPlayModeSignature OnDeteriorationDelay;
	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FTimelessTowerPlayModeSignature OnDisplayCountersChanged;

	UPROPERTY(Transient)
	APlayerCharacter* PlrCharacter = nullptr;
	UPROPERTY(Transient)
	int32 DisplayPhaseCounter = 0;
	UPROPERTY(Transient)
	int32 DisplayRoomCounter = 0;
	UPROPERTY()
	TSet<int32> SeenRooms;

	// Gameplay handlers, bound while the run is on.
	UFUNCTION()
	void HandlePlayerDamagedEnemy(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void HandlePlayerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void HandlePlayerItemCollected(ACollectibleBase* Item, bool bManually);
	UFUNCTION()
	void HandlePlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void HandleRoomExplored(int32 RoomIndex);
	UFUNCTION()
	void NumEnemiesChanged(AEnemyBase* Enemy);
	UFUNCTION()
	void HandlePlayerAdrenalineReset();
	UFUNCTION()
	void HandlePlayerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

private:
	// The damage's causer when it is a live player weapon.
	static const APlayerWeapon* GetPlayerWeaponCauser(const FCorvainDamageEvent& DamageEvent);
	bool IsCurrentRoomClear() const;
	void SetFlag(const TCHAR* Flag) const;
	// One step of the running pause; true while it still holds the multiplier.
	bool TickPause(float DeltaSeconds);
	// Clears bDeteriorating, telling content.
	void StopDeteriorating();
	float GetDeteriorationInterval() const;
	int32 GetBiomeExploredRooms() const;
	// The room of the current biome map, or null outside it.
	const FLevelGenMapRoomInstance* FindBiomeRoom(int32 RoomIndex) const;
	const UAdrenalineComponent* GetPlayerAdrenaline() const;
	void BindHandlers();
	void UnbindHandlers();
	// A room not seen in this biome: counts it at maximum adrenaline and restarts its records.
	void EnterNewRoom(int32 RoomIndex);
	// The room's tags decide whether its time decays the multiplier.
	void ApplyRoomDeteriorationTags(int32 RoomIndex);

	bool bRoomAllowsDeterioration = true;
	bool bRoomDeteriorationByEnemies = false;
	float PauseTimeRemaining = -1.f;
	float PauseDuration = -1.f;
	float PauseHoldTime = 0.f;
	bool bDeteriorating = false;
	TSet<FName> DeteriorationDisablingTags;
	int32 Phase = -1;
	int32 BiomeStopCount = 0;
	int32 TowerRoomCount = 0;
	int32 CurrentRoomIndex = 0;
	float RoomEntryTime = 0.f;
	float HighestMultiplier = 0.f;
	float MultiplierSum = 0.f;
	float AverageMultiplier = 0.f;
	int32 MultiplierSampleCount = 0;
	bool bRapidAscentAwarded = false;
	bool bHighScoreAwarded = false;
	bool bRoomMeleeOnly = false;
	int32 RoomsAtMaxAdrenaline = -1;
	bool bDamageTakenInRoom = false;
	// What BeginPlayMode bound to, so that the end unbinds it all.
	TWeakObjectPtr<UProgressManager> BoundProgress;
	TWeakObjectPtr<AEnemyManager> BoundEnemies;
	TWeakObjectPtr<UAdrenalineComponent> BoundAdrenaline;
	TWeakObjectPtr<UHealthComponent> BoundHealth;
};
