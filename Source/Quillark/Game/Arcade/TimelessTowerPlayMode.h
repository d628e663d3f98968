#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Enemies/EnemyTypes.h"
#include "Templates/SubclassOf.h"
#include "TimelessTowerPlayMode.generated.h"

class AActor;
class ACollectibleBase;
class AEnemyBase;
class APlayerCharacter;
class APlayerWeapon;
struct FCorvainDamageEvent;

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

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDeteriorationPausedSignature, float, Duration);

/**
 * The tower's arcade mode: a score multiplier that deteriorates over time and that combat feeds.
 * Its handlers of the player's and the enemies' events raise deterioration events (which pause
 * or delay the deterioration), raise the multiplier on kills, count boss kills a phase and set
 * the save game's flags that trophies and activities read.
 */
UCLASS(Blueprintable)
class QUILLARK_API UTimelessTowerPlayMode : public UCorvainArcadePlayMode
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandlePlayerDamagedEnemy(AActor* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void HandlePlayerKilledActor(AActor* Actor, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void HandlePlayerItemCollected(ACollectibleBase* Item, bool bManually);
	UFUNCTION()
	void NumEnemiesChanged(AEnemyBase* Enemy);
	// The player entered RoomIndex: its clean-room and melee-only records start again.
	void HandleRoomChanged(int32 RoomIndex);
	void HandlePlayerDamageTaken() { bDamagedInRoom = true; }

	// A positive pause or delay for the event type holds the deterioration back that long.
	void EventDeterioration(EDeteriorationEventType EventType);
	virtual void SampleMultiplier() override;

	float GetDeteriorationPause() const { return DeteriorationPause; }
	float GetDeteriorationDelay() const { return DeteriorationDelay; }
	float GetHighestMultiplier() const { return HighestMultiplier; }
	float GetAverageMultiplier() const { return AverageMultiplier; }

	// The multiplier's gain a kill, by the enemy's classification (0.01 for one not listed).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tower")
	TMap<EEnemyClassification, float> EnemyClassificationMultipliers;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tower")
	TArray<TSubclassOf<AActor>> ItemCollectionDeteriorationExcludeClasses;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tower")
	int32 ExtraProficiencyLevelThreshold = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tower")
	TMap<EDeteriorationEventType, float> DeteriorationPauseEvents;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tower")
	TMap<EDeteriorationEventType, float> DeteriorationDelayEvents;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "Tower")
	APlayerCharacter* PlrCharacter = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Tower")
	int32 ProficiencyPickupCount = 0;
	UPROPERTY(BlueprintReadOnly, Category = "Tower")
	int32 ExtraProficiencyPickupCount = 0;
	UPROPERTY(BlueprintReadWrite, Category = "Tower")
	TArray<int32> BossKillsPerPhase;
	UPROPERTY(BlueprintReadWrite, Category = "Tower")
	int32 CurrentPhaseIndex = 0;
	UPROPERTY(BlueprintReadOnly, Category = "Tower")
	int32 CurrentRoomIndex = -1;
	UPROPERTY(BlueprintReadOnly, Category = "Tower")
	float RoomEnterTime = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Tower")
	float CleanRoomTimeLimit = 0.f;
	UPROPERTY(BlueprintReadWrite, Category = "Tower")
	float QuickKillDeadline = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Tower")
	bool bMeleeOnlyInRoom = true;
	UPROPERTY(BlueprintReadOnly, Category = "Tower")
	bool bDamagedInRoom = false;

	UPROPERTY(BlueprintAssignable, Category = "Tower")
	FDeteriorationPausedSignature OnDeteriorationPaused;

private:
	// The damage's causer when it is a live player weapon.
	static const APlayerWeapon* GetPlayerWeaponCauser(const FCorvainDamageEvent& DamageEvent);
	bool IsCurrentRoomClear() const;
	void SetFlag(const TCHAR* Flag) const;
	float GetAdrenalineFactor() const;

	float DeteriorationPause = 0.f;
	float DeteriorationDelay = 0.f;
	float HighestMultiplier = 0.f;
	float AverageMultiplier = 0.f;
	int32 NumSamples = 0;
};
