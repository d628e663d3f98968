/*
 * Holds the data of the account calls: options going out, answers coming back, and the account
 * record that sign-in stores and the lookups return. Sign-in has two result types, because the
 * answer with the token is handled inside the auth interface and callers get a reduced one.
 */
#pragma once

#include "CoreMinimal.h"

#include "NimbrelAuthTypes.generated.h"

USTRUCT()
struct NIMBREL_API FAuth_AuthorizeOptions
{
	GENERATED_BODY()

	UPROPERTY()
	FString Code;

	UPROPERTY()
	FString Platform;
};

USTRUCT()
struct NIMBREL_API FAuth_Origin
{
	GENERATED_BODY()

	UPROPERTY()
	FString Platform;

	UPROPERTY()
	FString Id;
};

USTRUCT()
struct NIMBREL_API FAuth_Account
{
	GENERATED_BODY()

	UPROPERTY()
	FString Name;

	UPROPERTY()
	FString Id;

	UPROPERTY()
	FAuth_Origin Origin;

	UPROPERTY()
	FString DisplayName;
};

// The sign-in answer as it arrives.
USTRUCT()
struct NIMBREL_API FAuth_OnAuthorizeCompletePrivateCallbackInfo
{
	// An empty Token makes the whole answer count as a failure, even when Account is filled.
	GENERATED_BODY()

	UPROPERTY()
	FString Token;

	UPROPERTY()
	FAuth_Account Account;
};

// What the caller's callback receives: the account without the token, which stays available
// through GetAuthToken.
USTRUCT()
struct NIMBREL_API FAuth_OnAuthorizeCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FAuth_Account Account;
};

// Not reflected, because the ids are put into the query by hand and no JSON is made from this
// struct.
struct FAuth_GetAccountsByQMXIdsOptions
{
	TArray<FString> ids;
};

struct FAuth_GetAccountsByPlatformIdsOptions
{
	FString platform;
	TArray<FString> ids;
};

USTRUCT()
struct NIMBREL_API FAuth_OnGetAccountsCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FAuth_Account> Accounts;
};

USTRUCT()
struct NIMBREL_API FAuth_KLN_Origin_Attributes
{
	GENERATED_BODY()

	UPROPERTY()
	bool is_child = false;

	UPROPERTY()
	int32 legal_country = 0;

	UPROPERTY()
	int32 locale = 0;
};

// Adds the attributes to the common origin fields, so it still carries Platform and Id.
USTRUCT()
struct NIMBREL_API FAuth_KLN_Origin : public FAuth_Origin
{
	GENERATED_BODY()

	UPROPERTY()
	FAuth_KLN_Origin_Attributes Attributes;
};

USTRUCT()
struct NIMBREL_API FAuth_OnGetRegisteredKLNAccountCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FString name;

	UPROPERTY()
	FString id;

	// The extended origin type, which FAuth_Account does not have.
	UPROPERTY()
	FAuth_KLN_Origin origin;

	UPROPERTY()
	FString displayName;

	UPROPERTY()
	FString createTime;

	UPROPERTY()
	FString updateTime;
};

USTRUCT()
struct NIMBREL_API FAuth_OnGetKLNRegistrationURICompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FString url;
};

// Sent whole as the JSON body; the path holds no account id.
USTRUCT()
struct NIMBREL_API FAuth_DeregisterKLNOptions
{
	GENERATED_BODY()

	UPROPERTY()
	FString accountId;
};

// Has no fields: success or the error is all the callback learns.
USTRUCT()
struct NIMBREL_API FAuth_OnDeregisterKLNCompleteCallbackInfo
{
	GENERATED_BODY()
};
