#pragma once

#include "CoreMinimal.h"
#include "EnemyBehaviorTypes.generated.h"

class UEnemyBehaviorConditionBase;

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
// A closed range of floats.
USTRUCT(BlueprintType)
struct QUILLARK_API FMinMaxFloat
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Range")
	float Min = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Range")
	float Max = 0.f;
};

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

// The standard runnable tests of a behaviour. The distance limits give hysteresis: a behaviour
// starts only within EnterMaxDistToTarget and keeps running out to ExitMinDistToTarget.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyBehaviorConditionSettings
{
	GENERATED_BODY()

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	bool bUseDistToTarget = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	float EnterMaxDistToTarget = 2500.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	float ExitMinDistToTarget = 3000.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	bool bUseHealthRange = false;
	// The health fraction must be above the minimum and at most the maximum.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	float HealthRangeMin = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	float HealthRangeMax = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	bool bUseVisibility = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	bool bUseTrueVisibility = false;
	// Seconds of visibility that must be exceeded.
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	float MinTargetVisibilityTime = 0.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	bool bAllowWhileUsingNavLink = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Behavior")
	bool bAllowWhileOwnerStunned = false;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadWrite, Category = "Behavior")
	TArray<UEnemyBehaviorConditionBase*> CustomConditions;
};
