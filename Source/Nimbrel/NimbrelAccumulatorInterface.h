/*
 * Declares the client for the accumulator service, one method per operation, each taking an
 * options struct and a callback typed for its result. All working operations funnel into the
 * private Send template. The object must be held by a thread-safe shared pointer, since Send
 * passes AsWeak() along with each request.
 */
#pragma once

#include "CoreMinimal.h"
#include "NimbrelAccumulatorTypes.h"
#include "NimbrelError.h"

class INimbrelModuleInterface;

namespace Nimbrel
{
// Named server-side counters with a limit and a cycle.
class NIMBREL_API FAccumulatorInterface : public TSharedFromThis<FAccumulatorInterface, ESPMode::ThreadSafe>
{
public:
	explicit FAccumulatorInterface(INimbrelModuleInterface* InModule)
		: Module(InModule)
	{
	}

	bool CreateAccumulator(const FAccumulator_CreateAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_Accumulator> Callback);
	bool GetAccumulator(const FAccumulator_GetAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_Accumulator> Callback);
	// Returns false without sending when the id is refused as a path segment; get and delete do
	// the same.
	bool AddAccumulator(const FAccumulator_AddAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_Accumulator> Callback);
	bool DeleteAccumulator(const FAccumulator_DeleteAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_OnDeleteAccumulatorCompleteCallbackInfo> Callback);
	bool BatchGetAccumulators(const FAccumulator_BatchGetAccumulatorsOptions& Options, TNimbrelCallback<FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo> Callback);
	// The service has no update: sends nothing, never calls back, returns false.
	bool UpdateAccumulator(const FAccumulator_UpdateAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_OnUpdateAccumulatorCompleteCallbackInfo> Callback);

	// A raw pointer, not owned here; it is dereferenced for each request and so must be valid by
	// then.
	INimbrelModuleInterface* Module = nullptr;

private:
	template <typename ResultType>
	bool Send(const TCHAR* Verb, const TCHAR* Path, const FString& AccumulatorId, const TArray<TPair<FString, FString>>& Query, const FString* Body, TNimbrelCallback<ResultType> Callback);
};
}
