#include "EnvironmentQuery/EnvQueryManager.h"

#include "Engine/World.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvironmentQuery/EnvQueryOption.h"

FEnvQueryRequest::FEnvQueryRequest(const UEnvQuery* Query, UObject* RequestOwner)
	: QueryTemplate(Query)
	, Owner(RequestOwner)
	, World(RequestOwner != nullptr ? RequestOwner->GetWorld() : nullptr)
{
}

int32 FEnvQueryRequest::Execute(EEnvQueryRunMode::Type RunMode, const FQueryFinishedSignature& FinishDelegate)
{
	UEnvQueryManager* Manager = UEnvQueryManager::GetCurrent(World);
	return Manager != nullptr ? Manager->RunQuery(*this, RunMode, FinishDelegate) : INDEX_NONE;
}

void UEnvQueryManager::Initialize()
{
	PostActorTickHandle = FWorldDelegates::OnWorldPostActorTick.AddUObject(this, &UEnvQueryManager::OnWorldPostActorTick);
}

void UEnvQueryManager::Deinitialize()
{
	FWorldDelegates::OnWorldPostActorTick.Remove(PostActorTickHandle);
	PostActorTickHandle.Reset();
	RunningQueries.Reset();
}

UEnvQueryManager* UEnvQueryManager::GetCurrent(UWorld* World)
{
	return World != nullptr ? World->GetSubsystem<UEnvQueryManager>() : nullptr;
}

UEnvQueryManager* UEnvQueryManager::GetCurrent(const UObject* WorldContextObject)
{
	return GetCurrent(WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr);
}

int32 UEnvQueryManager::RunQuery(const FEnvQueryRequest& Request, EEnvQueryRunMode::Type RunMode, const FQueryFinishedSignature& FinishDelegate)
{
	if (Request.QueryTemplate == nullptr || !IsValid(Request.Owner))
	{
		return INDEX_NONE;
	}
	TSharedPtr<FEnvQueryInstance> Instance = MakeShared<FEnvQueryInstance>();
	Instance->Query = Request.QueryTemplate;
	Instance->Owner = Request.Owner;
	Instance->World = GetWorld();
	Instance->Mode = RunMode;
	Instance->FinishDelegate = FinishDelegate;
	Instance->StartTick = TickCount;
	Instance->QueryID = NextQueryID++;
	RunningQueries.Add(Instance);
	return Instance->QueryID;
}

bool UEnvQueryManager::AbortQuery(int32 RequestID)
{
	return RunningQueries.RemoveAll([RequestID](const TSharedPtr<FEnvQueryInstance>& Each) { return Each->QueryID == RequestID; }) > 0;
}

void UEnvQueryManager::RunToEnd(FEnvQueryInstance& Instance) const
{
	const UEnvQuery* Query = Instance.Query.Get();
	if (!Instance.Owner.IsValid())
	{
		Instance.Status = EEnvQueryStatus::OwnerLost;
		return;
	}
	if (Query == nullptr)
	{
		Instance.Status = EEnvQueryStatus::MissingParam;
		return;
	}
	for (const UEnvQueryOption* Option : Query->Options)
	{
		if (Option != nullptr && Option->Generator != nullptr)
		{
			Option->Generator->GenerateItems(Instance);
		}
		if (Instance.Items.Num() > 0)
		{
			break;
		}
	}
	if (Instance.Items.Num() == 0)
	{
		Instance.Status = EEnvQueryStatus::Failed;
		return;
	}
	// Best first; equal scores keep the generator's order.
	Instance.Items.StableSort([](const FEnvQueryItem& A, const FEnvQueryItem& B) { return A.Score > B.Score; });
	if (Instance.Mode != EEnvQueryRunMode::AllMatching)
	{
		const float Share = Instance.Mode == EEnvQueryRunMode::RandomBest5Pct ? 0.05f : (Instance.Mode == EEnvQueryRunMode::RandomBest25Pct ? 0.25f : 0.f);
		const int32 Candidates = FMath::Max(1, FMath::CeilToInt(Instance.Items.Num() * Share));
		const FEnvQueryItem Picked = Instance.Items[Candidates > 1 ? FMath::RandHelper(Candidates) : 0];
		Instance.Items.Reset();
		Instance.Items.Add(Picked);
	}
	Instance.Status = EEnvQueryStatus::Success;
}

void UEnvQueryManager::OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds)
{
	if (World != GetWorld())
	{
		return;
	}
	// Queries asked during this tick's frame wait for the next one; a listener may ask again
	// from its handler, which also waits.
	TArray<TSharedPtr<FEnvQueryInstance>> Due;
	for (int32 Index = 0; Index < RunningQueries.Num();)
	{
		if (RunningQueries[Index]->StartTick < TickCount)
		{
			Due.Add(RunningQueries[Index]);
			RunningQueries.RemoveAt(Index);
		}
		else
		{
			++Index;
		}
	}
	++TickCount;
	for (const TSharedPtr<FEnvQueryInstance>& Instance : Due)
	{
		RunToEnd(*Instance);
		Instance->FinishDelegate.ExecuteIfBound(StaticCastSharedPtr<FEnvQueryResult>(Instance));
	}
}
