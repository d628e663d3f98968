#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorBase.h"
#include "BehaviorInactiveHide.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FBehaviorInactiveHideSettings
{
	GENERATED_BODY()

	// The enemy takes no damage and cannot be locked on to while hiding.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bIsInvulnDuringHiding = true;
	// Its body is hidden while hiding.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bIsInvisibleDuringHiding = false;
	// The hiding ends by itself once the enemy is no longer inactive.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	bool bAutoExitIfNotHiding = true;
};

// Keeps an inactive enemy out of harm's (and sight's) way until it becomes active.
UCLASS(Blueprintable, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBehaviorInactiveHide : public UEnemyBehaviorBase
{
	GENERATED_BODY()

public:
	virtual void Enter() override;
	virtual void Exit() override;
	virtual void Update(float DeltaTime) override;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Behavior")
	FBehaviorInactiveHideSettings BehaviorSettings;

private:
	void SetHidden(bool bHidden) const;
};
