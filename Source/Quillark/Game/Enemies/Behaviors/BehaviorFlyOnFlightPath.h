#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFlyOnFlightPath.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFlyOnFlightPathSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float Speed = 1000.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bTurnToFaceVelocity = true;
};

/**
 * Flies the enemy along its own route at Speed: every update it forces the velocity that reaches
 * the route's next point within the frame. The flying movement ticks after this behaviour, so the
 * velocity is used in the frame it is made for. The base route is the enemy's own spot.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyOnFlightPath : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void Update(float DeltaTime) override;

	virtual FVector GetTargetLocationForLinkup();
	virtual FVector GetNextLocation(const FVector& CurrentLocation, float MoveDistance);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FBehaviorFlyOnFlightPathSettings BehaviorSettings;

protected:
	bool bTickPrerequisiteAdded = false;
};
