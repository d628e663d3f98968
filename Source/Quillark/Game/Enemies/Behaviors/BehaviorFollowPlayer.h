#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorFollowPlayer.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorFollowPlayerSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float FollowingSpeed = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float FollowingAcceleration = 0.f;
	// Content's; the behaviour paths again every RepathInterval seconds whatever it says.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Behavior")
	float PathCheckInterval = 0.f;
};

/**
 * Chases the target along the navigation mesh. A move once issued follows the target by itself;
 * a new one is asked for only after the target settled near the last goal and the re-path timer
 * ran out. Runs only while the perception knows a path to the target.
 */
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorFollowPlayer : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	static constexpr float RepathInterval = 0.5f;
	// A goal the target stayed within this far of (squared) counts as settled.
	static constexpr float SettledGoalDistanceSq = 250.f;

	virtual bool IsRunnable() const override;
	virtual void Exit() override;
	virtual FName GetBehaviorName() const override { return FName(TEXT("FollowPlayer")); }
	virtual void Update(float DeltaTime) override;
	virtual void UpdateAwareness(float DeltaTime) override;

	bool HasPath() const { return bHasPath; }
	bool IsMoveIssued() const { return bMoveIssued; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorFollowPlayerSettings BehaviorSettings;

private:
	AActor* GetFollowedTarget() const;

	FVector LastGoalLocation = FVector::ZeroVector;
	float RepathTimer = 0.f;
	bool bHasPath = false;
	bool bMoveIssued = false;
};
