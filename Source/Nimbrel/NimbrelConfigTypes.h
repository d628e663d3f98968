/*
 * Holds the configuration calls' options and answers, most of them built around one shared text
 * struct.
 */
#pragma once

#include "CoreMinimal.h"

#include "NimbrelConfigTypes.generated.h"

// One configuration document's text.
USTRUCT()
struct NIMBREL_API FConfig_ConfigData
{
	GENERATED_BODY()

	UPROPERTY()
	FString Config;
};

USTRUCT()
struct NIMBREL_API FConfig_OnGetConfigCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FString Name;

	UPROPERTY()
	FConfig_ConfigData Data;
};

USTRUCT()
struct NIMBREL_API FConfig_OnUpdateConfigCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FString Name;

	UPROPERTY()
	FConfig_ConfigData Data;
};

// Inherits the text instead of holding it as a member, so Config sits at the top level of this
// answer.
USTRUCT()
struct NIMBREL_API FConfig_OnGetConfigDataCompleteCallbackInfo : public FConfig_ConfigData
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FConfig_UpdateConfigOptions
{
	GENERATED_BODY()

	// Query only: adds "allowMissing=true".
	bool allowMissing = false;

	UPROPERTY()
	FConfig_ConfigData Data;
};

// Stays false when the answer does not set it, so a missing value reads as disabled.
USTRUCT()
struct NIMBREL_API FConfig_KLNRegistration
{
	GENERATED_BODY()

	UPROPERTY()
	bool enabled = false;
};

USTRUCT()
struct NIMBREL_API FConfig_OnGetKLNLinkConfigDataCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	FConfig_KLNRegistration registration;
};
