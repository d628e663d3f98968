/*
 * Declares a behaviour that turns the enemy by renewing a short rotation request on each update
 * with a target. Its settings choose the source named in the request and whether the turning speed
 * is replaced.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "Game/Enemies/EnemyTypes.h"
#include "BehaviorTurnAtPlayer.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorTurnAtPlayerSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	bool bOverrideTurningSpeed = false;
	// Degrees a second while overridden.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float TurningSpeed = 0.f;
	// Passed on unchanged as the source of each request.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	EEnemyRotationSource RotationSource = EEnemyRotationSource::ERS_Movement;
};

// Turns the enemy's body towards its target through the rotation component.
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorTurnAtPlayer : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	// The duration given to each request; Update sends a fresh one each time instead of one long
	// request.
	static constexpr float RequestDuration = 0.25f;

	virtual void Update(float DeltaTime) override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("TurnAtPlayer")); }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorTurnAtPlayerSettings BehaviorSettings;
};
