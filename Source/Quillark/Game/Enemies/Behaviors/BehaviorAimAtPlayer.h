#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorAimAtPlayer.generated.h"

/*
 * Swings the enemy's aim towards its target at a set rate, from the bullet exit of one of its
 * weapons; the guns it carries fire along that aim.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorAimAtPlayer : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() const override;
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("AimAtPlayer")); }

	// Rate at which the aim vector moves towards the target, per second.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float TurningSpeed = 10.f;

	// Weapon whose bullet exit is the aim's origin.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	int32 WeaponIndex = 0;
};
