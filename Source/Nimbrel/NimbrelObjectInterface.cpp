#include "NimbrelObjectInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelRequest.h"

namespace
{
FString ObjectsEndpoint(const TCHAR* Suffix)
{
	return FString(TEXT("/gs-quillark/objects/v1/ns/main")) + Suffix;
}
}

namespace Nimbrel
{
bool FObjectInterface::CreateObject(const FObject_CreateObjectOptions& Options, TNimbrelCallback<FObject_OnCreateObjectCompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("POST"), ObjectsEndpoint(TEXT("/objects")));
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::SetJsonBody(Request, FNimbrelRequest::MakeJsonBody(Options));
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FObjectInterface::GetObject(const FObject_GetObjectOptions& Options, TNimbrelCallback<FObject_OnGetObjectCompleteCallbackInfo> Callback)
{
	TMap<FString, FString> PathParams;
	PathParams.Add(TEXT("objectId"), Options.ObjectId);
	if (FNimbrelRequest::RefuseDotSegments(PathParams, Callback))
	{
		return false;
	}
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), ObjectsEndpoint(TEXT("/objects/{objectId}")), PathParams, {});
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FObjectInterface::RandomObject(const FObject_RandomObjectOptions& Options, TNimbrelCallback<FObject_OnRandomObjectCompleteCallbackInfo> Callback)
{
	TArray<TPair<FString, FString>> Query;
	for (const auto& Filter : Options.filters)
	{
		Query.Emplace(Filter.Key, Filter.Value);
	}
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), ObjectsEndpoint(TEXT("/objects:random")), {}, Query);
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}
}
