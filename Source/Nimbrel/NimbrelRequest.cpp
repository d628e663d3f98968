#include "NimbrelRequest.h"

#include "Dom/JsonObject.h"
#include "HttpModule.h"
#include "Interfaces/IHttpResponse.h"
#include "JsonObjectConverter.h"
#include "NimbrelSettings.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Class.h"

namespace
{
const TCHAR* const InvalidResponseMessage = TEXT("Invalid response");

FNimbrelError MakeError(int32 Code, const FString& Message)
{
	FNimbrelError Error;
	Error.Code = Code;
	Error.Message = Message;
	return Error;
}

bool IsUnreserved(TCHAR Char)
{
	return FChar::IsAlnum(Char) || Char == '-' || Char == '.' || Char == '_' || Char == '~';
}

// The services spell these two names in lower case. Only member names are renamed: a string
// value that happens to read "iD" is data and stays as it is.
FString ServiceMemberName(const FString& Name)
{
	if (Name.Equals(TEXT("iDs"), ESearchCase::CaseSensitive))
	{
		return TEXT("ids");
	}
	if (Name.Equals(TEXT("iD"), ESearchCase::CaseSensitive))
	{
		return TEXT("id");
	}
	return Name;
}

TSharedPtr<FJsonValue> RenameMembers(const TSharedPtr<FJsonValue>& Value);

TSharedRef<FJsonObject> RenameMembers(const FJsonObject& Object)
{
	TSharedRef<FJsonObject> Renamed = MakeShared<FJsonObject>();
	for (const auto& Pair : Object.Values)
	{
		Renamed->Values.Add(ServiceMemberName(Pair.Key), RenameMembers(Pair.Value));
	}
	return Renamed;
}

TSharedPtr<FJsonValue> RenameMembers(const TSharedPtr<FJsonValue>& Value)
{
	if (!Value.IsValid())
	{
		return Value;
	}
	if (Value->Type == EJson::Object && Value->AsObject().IsValid())
	{
		return MakeShared<FJsonValueObject>(RenameMembers(*Value->AsObject()));
	}
	if (Value->Type == EJson::Array)
	{
		TArray<TSharedPtr<FJsonValue>> Elements;
		for (const TSharedPtr<FJsonValue>& Element : Value->AsArray())
		{
			Elements.Add(RenameMembers(Element));
		}
		return MakeShared<FJsonValueArray>(MoveTemp(Elements));
	}
	return Value;
}

bool ParseObject(const FString& Body, TSharedPtr<FJsonObject>& OutObject)
{
	return FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Body), OutObject) && OutObject.IsValid();
}

// A service error: the body's "code" and "message" when it carries a non-zero code, otherwise
// the HTTP status and the whole body. The converter stops at the first member that does not
// fit, so a valid code is kept even when a later member fails; what it did not reach keeps
// its default.
FNimbrelError ParseServiceError(int32 Status, const FString& Body)
{
	FNimbrelError Parsed;
	TSharedPtr<FJsonObject> Object;
	if (ParseObject(Body, Object))
	{
		FJsonObjectConverter::JsonObjectToUStruct(Object.ToSharedRef(), FNimbrelError::StaticStruct(), &Parsed);
		if (Parsed.Code != 0)
		{
			return Parsed;
		}
	}
	return MakeError(Status, Body);
}
}

namespace Nimbrel
{
FHttpRequestRef FNimbrelRequest::Create(const FString& Verb, const FString& Path)
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(FNimbrelSettings::GetServiceBaseUrl() + Path);
	Request->SetVerb(Verb);
	return Request;
}

FHttpRequestRef FNimbrelRequest::Create(const FString& Verb, const FString& Path, const TMap<FString, FString>& PathParams, const TArray<TPair<FString, FString>>& QueryParams)
{
	FNimbrelRequestUrl Url;
	Url.Template = FNimbrelSettings::GetServiceBaseUrl() + Path;
	Url.PathParams = PathParams;
	Url.QueryParams = QueryParams;
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(BuildUrl(Url));
	Request->SetVerb(Verb);
	return Request;
}

bool FNimbrelRequest::FindDotSegment(const TMap<FString, FString>& PathParams, FNimbrelError& OutError)
{
	for (const auto& Param : PathParams)
	{
		if (Param.Value.Equals(TEXT("."), ESearchCase::CaseSensitive) || Param.Value.Equals(TEXT(".."), ESearchCase::CaseSensitive))
		{
			OutError = MakeError(400, FString::Printf(TEXT("Invalid path value \"%s\" for %s: \".\" and \"..\" are not allowed"), *Param.Value, *Param.Key));
			return true;
		}
	}
	return false;
}

TArray<TPair<FString, FString>> FNimbrelRequest::RepeatedQuery(const TCHAR* Key, const TArray<FString>& Values)
{
	TArray<TPair<FString, FString>> Query;
	for (const FString& Value : Values)
	{
		Query.Emplace(Key, Value);
	}
	return Query;
}

FString FNimbrelRequest::EncodeUrlPart(const FString& Part)
{
	static const TCHAR* const Hex = TEXT("0123456789ABCDEF");
	FString Encoded;
	Encoded.Reserve(Part.Len());
	for (TCHAR Char : Part)
	{
		if (IsUnreserved(Char))
		{
			Encoded.AppendChar(Char);
			continue;
		}
		const uint8 Byte = static_cast<uint8>(Char);
		Encoded.AppendChar('%');
		Encoded.AppendChar(Hex[Byte >> 4]);
		Encoded.AppendChar(Hex[Byte & 0xF]);
	}
	return Encoded;
}

FString FNimbrelRequest::BuildUrl(const FNimbrelRequestUrl& Url)
{
	FString Result = Url.Template;
	for (const auto& Param : Url.PathParams)
	{
		const FString Placeholder = FString(TEXT("{")) + Param.Key + TEXT("}");
		Result.ReplaceInline(*Placeholder, *EncodeUrlPart(Param.Value), ESearchCase::IgnoreCase);
	}
	bool bFirst = true;
	for (const TPair<FString, FString>& Query : Url.QueryParams)
	{
		Result += bFirst ? TEXT("?") : TEXT("&");
		Result += EncodeUrlPart(Query.Key) + TEXT("=") + EncodeUrlPart(Query.Value);
		bFirst = false;
	}
	return Result;
}

FString FNimbrelRequest::MakeJsonBody(const UScriptStruct* Struct, const void* Record)
{
	TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
	FJsonObjectConverter::UStructToJsonObject(Struct, Record, Object, 0, 0);
	FString Text;
	FJsonSerializer::Serialize(RenameMembers(*Object), TJsonWriterFactory<>::Create(&Text));
	return Text;
}

void FNimbrelRequest::SetJsonBody(const FHttpRequestRef& Request, const FString& Body)
{
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	Request->SetContentAsString(Body);
}

// A 2xx answer fills the record; an empty body leaves its defaults. A body that is not a JSON
// object, or whose members do not fit the record's types, is a failure, not a success with
// half-filled data.
bool FNimbrelRequest::ParseResponse(int32 Status, const FString& Body, const UScriptStruct* Struct, void* OutRecord, FNimbrelError& OutError)
{
	if (!EHttpResponseCodes::IsOk(Status))
	{
		OutError = ParseServiceError(Status, Body);
		return false;
	}
	if (Body.TrimStartAndEnd().IsEmpty())
	{
		OutError = FNimbrelError();
		return true;
	}
	TSharedPtr<FJsonObject> Object;
	if (!ParseObject(Body, Object) || !FJsonObjectConverter::JsonObjectToUStruct(Object.ToSharedRef(), Struct, OutRecord))
	{
		OutError = MakeError(500, InvalidResponseMessage);
		return false;
	}
	OutError = FNimbrelError();
	return true;
}

bool FNimbrelRequest::CompleteRequest(const FHttpResponsePtr& Response, bool bConnectedSuccessfully, const UScriptStruct* Struct, void* OutRecord, FNimbrelError& OutError)
{
	if (!bConnectedSuccessfully || !Response.IsValid())
	{
		OutError = MakeError(500, InvalidResponseMessage);
		return false;
	}
	return ParseResponse(Response->GetResponseCode(), Response->GetContentAsString(), Struct, OutRecord, OutError);
}
}
