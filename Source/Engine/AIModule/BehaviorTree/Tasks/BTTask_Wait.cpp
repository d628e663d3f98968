/*
 * Counts down a delay held in node memory: ExecuteTask sets it and TickTask lowers it until the
 * task succeeds.
 */
#include "BehaviorTree/Tasks/BTTask_Wait.h"

UBTTask_Wait::UBTTask_Wait()
{
	NodeName = TEXT("Wait");
	// The countdown moves only in TickTask, so without ticks the task would never end.
	bNotifyTick = true;
}

EBTNodeResult::Type UBTTask_Wait::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	float& Remaining = *reinterpret_cast<float*>(NodeMemory);
	// A wait of 5 with deviation 1 gives 4 to 6 seconds; 1 with deviation 3 could give -2, which
	// becomes 0 and ends on the first tick.
	Remaining = FMath::Max(0.f, WaitTime + (RandomDeviation > 0.f ? FMath::FRandRange(-RandomDeviation, RandomDeviation) : 0.f));
	return EBTNodeResult::InProgress;
}

void UBTTask_Wait::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	float& Remaining = *reinterpret_cast<float*>(NodeMemory);
	Remaining -= DeltaSeconds;
	if (Remaining <= 0.f)
	{
		FinishLatentTask(OwnerComp, EBTNodeResult::Succeeded);
	}
}

FString UBTTask_Wait::GetStaticDescription() const
{
	return RandomDeviation > 0.f ? FString::Printf(TEXT("%s: %.1f+-%.1fs"), *Super::GetStaticDescription(), WaitTime, RandomDeviation)
								 : FString::Printf(TEXT("%s: %.1fs"), *Super::GetStaticDescription(), WaitTime);
}
