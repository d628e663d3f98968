#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "EnvQueryManager.generated.h"

class UEnvQuery;

/**
 * Asks a query asset for items on behalf of an owner: built with the query and its owner,
 * Execute starts it and returns its id (INDEX_NONE when it could not start).
 */
struct AIMODULE_API FEnvQueryRequest
{
	FEnvQueryRequest(const UEnvQuery* Query, UObject* RequestOwner);

	int32 Execute(EEnvQueryRunMode::Type RunMode, const FQueryFinishedSignature& FinishDelegate);
	// The listener is held weakly: a listener gone by the time of the answer hears nothing.
	template <class UserClass>
	int32 Execute(EEnvQueryRunMode::Type RunMode, UserClass* Listener, void (UserClass::*Method)(TSharedPtr<FEnvQueryResult>))
	{
		return Execute(RunMode, FQueryFinishedSignature::CreateUObject(Listener, Method));
	}

	const UEnvQuery* QueryTemplate = nullptr;
	UObject* Owner = nullptr;
	UWorld* World = nullptr;
};

/**
 * A world's running queries. A query is answered at the end of a later frame than the one it
 * was asked in (after actor ticks and timers), so a caller never hears back inside its own call:
 * its items come from the first option whose generator yields any, picked by the run mode; a
 * query without items (no generator yields any) fails. An aborted query is never answered.
 */
UCLASS()
class AIMODULE_API UEnvQueryManager : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	virtual void Initialize() override;
	virtual void Deinitialize() override;

	static UEnvQueryManager* GetCurrent(UWorld* World);
	static UEnvQueryManager* GetCurrent(const UObject* WorldContextObject);

	int32 RunQuery(const FEnvQueryRequest& Request, EEnvQueryRunMode::Type RunMode, const FQueryFinishedSignature& FinishDelegate);
	// False when no running query has the id.
	bool AbortQuery(int32 RequestID);
	int32 GetNumRunningQueries() const { return RunningQueries.Num(); }

private:
	void OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds);
	void RunToEnd(FEnvQueryInstance& Instance) const;

	TArray<TSharedPtr<FEnvQueryInstance>> RunningQueries;
	FDelegateHandle PostActorTickHandle;
	uint64 TickCount = 0;
	int32 NextQueryID = 1;
};
