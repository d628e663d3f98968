/*
 * Packs query items into a byte buffer, reads them back through their item type, and lets a query
 * fetch context values and walk its items within a time budget. An item holds only an offset into
 * RawData, so writer and reader must agree on the type's value size. The typed PrepareContext
 * overloads go through the caching one, then unpack its bytes as locations, rotations or actors. A
 * test builds an iterator, gives the current item values with SetScore and increments; the
 * increment writes the result to the instance, and the destructor records where the next pass
 * resumes.
 */
#include "EnvironmentQuery/EnvQueryTypes.h"

#include "EnvironmentQuery/EnvQueryContext.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Actor.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"

#include <cstring>

FText UEnvQueryTypes::DescribeContext(TSubclassOf<UEnvQueryContext> ContextClass)
{
	if (ContextClass == nullptr)
	{
		return FText::FromString(TEXT("None"));
	}
	FString Name = ContextClass->GetName();
	// "EnvQueryContext_Querier" becomes "Querier"; a name without the prefix stays whole.
	Name.RemoveFromStart(TEXT("EnvQueryContext_"));
	return FText::FromString(Name);
}

void FEnvQueryResult::AddItemLocation(const FVector& Location)
{
	// Taken before the buffer grows, so it marks the new bytes: after two points, the third starts
	// at 2 * sizeof(FVector).
	const int32 Offset = RawData.Num();
	RawData.AddUninitialized(sizeof(FVector));
	std::memcpy(RawData.GetData() + Offset, &Location, sizeof(FVector));
	Items.Add(FEnvQueryItem(Offset));
}

void FEnvQueryResult::ReserveItemLocations(int32 NumItems)
{
	Items.Reserve(Items.Num() + NumItems);
	RawData.Reserve(RawData.Num() + NumItems * int32(sizeof(FVector)));
}

void FEnvQueryResult::AddItemActor(AActor* Actor)
{
	const int32 Offset = RawData.Num();
	RawData.AddZeroed(UEnvQueryItemType_Actor::ValueSize);
	UEnvQueryItemType_Actor::SetValue(RawData.GetData() + Offset, Actor);
	Items.Add(FEnvQueryItem(Offset));
}

const uint8* FEnvQueryResult::GetItemRawMemory(int32 Index) const
{
	const UEnvQueryItemType* Type = ItemType != nullptr ? ItemType->GetDefaultObject<UEnvQueryItemType>() : GetDefault<UEnvQueryItemType_Point>();
	// The index is tested first because the later tests read Items[Index]. The whole value must
	// fit, not just its first byte.
	if (!Items.IsValidIndex(Index) || Items[Index].DataOffset < 0 || Items[Index].DataOffset + Type->GetValueSize() > RawData.Num())
	{
		return nullptr;
	}
	return RawData.GetData() + Items[Index].DataOffset;
}

FVector FEnvQueryResult::GetItemAsLocation(int32 Index) const
{
	// Points, by far the most common items, are read without asking the type.
	if (ItemType.Get() == nullptr || ItemType.Get() == UEnvQueryItemType_Point::StaticClass())
	{
		const bool bInside = Items.IsValidIndex(Index) && Items[Index].DataOffset >= 0 && Items[Index].DataOffset + int32(sizeof(FVector)) <= RawData.Num();
		return bInside ? UEnvQueryItemType_Point::GetValue(RawData.GetData() + Items[Index].DataOffset) : FVector::ZeroVector;
	}
	const uint8* Raw = GetItemRawMemory(Index);
	// The cast gives null for an item type without a location, and the item then reads as the zero
	// vector.
	const UEnvQueryItemType_VectorBase* Type = ItemType != nullptr ? Cast<UEnvQueryItemType_VectorBase>(ItemType->GetDefaultObject()) : GetDefault<UEnvQueryItemType_Point>();
	return Raw != nullptr && Type != nullptr ? Type->GetItemLocation(Raw) : FVector::ZeroVector;
}

AActor* FEnvQueryResult::GetItemAsActor(int32 Index) const
{
	const uint8* Raw = GetItemRawMemory(Index);
	// An unset type means points, whose bytes must not be read as an actor.
	return Raw != nullptr && ItemType != nullptr && ItemType->IsChildOf(UEnvQueryItemType_Actor::StaticClass()) ? UEnvQueryItemType_Actor::GetValue(Raw) : nullptr;
}

void FEnvQueryResult::GetAllAsLocations(TArray<FVector>& OutLocations) const
{
	// Dropped items are included, so OutLocations[i] belongs to Items[i].
	OutLocations.Reset(Items.Num());
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		OutLocations.Add(GetItemAsLocation(Index));
	}
}

bool FEnvQueryInstance::PrepareContext(TSubclassOf<UEnvQueryContext> Context, FEnvQueryContextData& ContextData)
{
	if (Context == nullptr || !Context->IsChildOf(UEnvQueryContext::StaticClass()))
	{
		return false;
	}
	// An empty context is cached too, so its provider is not asked again during this query.
	if (const FEnvQueryContextData* Cached = ContextCache.Find(Context.Get()))
	{
		ContextData = *Cached;
		return ContextData.NumValues > 0;
	}
	// Filled as a local and cached afterwards, so a provider that prepares other contexts on this
	// instance cannot have its target moved by the growing map.
	FEnvQueryContextData Data;
	Context->GetDefaultObject<UEnvQueryContext>()->ProvideContext(*this, Data);
	ContextData = ContextCache.Add(Context.Get(), MoveTemp(Data));
	return ContextData.NumValues > 0;
}

bool FEnvQueryInstance::VisitVectorContext(TSubclassOf<UEnvQueryContext> Context, TFunctionRef<bool(const UEnvQueryItemType_VectorBase&, const uint8*)> Visit)
{
	FEnvQueryContextData ContextData;
	if (!PrepareContext(Context, ContextData) || ContextData.ValueType == nullptr || !ContextData.ValueType->IsChildOf(UEnvQueryItemType_VectorBase::StaticClass()))
	{
		return false;
	}
	const UEnvQueryItemType_VectorBase* Type = ContextData.ValueType->GetDefaultObject<UEnvQueryItemType_VectorBase>();
	const int32 Size = Type->GetValueSize();
	// The second condition stops at the last whole value if RawData holds fewer than NumValues.
	for (int32 Index = 0; Index < ContextData.NumValues && (Index + 1) * Size <= ContextData.RawData.Num(); ++Index)
	{
		if (!Visit(*Type, ContextData.RawData.GetData() + Index * Size))
		{
			return false;
		}
	}
	return true;
}

bool FEnvQueryInstance::PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<FVector>& Data)
{
	Data.Reset();
	const bool bFinite = VisitVectorContext(Context, [this, &Data](const UEnvQueryItemType_VectorBase& Type, const uint8* Raw) {
		const FVector Location = Type.GetItemLocation(Raw);
		if (!FMath::IsFinite(Location.X) || !FMath::IsFinite(Location.Y) || !FMath::IsFinite(Location.Z))
		{
			// Every point made from it would be garbage: the query ends here.
			Status = EEnvQueryStatus::Failed;
			return false;
		}
		Data.Add(Location);
		return true;
	});
	// Also reached for an unset or unsuitable context, with Data already empty and Status
	// untouched. After a location that is not finite, this clears those gathered before it, so the
	// caller gets no partial list.
	if (!bFinite)
	{
		Data.Reset();
	}
	return Data.Num() > 0;
}

bool FEnvQueryInstance::PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<FRotator>& Data)
{
	Data.Reset();
	VisitVectorContext(Context, [&Data](const UEnvQueryItemType_VectorBase& Type, const uint8* Raw) {
		Data.Add(Type.GetItemRotation(Raw));
		return true;
	});
	return Data.Num() > 0;
}

bool FEnvQueryInstance::PrepareContext(TSubclassOf<UEnvQueryContext> Context, TArray<AActor*>& Data)
{
	Data.Reset();
	FEnvQueryContextData ContextData;
	if (!PrepareContext(Context, ContextData) || ContextData.ValueType == nullptr || !ContextData.ValueType->IsChildOf(UEnvQueryItemType_Actor::StaticClass()))
	{
		return false;
	}
	for (int32 Index = 0; Index < ContextData.NumValues && (Index + 1) * UEnvQueryItemType_Actor::ValueSize <= ContextData.RawData.Num(); ++Index)
	{
		// Null actors are left out, so indices in Data need not match those of the context's
		// values.
		if (AActor* Actor = UEnvQueryItemType_Actor::GetValue(ContextData.RawData.GetData() + Index * UEnvQueryItemType_Actor::ValueSize))
		{
			Data.Add(Actor);
		}
	}
	return Data.Num() > 0;
}

FEnvQueryInstance::FItemIterator::FItemIterator(const UEnvQueryTest* QueryTest, FEnvQueryInstance& QueryInstance)
	: Instance(QueryInstance)
	, CurrentItem(QueryInstance.CurrentTestStartingItem)
	, FilterOp(QueryTest->MultipleContextFilterOp)
	, ScoreOp(QueryTest->MultipleContextScoreOp)
{
	Instance.bTestIterated = true;
	// AllPass starts true and one failure clears it; AnyPass starts false and one pass sets it.
	bPassed = FilterOp == EEnvTestFilterOperator::AllPass;
	// An earlier test may have dropped the starting item, so it is checked like the others.
	FindNextValid();
}

FEnvQueryInstance::FItemIterator::~FItemIterator()
{
	// When the budget ended the walk, this is the first item not yet tested, and the next iterator
	// begins there.
	Instance.CurrentTestStartingItem = CurrentItem;
}

FEnvQueryInstance::FItemIterator::operator bool() const
{
	// The first item of a call always runs, so a spent budget still makes progress.
	return CurrentItem < Instance.Items.Num() && (bFirst || !Instance.IsOutOfTime());
}

void FEnvQueryInstance::FItemIterator::operator++()
{
	// Must run before the index moves: it writes to CurrentItem and clears the partial values for
	// the next item.
	StoreTestResult();
	bFirst = false;
	++CurrentItem;
	FindNextValid();
}

void FEnvQueryInstance::FItemIterator::FindNextValid()
{
	while (CurrentItem < Instance.Items.Num() && Instance.Items[CurrentItem].bIsDiscarded)
	{
		++CurrentItem;
	}
}

void FEnvQueryInstance::FItemIterator::SetScore(EEnvTestPurpose::Type TestPurpose, EEnvTestFilterType::Type FilterType, float Score, float FilterMin, float FilterMax)
{
	bool bPassedTest = true;
	// A score-only test ignores the limits. Otherwise a NaN value fails each of the three limit
	// checks below.
	if (TestPurpose != EEnvTestPurpose::Score)
	{
		switch (FilterType)
		{
		case EEnvTestFilterType::Minimum:
			bPassedTest = Score >= FilterMin;
			break;
		case EEnvTestFilterType::Maximum:
			bPassedTest = Score <= FilterMax;
			break;
		case EEnvTestFilterType::Range:
			bPassedTest = Score >= FilterMin && Score <= FilterMax;
			break;
		default:
			break;
		}
	}
	Combine(bPassedTest, Score);
}

void FEnvQueryInstance::FItemIterator::SetScore(EEnvTestPurpose::Type TestPurpose, EEnvTestFilterType::Type FilterType, bool bScore, bool bExpected)
{
	const bool bMatch = bScore == bExpected;
	// A mismatch scores 0, but counts as a failure only when the test filters.
	Combine(bMatch || TestPurpose == EEnvTestPurpose::Score, bMatch ? 1.f : 0.f);
}

void FEnvQueryInstance::FItemIterator::Combine(bool bPassedTest, float Score)
{
	bPassed = FilterOp == EEnvTestFilterOperator::AllPass ? (bPassed && bPassedTest) : (bPassed || bPassedTest);
	switch (ScoreOp)
	{
	case EEnvTestScoreOperator::MinScore:
		// The first value replaces the initial 0, which would otherwise beat positive values: 5
		// then 3 gives 3, not 0. MaxScore needs the same for negative ones.
		ItemScore = NumPartialScores == 0 ? Score : FMath::Min(ItemScore, Score);
		break;
	case EEnvTestScoreOperator::MaxScore:
		ItemScore = NumPartialScores == 0 ? Score : FMath::Max(ItemScore, Score);
		break;
	// Average and sum both add up here, and StoreTestResult divides for the average: 2 and 4 make
	// 6, stored as 3 for AverageScore and 6 for SumScore.
	default:
		ItemScore += Score;
		break;
	}
	++NumPartialScores;
}

void FEnvQueryInstance::FItemIterator::ForceItemState(bool bInPassed)
{
	// Makes StoreTestResult act on bPassed even if no value was set; ItemValues then keeps its
	// entry.
	bForced = true;
	bPassed = bInPassed;
}

void FEnvQueryInstance::FItemIterator::StoreTestResult()
{
	if (CurrentItem >= Instance.Items.Num())
	{
		return;
	}
	// An item with neither a value nor a forced state is kept, even though bPassed is still false
	// under AnyPass.
	if (NumPartialScores > 0 || bForced)
	{
		if (NumPartialScores > 0)
		{
			Instance.ItemValues[CurrentItem] = ScoreOp == EEnvTestScoreOperator::AverageScore ? ItemScore / NumPartialScores : ItemScore;
		}
		if (!bPassed)
		{
			Instance.Items[CurrentItem].bIsDiscarded = true;
			// Goes down once per dropped item, because FindNextValid passes over items already
			// discarded.
			--Instance.NumValidItems;
		}
	}
	NumPartialScores = 0;
	ItemScore = 0.f;
	bForced = false;
	bPassed = FilterOp == EEnvTestFilterOperator::AllPass;
}
