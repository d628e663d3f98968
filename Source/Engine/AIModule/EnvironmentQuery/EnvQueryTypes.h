#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

namespace EEnvQueryStatus
{
	enum Type
	{
		Processing,
		Success,
		Failed,
		Aborted,
		OwnerLost,
		MissingParam,
	};
}

namespace EEnvQueryRunMode
{
	enum Type
	{
		// The best item only.
		SingleResult,
		// One item picked at random among the best 5%.
		RandomBest5Pct,
		RandomBest25Pct,
		AllMatching,
	};
}

// One item of a query: where its data lies in the result's raw data, and its score.
struct AIMODULE_API FEnvQueryItem
{
	float Score = 0.f;
	int32 DataOffset = 0;

	FEnvQueryItem() = default;
	FEnvQueryItem(int32 InDataOffset)
		: DataOffset(InDataOffset)
	{
	}
};

/**
 * What a query answered: its status and, when successful, its items. Items here are points
 * (one FVector of raw data each).
 */
struct AIMODULE_API FEnvQueryResult
{
	TArray<FEnvQueryItem> Items;
	TArray<uint8> RawData;
	TWeakObjectPtr<UObject> Owner;
	int32 QueryID = INDEX_NONE;
	EEnvQueryStatus::Type Status = EEnvQueryStatus::Processing;

	FEnvQueryResult() = default;
	explicit FEnvQueryResult(EEnvQueryStatus::Type InStatus)
		: Status(InStatus)
	{
	}

	bool IsFinished() const { return Status != EEnvQueryStatus::Processing; }
	bool IsAborted() const { return Status == EEnvQueryStatus::Aborted; }
	bool IsSuccessful() const { return Status == EEnvQueryStatus::Success; }

	// Appends a point item.
	void AddItemLocation(const FVector& Location);
	// The item's point; the zero vector for an index the result does not have.
	FVector GetItemAsLocation(int32 Index) const;
	void GetAllAsLocations(TArray<FVector>& OutLocations) const;
};

DECLARE_DELEGATE_OneParam(FQueryFinishedSignature, TSharedPtr<FEnvQueryResult>);

class UEnvQuery;
class UWorld;

// A query being run: its result so far and what it answers to.
struct AIMODULE_API FEnvQueryInstance : public FEnvQueryResult
{
	TWeakObjectPtr<const UEnvQuery> Query;
	UWorld* World = nullptr;
	EEnvQueryRunMode::Type Mode = EEnvQueryRunMode::SingleResult;
	FQueryFinishedSignature FinishDelegate;
	// The manager's tick count when the query was asked; it is answered on a later tick.
	uint64 StartTick = 0;
};
