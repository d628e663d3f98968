/*
 * Turns each counter operation into one HTTP request to the accumulator service. The public
 * methods choose verb, path, query and body, and the shared Send template fills in the id, adds
 * the authorization and dispatches. The answer arrives later through the callback, so a return of
 * true only means that the request was handed over.
 */
#include "NimbrelAccumulatorInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelRequest.h"

namespace Nimbrel
{
// The definition can stay in this source file because Send is private and only the methods below
// instantiate it.
template <typename ResultType>
bool FAccumulatorInterface::Send(const TCHAR* Verb, const TCHAR* Path, const FString& AccumulatorId, const TArray<TPair<FString, FString>>& Query, const FString* Body, TNimbrelCallback<ResultType> Callback)
{
	TMap<FString, FString> PathParams;
	// Create and batch calls pass an empty id; their paths hold no {accumulatorId} placeholder, so
	// this entry goes unused.
	PathParams.Add(TEXT("accumulatorId"), AccumulatorId);
	// The id becomes part of the URL path, so a refused one must end the call before a request is
	// built.
	if (FNimbrelRequest::RefuseDotSegments(PathParams, Callback))
	{
		return false;
	}
	FHttpRequestRef Request = FNimbrelRequest::Create(Verb, FString(TEXT("/gs-quillark/accumulators/v1/ns/main")) + Path, PathParams, Query);
	// The result is ignored: without a session token the request still goes out, just without this
	// header.
	Module->ApplyAuthorizationHeader(Request);
	// Null means no body at all, as for GET and DELETE.
	if (Body != nullptr)
	{
		FNimbrelRequest::SetJsonBody(Request, *Body);
	}
	// The weak reference keeps a pending request from extending this object's lifetime.
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FAccumulatorInterface::CreateAccumulator(const FAccumulator_CreateAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_Accumulator> Callback)
{
	TArray<TPair<FString, FString>> Query;
	Query.Emplace(TEXT("accumulatorId"), Options.accumulatorId);
	const FString Body = FNimbrelRequest::MakeJsonBody(Options);
	return Send(TEXT("POST"), TEXT("/accumulators"), FString(), Query, &Body, MoveTemp(Callback));
}

bool FAccumulatorInterface::GetAccumulator(const FAccumulator_GetAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_Accumulator> Callback)
{
	return Send(TEXT("GET"), TEXT("/accumulators/{accumulatorId}"), Options.accumulatorId, {}, nullptr, MoveTemp(Callback));
}

bool FAccumulatorInterface::AddAccumulator(const FAccumulator_AddAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_Accumulator> Callback)
{
	const FString Body = FNimbrelRequest::MakeJsonBody(Options);
	return Send(TEXT("POST"), TEXT("/accumulators/{accumulatorId}:add"), Options.accumulatorId, {}, &Body, MoveTemp(Callback));
}

bool FAccumulatorInterface::DeleteAccumulator(const FAccumulator_DeleteAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_OnDeleteAccumulatorCompleteCallbackInfo> Callback)
{
	return Send(TEXT("DELETE"), TEXT("/accumulators/{accumulatorId}"), Options.accumulatorId, {}, nullptr, MoveTemp(Callback));
}

bool FAccumulatorInterface::BatchGetAccumulators(const FAccumulator_BatchGetAccumulatorsOptions& Options, TNimbrelCallback<FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo> Callback)
{
	return Send(TEXT("GET"), TEXT("/accumulators:batchGet"), FString(), FNimbrelRequest::RepeatedQuery(TEXT("ids"), Options.ids), nullptr, MoveTemp(Callback));
}

bool FAccumulatorInterface::UpdateAccumulator(const FAccumulator_UpdateAccumulatorOptions& Options, TNimbrelCallback<FAccumulator_OnUpdateAccumulatorCompleteCallbackInfo> Callback)
{
	return false;
}
}
