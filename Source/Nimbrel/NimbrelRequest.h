#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"
#include "Interfaces/IHttpRequest.h"
#include "NimbrelError.h"
#include "NimbrelRequestUrl.h"

class UScriptStruct;

namespace Nimbrel
{
// The request frame every service shares: building the URL and the JSON body, and turning the
// HTTP outcome into a result record or an error record.
class NIMBREL_API FNimbrelRequest
{
public:
	// A request with the verb and the URL ServiceBaseUrl + Path, without headers.
	static FHttpRequestRef Create(const FString& Verb, const FString& Path);
	// As Create, with placeholders filled and the query appended (BuildUrl).
	static FHttpRequestRef Create(const FString& Verb, const FString& Path, const TMap<FString, FString>& PathParams, const TArray<TPair<FString, FString>>& QueryParams);

	// A path value that is exactly "." or ".." would make the URL name another endpoint once
	// the path is resolved. Such a call sends nothing: the callback (when bound) runs once, now,
	// with an error record naming the placeholder. True when the call was refused.
	template <typename ResultType>
	static bool RefuseDotSegments(const TMap<FString, FString>& PathParams, const TNimbrelCallback<ResultType>& Callback)
	{
		FNimbrelError Error;
		if (!FindDotSegment(PathParams, Error))
		{
			return false;
		}
		if (Callback)
		{
			Callback(false, nullptr, Error);
		}
		return true;
	}
	// True, with the error record, when a path value is exactly "." or "..".
	static bool FindDotSegment(const TMap<FString, FString>& PathParams, FNimbrelError& OutError);

	// One (Key, value) pair per value, in order.
	static TArray<TPair<FString, FString>> RepeatedQuery(const TCHAR* Key, const TArray<FString>& Values);
	static FString BuildUrl(const FNimbrelRequestUrl& Url);
	// Percent-encodes every byte outside A-Z, a-z, 0-9 and "-._~".
	static FString EncodeUrlPart(const FString& Part);

	// The JSON text of a record's reflected fields, member names in the services' style.
	static FString MakeJsonBody(const UScriptStruct* Struct, const void* Record);
	template <typename RecordType>
	static FString MakeJsonBody(const RecordType& Record)
	{
		return MakeJsonBody(RecordType::StaticStruct(), &Record);
	}
	// "Content-Type: application/json" and the body.
	static void SetJsonBody(const FHttpRequestRef& Request, const FString& Body);

	// Status and body of an answer to a filled record (true) or an error record (false).
	static bool ParseResponse(int32 Status, const FString& Body, const UScriptStruct* Struct, void* OutRecord, FNimbrelError& OutError);
	// As ParseResponse, for what the HTTP module delivered.
	static bool CompleteRequest(const FHttpResponsePtr& Response, bool bConnectedSuccessfully, const UScriptStruct* Struct, void* OutRecord, FNimbrelError& OutError);

	// Binds the completion and starts the request. The completion is dropped when Owner (the
	// service that sent it) is gone, and an unbound callback is never called.
	template <typename ResultType, typename OwnerType>
	static void Send(const FHttpRequestRef& Request, const TWeakPtr<OwnerType, ESPMode::ThreadSafe>& Owner, TNimbrelCallback<ResultType> Callback)
	{
		Request->OnProcessRequestComplete().BindLambda(
			[Owner, Callback = MoveTemp(Callback)](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnectedSuccessfully)
			{
				if (!Owner.IsValid() || !Callback)
				{
					return;
				}
				ResultType Result;
				FNimbrelError Error;
				const bool bSuccess = CompleteRequest(Response, bConnectedSuccessfully, ResultType::StaticStruct(), &Result, Error);
				Callback(bSuccess, bSuccess ? &Result : nullptr, Error);
			});
		Request->ProcessRequest();
	}
};
}
