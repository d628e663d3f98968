/*
 * Reads shared stores in a batch and adds to a single one, each as one authorized request whose
 * answer goes to the callback. No store is cached here, so callers see only what each answer
 * holds.
 */
#include "NimbrelCapsuleInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelRequest.h"

namespace Nimbrel
{
namespace
{
const TCHAR* const CapsulesPath = TEXT("/gs-quillark/capsules/v1/ns/main/capsules");
}

bool FCapsuleInterface::BatchGetCapsules(const FCapsule_BatchGetCapsulesOptions& Options, TNimbrelCallback<FCapsule_OnBatchGetCapsulesCompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), FString(CapsulesPath) + TEXT(":batchGet"), {}, FNimbrelRequest::RepeatedQuery(TEXT("ids"), Options.ids));
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FCapsuleInterface::AddCapsule(const FCapsule_AddCapsuleOptions& Options, TNimbrelCallback<FCapsule_Capsule> Callback)
{
	TMap<FString, FString> PathParams;
	PathParams.Add(TEXT("capsuleId"), Options.capsuleId);
	// The id is placed in the URL path, so a refused one returns false before any request is made.
	// The batch call needs no such check, as its ids travel in the query.
	if (FNimbrelRequest::RefuseDotSegments(PathParams, Callback))
	{
		return false;
	}
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("POST"), FString(CapsulesPath) + TEXT("/{capsuleId}:add"), PathParams, {});
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::SetJsonBody(Request, FNimbrelRequest::MakeJsonBody(Options));
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}
}
