/*
 * Reads and updates the service's configuration documents with one request per call. Nothing is
 * cached, so each read asks the service again. All calls return true once the request is handed
 * over, and success or failure reaches the caller only through the callback.
 */
#include "NimbrelConfigInterface.h"

#include "INimbrelModuleInterface.h"
#include "NimbrelRequest.h"

namespace
{
FString ConfigEndpoint(const TCHAR* Suffix)
{
	return FString(TEXT("/gs-quillark/config/v1/ns/main")) + Suffix;
}
}

namespace Nimbrel
{
bool FConfigInterface::GetConfig(TNimbrelCallback<FConfig_OnGetConfigCompleteCallbackInfo> Callback)
{
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), ConfigEndpoint(TEXT("/config/global")));
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FConfigInterface::GetConfigData(TNimbrelCallback<FConfig_OnGetConfigDataCompleteCallbackInfo> Callback)
{
	// The :data form answers with the document's fields at the top level, where GetConfig's answer
	// nests them under Data.
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), ConfigEndpoint(TEXT("/config/global:data")));
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FConfigInterface::UpdateConfig(const FConfig_UpdateConfigOptions& Options, TNimbrelCallback<FConfig_OnUpdateConfigCompleteCallbackInfo> Callback)
{
	TArray<TPair<FString, FString>> Query;
	// When the flag is off, the parameter is left out rather than sent as false.
	if (Options.allowMissing)
	{
		Query.Emplace(TEXT("allowMissing"), TEXT("true"));
	}
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("PATCH"), ConfigEndpoint(TEXT("/config/global")), {}, Query);
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::SetJsonBody(Request, FNimbrelRequest::MakeJsonBody(Options));
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}

bool FConfigInterface::GetKLNLinkConfigData(TNimbrelCallback<FConfig_OnGetKLNLinkConfigDataCallbackInfo> Callback)
{
	// Reads the document named main, not the global one that the other methods use.
	FHttpRequestRef Request = FNimbrelRequest::Create(TEXT("GET"), ConfigEndpoint(TEXT("/config/main:data")));
	Module->ApplyAuthorizationHeader(Request);
	FNimbrelRequest::Send(Request, AsWeak(), MoveTemp(Callback));
	return true;
}
}
