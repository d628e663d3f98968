#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFlyingStrafeAroundPlayer.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFlyingStrafeAroundPlayerSettings
{
	GENERATED_BODY()

	// Turn back before leaving the player's view.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bKeepInView = true;
	// Content's; the native strafe does not read it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float StrafingEnemyAvoidanceRadius = 450.f;
};

/**
 * Circles a player sideways, in a direction drawn on entry; kept in view, it turns back once it
 * nears the edge of the player's camera (80% of half the field of view).
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFlyingStrafeAroundPlayer : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float ViewEdgeShare = 0.8f;

	// Draws the direction; no entry sound.
	virtual void Enter() override;
	virtual void Update(float DeltaTime) override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	FBehaviorFlyingStrafeAroundPlayerSettings BehaviorSettings;
	// +1 or -1.
	UPROPERTY(Transient)
	int32 StrafingDirection = 1;
};
