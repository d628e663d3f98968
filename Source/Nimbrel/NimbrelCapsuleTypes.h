#pragma once

#include "CoreMinimal.h"

#include "NimbrelCapsuleTypes.generated.h"

// A shared, recharging store as the service returns it. The numbers are thousandths, as every
// shared counter's: `value` is what the store held at `timestamp` (Unix seconds; 0 when nobody
// has drawn from it yet, a full store), `limit` its capacity and `rechargeRate` the thousandths
// it regains each second.
USTRUCT()
struct NIMBREL_API FCapsule_Capsule
{
	GENERATED_BODY()

	UPROPERTY()
	FString name;

	UPROPERTY()
	FString id;

	UPROPERTY()
	int64 limit = 0;

	UPROPERTY()
	int64 value = 0;

	UPROPERTY()
	int64 rechargeRate = 0;

	UPROPERTY()
	int64 timestamp = 0;
};

// What a store is made of when the first addition finds none.
USTRUCT()
struct NIMBREL_API FCapsule_CapsuleDef
{
	GENERATED_BODY()

	UPROPERTY()
	int64 limit = 0;

	UPROPERTY()
	int64 rechargeRate = 0;
};

USTRUCT()
struct NIMBREL_API FCapsule_AddCapsuleOptions
{
	GENERATED_BODY()

	// Path only.
	FString capsuleId;

	// Signed thousandths; the service applies the recharge since the last measure first and
	// keeps the result within 0..limit.
	UPROPERTY()
	int64 value = 0;

	UPROPERTY()
	bool allow_missing = false;

	UPROPERTY()
	FCapsule_CapsuleDef capsule;
};

struct FCapsule_BatchGetCapsulesOptions
{
	TArray<FString> ids;
};

USTRUCT()
struct NIMBREL_API FCapsule_OnBatchGetCapsulesCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FCapsule_Capsule> capsules;
};
