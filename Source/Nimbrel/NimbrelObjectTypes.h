#pragma once

#include "CoreMinimal.h"

#include "NimbrelObjectTypes.generated.h"

USTRUCT()
struct NIMBREL_API FObject_Address
{
	GENERATED_BODY()

	UPROPERTY()
	FString biome;

	UPROPERTY()
	FString room;
};

USTRUCT()
struct NIMBREL_API FObject_Position
{
	GENERATED_BODY()

	UPROPERTY()
	float x = 0.0f;

	UPROPERTY()
	float y = 0.0f;

	UPROPERTY()
	float z = 0.0f;
};

// A stored world object as the game describes it.
USTRUCT()
struct NIMBREL_API FObject_ObjectData
{
	GENERATED_BODY()

	UPROPERTY()
	FString type;

	UPROPERTY()
	FObject_Address address;

	UPROPERTY()
	FObject_Position position;

	UPROPERTY()
	FString dataFormat;

	UPROPERTY()
	FString data;
};

// A stored world object as the service returns it.
USTRUCT()
struct NIMBREL_API FObject_ResponseBasic : public FObject_ObjectData
{
	GENERATED_BODY()

	UPROPERTY()
	FString name;

	UPROPERTY()
	FString id;

	UPROPERTY()
	FString creator;

	UPROPERTY()
	FString createTime;
};

USTRUCT()
struct NIMBREL_API FObject_CreateObjectOptions : public FObject_ObjectData
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FObject_OnCreateObjectCompleteCallbackInfo : public FObject_ResponseBasic
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FObject_OnGetObjectCompleteCallbackInfo : public FObject_ResponseBasic
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FObject_OnRandomObjectCompleteCallbackInfo : public FObject_ResponseBasic
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FObject_GetObjectOptions
{
	GENERATED_BODY()

	UPROPERTY()
	FString ObjectId;
};

// Filters of a random draw, such as "type" or "address.room", sent in the order they were added.
struct FObject_RandomObjectOptions
{
	TMap<FString, FString> filters;
};
