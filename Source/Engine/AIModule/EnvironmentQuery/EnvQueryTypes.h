#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Templates/SharedPointer.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "EnvQueryTypes.generated.h"

class AActor;
class UEnvQuery;
class UEnvQueryContext;
class UEnvQueryItemType;
class UEnvQueryTest;
class UWorld;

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

UENUM(BlueprintType)
namespace EEnvQueryRunMode
{
	enum Type : int
	{
		// The best item only.
		SingleResult,
		// One item picked at random among the best 5%.
		RandomBest5Pct,
		RandomBest25Pct,
		AllMatching,
	};
}

// What a test's values do to the items: drop those outside the filter, add to their score, or both.
UENUM(BlueprintType)
namespace EEnvTestPurpose
{
	enum Type : int
	{
		Filter,
		Score,
		FilterAndScore,
	};
}

// Which values pass a filter: at least the minimum, at most the maximum, both, or a boolean match.
UENUM(BlueprintType)
namespace EEnvTestFilterType
{
	enum Type : int
	{
		Minimum,
		Maximum,
		Range,
		Match,
	};
}

// How a value, normalised to 0..1 over the items, becomes score.
UENUM(BlueprintType)
namespace EEnvTestScoreEquation
{
	enum Type : int
	{
		Linear,
		Square,
		InverseLinear,
		SquareRoot,
		Constant,
	};
}

// With several context values per item: whether all or any of them must pass the filter.
UENUM(BlueprintType)
namespace EEnvTestFilterOperator
{
	enum Type : int
	{
		AllPass,
		AnyPass,
	};
}

// With several context values per item: which of them counts for the score.
UENUM(BlueprintType)
namespace EEnvTestScoreOperator
{
	enum Type : int
	{
		AverageScore,
		MinScore,
		MaxScore,
		SumScore,
	};
}

// How dear a test is; cheaper tests run first, so dear ones see fewer items.
UENUM(BlueprintType)
namespace EEnvTestCost
{
	enum Type : int
	{
		Low,
		Medium,
		High,
	};
}

// Where the range a test's values are normalised over ends: at the items' own extreme, a given value, or the filter's limit.
UENUM(BlueprintType)
namespace EEnvQueryTestClamping
{
	enum Type : int
	{
		None,
		SpecifiedValue,
		FilterThreshold,
	};
}

namespace UEnvQueryTypes
{
	// The value of an item a test left without one: it is neither filtered nor scored.
	constexpr float SkippedItemValue = -3.402823466e+38f;

	// A context class for texts: its name without the "EnvQueryContext_" prefix, "None" when unset.
	AIMODULE_API FText DescribeContext(TSubclassOf<UEnvQueryContext> ContextClass);
}

// One item of a query: where its data lies in the result's raw data, and its score.
struct AIMODULE_API FEnvQueryItem
{
	float Score = 0.f;
	int32 DataOffset = 0;
	bool bIsDiscarded = false;

	FEnvQueryItem() = default;
	FEnvQueryItem(int32 InDataOffset)
		: DataOffset(InDataOffset)
	{
	}

	bool IsValid() const { return !bIsDiscarded; }
};

/**
 * What a query answered: its status and, when successful, its items, whose raw data is read
 * through the item type (a point's location, an actor).
 */
USTRUCT(BlueprintType)
struct AIMODULE_API FEnvQueryResult
{
	GENERATED_BODY()

	TArray<FEnvQueryItem> Items;
	TArray<uint8> RawData;
	// The type of every item; a point when unset.
	TSubclassOf<UEnvQueryItemType> ItemType;
	TWeakObjectPtr<UObject> Owner;
	int32 QueryID = INDEX_NONE;
	int32 OptionIndex = 0;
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
	// Makes room for NumItems more point items at once, for a generator that knows its count.
	void ReserveItemLocations(int32 NumItems);
	// Appends an actor item.
	void AddItemActor(AActor* Actor);
	// The item's location (an actor item's actor location); the zero vector for an index the result does not have.
	FVector GetItemAsLocation(int32 Index) const;
	// The item's actor; null for a point item, a gone actor or an index the result does not have.
	AActor* GetItemAsActor(int32 Index) const;
	void GetAllAsLocations(TArray<FVector>& OutLocations) const;
	float GetItemScore(int32 Index) const { return Items.IsValidIndex(Index) ? Items[Index].Score : 0.f; }

protected:
	const uint8* GetItemRawMemory(int32 Index) const;
};

DECLARE_DELEGATE_OneParam(FQueryFinishedSignature, TSharedPtr<FEnvQueryResult>);

// The values a context gives a query: NumValues of ValueType in RawData.
struct AIMODULE_API FEnvQueryContextData
{
	TSubclassOf<UEnvQueryItemType> ValueType;
	int32 NumValues = 0;
	TArray<uint8> RawData;
};

/**
 * A query being run: its result so far and what it answers to. Generators add items; tests walk
 * them with FItemIterator and SetScore, which stops when the frame's budget is spent and lets
 * the test go on from the next item in a later frame.
 */
struct AIMODULE_API FEnvQueryInstance : public FEnvQueryResult
{
	TWeakObjectPtr<const UEnvQuery> Query;
	UWorld* World = nullptr;
	EEnvQueryRunMode::Type Mode = EEnvQueryRunMode::SingleResult;
	FQueryFinishedSignature FinishDelegate;
	// The manager's tick count when the query was asked; it is answered on a later tick.
	uint64 StartTick = 0;
	TMap<FName, float> NamedParams;

	// Progress: the test running (INDEX_NONE before the option's items are made), the item it goes on from.
	int32 CurrentTest = INDEX_NONE;
	int32 CurrentTestStartingItem = 0;
	int32 NumValidItems = 0;
	// The running test's value per item (SkippedItemValue where it set none).
	TArray<float> ItemValues;
	// The option's tests in running order.
	TArray<const UEnvQueryTest*> OptionTests;
	// Set by an iterator, so a test that returns without walking the items counts as done.
	bool bTestIterated = false;

	// The clock and the moment the frame's budget ends (a negative deadline: no limit).
	TFunction<double()> Clock;
	double Deadline = -1.0;

	bool IsOutOfTime() const { return Deadline >= 0.0 && Clock && Clock() >= Deadline; }

	// The context's values, made once per query. False for an unset class or one that is not a
	// context, an empty context, or one of another value type; a location that is not finite
	// fails the query.
	bool PrepareContext(TSubclassOf<UEnvQueryContext> Context, FEnvQueryContextData& ContextData);
	bool PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<FVector>& Data);
	bool PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<FRotator>& Data);
	bool PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<AActor*>& Data);

	// Walks the items a test still has to see: from CurrentTestStartingItem, skipping dropped ones,
	// while the budget lasts (the first item always runs). SetScore gives the current item a value;
	// called several times (once per context value), the values combine by the test's
	// multiple-context operators.
	struct AIMODULE_API FItemIterator
	{
		FItemIterator(const UEnvQueryTest* QueryTest, FEnvQueryInstance& QueryInstance);
		~FItemIterator();

		explicit operator bool() const;
		int32 operator*() const { return CurrentItem; }
		void operator++();

		void SetScore(EEnvTestPurpose::Type TestPurpose, EEnvTestFilterType::Type FilterType, float Score, float FilterMin, float FilterMax);
		void SetScore(EEnvTestPurpose::Type TestPurpose, EEnvTestFilterType::Type FilterType, bool bScore, bool bExpected);
		// Drops the current item whatever its values.
		void ForceItemState(bool bPassed);

	private:
		void FindNextValid();
		void Combine(bool bPassedTest, float Score);
		void StoreTestResult();

		FEnvQueryInstance& Instance;
		int32 CurrentItem;
		int32 NumPartialScores = 0;
		float ItemScore = 0.f;
		bool bPassed = true;
		bool bForced = false;
		bool bFirst = true;
		EEnvTestFilterOperator::Type FilterOp;
		EEnvTestScoreOperator::Type ScoreOp;
	};
	using ItemIterator = FItemIterator;

private:
	// Calls Visit with each value of a context of placed values, until it answers false.
	bool VisitVectorContext(TSubclassOf<UEnvQueryContext> Context, TFunctionRef<bool(const class UEnvQueryItemType_VectorBase&, const uint8*)> Visit);

	TMap<UClass*, FEnvQueryContextData> ContextCache;
};
