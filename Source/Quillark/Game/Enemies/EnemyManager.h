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

private:
	UPROPERTY(Transient)
	TArray<AEnemyBase*> Enemies;
};
