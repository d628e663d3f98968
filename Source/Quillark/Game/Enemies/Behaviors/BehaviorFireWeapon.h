#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFireWeapon.generated.h"

class AGunBase;
class UWeaponManagerComponent;

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFireWeaponSettings
{
	GENERATED_BODY()

	// Weapon slot of the enemy's weapon manager (used when WeaponName is None).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	int32 WeaponIndex = 0;
};

/*
 * Fires one of the enemy's weapons while its target is in sight and within range, on the
 * authority only (clients see the firing through the weapon's replicated state). Stops the
 * weapon when it exits.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFireWeapon : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual bool IsRunnable() const override;
	virtual void Enter() override;
	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("FireWeapon")); }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFireWeaponSettings BehaviorSettings;

	// The weapon by name; None takes BehaviorSettings.WeaponIndex.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FName WeaponName;

	// Farthest target distance that still fires.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	float MaxRange = 3000.f;

private:
	// The enemy's weapon manager on the authority; null elsewhere.
	UWeaponManagerComponent* TryGetWeaponManager() const;
	AGunBase* GetFiredWeapon() const;
	bool CanFire() const;
};
