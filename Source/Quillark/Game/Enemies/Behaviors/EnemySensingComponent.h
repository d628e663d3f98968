#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "EnemySensingComponent.generated.h"

class ACorvainCharacter;
class AEnemyBase;

/**
 * Which enemies are near its character, and the closest one, asked on demand. The answer is
 * refreshed at most once per SensingUpdateInterval of real time; between refreshes (and without a
 * character or an enemy manager) the last answer stands.
 */
UCLASS(ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEnemySensingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	UFUNCTION(BlueprintCallable, Category = "Sensing")
	void UpdateEnemySensing();
	UFUNCTION(BlueprintCallable, Category = "Sensing")
	const TArray<AEnemyBase*>& GetSensedEnemies();
	UFUNCTION(BlueprintCallable, Category = "Sensing")
	AEnemyBase* GetClosestEnemy();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sensing")
	float SensingRadius = 2000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sensing")
	float SensingUpdateInterval = 0.25f;

protected:
	UPROPERTY(Transient)
	TArray<AEnemyBase*> SensedEnemies;
	UPROPERTY(Transient)
	AEnemyBase* ClosestEnemy = nullptr;
	UPROPERTY(Transient)
	ACorvainCharacter* Owner = nullptr;
	UPROPERTY(Transient)
	AEnemyBase* OwnerAsEnemy = nullptr;
	UPROPERTY(Transient)
	float LastSenseTime = 0.f;
};
