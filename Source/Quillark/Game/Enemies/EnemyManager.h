#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "EnemyManager.generated.h"

class AEnemyBase;

// The world's register of enemies: each enemy joins at begin play and leaves at end play.
UCLASS()
class QUILLARK_API AEnemyManager : public AActor
{
	GENERATED_BODY()

public:
	// The world's enemy manager, of the game state's enemy manager class; null when there is none.
	static AEnemyManager* Get(const UObject* WorldContextObject);

	void RegisterEnemy(AEnemyBase* Enemy) { Enemies.AddUnique(Enemy); }
	void UnregisterEnemy(AEnemyBase* Enemy) { Enemies.Remove(Enemy); }

	// Appends every live registered enemy whose capsule axis comes closer to Center than its
	// radius plus Radius (the capsule as scaled: half height by Z, radius by the smaller of X, Y).
	void GetEnemiesWhoseCapsuleOverlapsSphere(const FVector& Center, float Radius, TArray<AEnemyBase*>& OutEnemies) const;

	// Empties OutEnemies (keeping its storage) and fills it, in registry order, with every enemy
	// other than ExcludedEnemy whose location lies within MaxDist of Pos. With
	// bIgnoreInvulnerableEnemies set, an enemy whose health refuses every hit is left out.
	void GetNearbyEnemiesNew(const FVector& Pos, float MaxDist, TArray<AEnemyBase*>& OutEnemies, const AEnemyBase* ExcludedEnemy, bool bIgnoreInvulnerableEnemies) const;
	// The same into a new array.
	UFUNCTION(BlueprintPure, Category = "Enemies")
	TArray<AEnemyBase*> GetNearbyEnemies(const FVector& Pos, float MaxDist, const AEnemyBase* ExcludedEnemy, bool bIgnoreInvulnerableEnemies) const;

private:
	UPROPERTY(Transient)
	TArray<AEnemyBase*> Enemies;
};
