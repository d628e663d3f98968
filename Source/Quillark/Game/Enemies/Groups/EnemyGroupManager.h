#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "EnemyGroupManager.generated.h"

class AEnemyManager;
class UEnemyGroup;
class UEnemyGroupGenerator;

/**
 * The enemy manager's groups: every GroupGenerationInterval the enemies not yet in a group are
 * offered to the generators (highest priority first, each seeing the same candidates); every tick
 * the live groups are updated and ticked in priority order, and groups that became invalid are
 * disbanded at the next sort. Nothing ticks before RegisterOwner; groups are not replicated.
 */
UCLASS(ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemyGroupManager : public UActorComponent
{
	GENERATED_BODY()

public:
	UEnemyGroupManager();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Ticks after the enemy manager from now on.
	void RegisterOwner(AEnemyManager* InOwner);

	const TArray<UEnemyGroup*>& GetEnemyGroups() const { return EnemyGroups; }

	UPROPERTY(EditDefaultsOnly, Instanced, BlueprintReadOnly, Category = "Enemy Group")
	TArray<UEnemyGroupGenerator*> GroupGenerators;
	// Seconds between generation passes; 0 runs one every other tick, a negative value every tick.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy Group")
	float GroupGenerationInterval = 0.25f;

protected:
	void GenerateEnemyGroups();
	void SortEnemyGroups();
	void TickEnemyGroups(float DeltaTime);

	UPROPERTY(Transient)
	AEnemyManager* Owner = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Enemy Group")
	TArray<UEnemyGroup*> EnemyGroups;
	UPROPERTY(Transient)
	bool bShouldSortGroups = false;
	UPROPERTY(Transient)
	float GroupGenerationCooldown = 0.f;
};
