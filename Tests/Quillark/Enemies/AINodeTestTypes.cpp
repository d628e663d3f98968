/*
 * Lets AI tests steer queries and behaviour trees through plain data: contexts hand over arrays
 * the test filled, a task replays a list of results, and a receiver notes each call before it may
 * finish the task. The context arrays are static, so they outlive a single test and hold until
 * they are replaced.
 */
#include "AINodeTestTypes.h"

#include "Components/SceneComponent.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Actor.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"

TArray<AActor*> UAINodeTestActorsContext::Actors;
TArray<AActor*> UAINodeTestTargetsContext::Actors;
TArray<FVector> UAINodeTestPointsContext::Points;

AAINodeTestMarker::AAINodeTestMarker()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void UAINodeTestActorsContext::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	UEnvQueryItemType_Actor::SetContextHelper(ContextData, Actors);
}

void UAINodeTestTargetsContext::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	UEnvQueryItemType_Actor::SetContextHelper(ContextData, Actors);
}

void UAINodeTestPointsContext::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	UEnvQueryItemType_Point::SetContextHelper(ContextData, Points);
}

EBTNodeResult::Type UAITreeTestTask::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	if (Log != nullptr)
	{
		Log->Add(NodeName);
	}
	if (Results.Num() == 0)
	{
		return EBTNodeResult::Succeeded;
	}
	// Two results give the indices 0, 1, 1 and so on: the clamp repeats the last one. The empty
	// case has returned above, so the index is never -1.
	return Results[FMath::Min(Runs++, Results.Num() - 1)];
}

void AAITreeTestReceiver::Latent(UZRNBTTaskCallBP* Node, EZRNBTTaskCallBP_Reason Reason)
{
	// Indexed by the reason's numeric value, so the order must follow the enum.
	static const TCHAR* Names[] = {TEXT("execute"), TEXT("tick"), TEXT("abort")};
	Reasons.Add(Names[uint8(Reason)]);
	if (const bool* Finish = FinishOn.Find(Reason))
	{
		Node->FinishExecuteOrAbort(*Finish);
	}
}
