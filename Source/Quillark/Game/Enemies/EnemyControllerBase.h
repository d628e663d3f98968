#pragma once

#include "CoreMinimal.h"
#include "AIController.h"
#include "EnemyControllerBase.generated.h"

class ACorvainCharacter;
class AEnemyBase;

/**
 * The AI controller of every enemy. Its per-frame work is split like the enemy's: EssentialTick runs
 * every frame for an enemy in range, the actor tick is the full update the enemy tick manager grants.
 * The target tracking, path following and behaviour cycle that fill its full tick are not built yet;
 * the target and the direct-sight flag are set by whoever tracks the target.
 */
UCLASS(Blueprintable)
class QUILLARK_API AEnemyControllerBase : public AAIController
{
	GENERATED_BODY()

public:
	AEnemyControllerBase();

	virtual void OnPossess(APawn* InPawn) override;
	virtual void OnUnPossess() override;

	// The work that must happen every frame while the enemy is in ticking range.
	virtual void EssentialTick(float DeltaSeconds) {}

	// The tracked target as a character. With bReturnLastValidIfNull the last valid one stands in
	// while there is none now; null when neither is a live character.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	ACorvainCharacter* GetTargetCharacter(bool bReturnLastValidIfNull = true) const;
	void SetTargetCharacter(ACorvainCharacter* Target);

	// The enemy's settings changed: takes over what the controller mirrors of them.
	UFUNCTION(BlueprintCallable, Category = "Enemy")
	virtual void UpdateEnemySettings() {}

	// The target was seen directly (no obstacle) by the last sight test.
	UFUNCTION(BlueprintPure, Category = "Enemy")
	bool HasDirectSightToTarget() const { return bHasDirectSightToTarget; }
	void SetHasDirectSightToTarget(bool bInSight) { bHasDirectSightToTarget = bInSight; }

	AEnemyBase* GetEnemy() const { return Enemy; }

protected:
	UPROPERTY(Transient)
	AEnemyBase* Enemy = nullptr;

	UPROPERTY(Transient)
	ACorvainCharacter* TargetCharacter = nullptr;

	UPROPERTY(Transient)
	ACorvainCharacter* LastValidTargetCharacter = nullptr;

	bool bHasDirectSightToTarget = false;
};
