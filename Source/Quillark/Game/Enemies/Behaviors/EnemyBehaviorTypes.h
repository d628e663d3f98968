#pragma once

#include "CoreMinimal.h"
#include "EnemyBehaviorTypes.generated.h"

// The exclusivity slot of a behaviour: at most one exclusive behaviour per type.
UENUM(BlueprintType)
enum class EEnemyBehaviorType : uint8
{
	Primary = 0,
	Secondary = 1,
};

// A behaviour's own signal to the controller: Finished ends it at the next update, KeepRunning
// keeps it through re-selections.
UENUM(BlueprintType)
enum class EBehaviorRunState : uint8
{
	Normal = 0,
	Finished = 1,
	KeepRunning = 2,
};

UENUM(BlueprintType)
enum class EBehaviorRunAttemptResult : uint8
{
	Success = 0,
	ConditionFailure = 1,
	AttackTicketFailure = 2,
	ExclusivityFailure = 3,
};

// How long a behaviour may run and how long it rests after it stopped.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyBehaviorRunSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bUseMaxActiveTime = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float MaxActiveTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	bool bUsePostExitCooldown = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Behavior")
	float PostExitCooldown = 0.f;
};
