#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "EnvQueryManager.generated.h"

class UEnvQuery;

/**
 * Asks a query asset for items on behalf of an owner: built with the query and its owner,
 * Execute starts it and returns its id (INDEX_NONE when it could not start). Named parameters
 * reach the settings bound to them.
 */
struct AIMODULE_API FEnvQueryRequest
{
	FEnvQueryRequest(const UEnvQuery* Query, UObject* RequestOwner);

	FEnvQueryRequest& SetFloatParam(FName ParamName, float Value);
	FEnvQueryRequest& SetIntParam(FName ParamName, int32 Value);
	FEnvQueryRequest& SetBoolParam(FName ParamName, bool bValue);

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
	TMap<FName, float> NamedParams;
};

/**
 * A world's running queries, worked on at the end of each frame (after actor ticks and timers)
 * within a testing budget (MaxAllowedTestingTime seconds a frame, on a clock tests can replace):
 * a query asked in one frame starts in the next, so a caller never hears back inside its own
 * call; one that does not finish within the budget goes on, from the item it stopped at, in the
 * next frame. An option's generator makes the items, its tests (cheapest first) filter and score
 * them; the first option with items left answers, its items' scores normalised to 0..1 and
 * sorted best first, picked by the run mode. A query without items fails, one whose owner is gone
 * ends with OwnerLost, and an aborted one is never answered.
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
	const FEnvQueryInstance* FindQueryInstance(int32 QueryID) const;

	// Seconds of query work a frame; negative for no limit.
	void SetMaxAllowedTestingTime(double Seconds) { MaxAllowedTestingTime = Seconds; }
	// The clock the budget is measured on (the platform's by default).
	void SetClock(TFunction<double()> InClock);

private:
	void OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds);
	// One step of a query: its option's generation or one pass of its current test.
	void StepQuery(FEnvQueryInstance& Instance) const;
	void StartOption(FEnvQueryInstance& Instance) const;
	void NextOption(FEnvQueryInstance& Instance) const;
	void FinishOption(FEnvQueryInstance& Instance) const;

	TArray<TSharedPtr<FEnvQueryInstance>> RunningQueries;
	TArray<TSharedPtr<FEnvQueryInstance>> FinishedQueries;
	TFunction<double()> Clock;
	double MaxAllowedTestingTime = 0.01;
	FDelegateHandle PostActorTickHandle;
	uint64 TickCount = 0;
	int32 NextQueryID = 1;
};
