/*
 * Holds the data exchanged with the accumulator service: options going out and results coming
 * back. Fields marked UPROPERTY are visible to reflection, while ids without it travel in the path
 * or query.
 */
#pragma once

#include "CoreMinimal.h"

#include "NimbrelAccumulatorTypes.generated.h"

// A server-side counter as the service returns it.
USTRUCT()
struct NIMBREL_API FAccumulator_Accumulator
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
	int64 cycle = 0;

	UPROPERTY()
	FString createTime;

	UPROPERTY()
	FString updateTime;
};

USTRUCT()
struct NIMBREL_API FAccumulator_AccumulatorDef
{
	GENERATED_BODY()

	UPROPERTY()
	int64 limit = 0;
};

// The body carries the limit while the id goes into the query.
USTRUCT()
struct NIMBREL_API FAccumulator_CreateAccumulatorOptions
{
	GENERATED_BODY()

	// Query only.
	FString accumulatorId;

	// Unsigned 32-bit here but int64 in the returned counter, so a creation can ask for at most
	// 4294967295.
	UPROPERTY()
	uint32 limit = 0;
};

USTRUCT()
struct NIMBREL_API FAccumulator_AddAccumulatorOptions
{
	GENERATED_BODY()

	// Path only.
	FString accumulatorId;

	UPROPERTY()
	int64 value = 0;

	UPROPERTY()
	bool allow_missing = false;

	// Nested in the add body, so an addition also carries a limit, 0 unless the caller sets it.
	UPROPERTY()
	FAccumulator_AccumulatorDef accumulator;
};

struct FAccumulator_GetAccumulatorOptions
{
	FString accumulatorId;
};

struct FAccumulator_DeleteAccumulatorOptions
{
	FString accumulatorId;
};

struct FAccumulator_BatchGetAccumulatorsOptions
{
	TArray<FString> ids;
};

USTRUCT()
struct NIMBREL_API FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FAccumulator_Accumulator> accumulators;
};

// Has no fields: a deletion reports only success or an error.
USTRUCT()
struct NIMBREL_API FAccumulator_OnDeleteAccumulatorCompleteCallbackInfo
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FAccumulator_UpdateAccumulatorOptions
{
	GENERATED_BODY()
};

USTRUCT()
struct NIMBREL_API FAccumulator_OnUpdateAccumulatorCompleteCallbackInfo
{
	GENERATED_BODY()
};
