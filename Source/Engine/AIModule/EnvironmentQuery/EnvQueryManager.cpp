/*
 * Runs a world's queries in small steps under a shared time budget. A request becomes an instance
 * in RunningQueries, and the tick after actors steps each instance until it finishes or time runs
 * out. A step either generates an option's items or runs one pass of its current test; an option
 * without valid items gives way to the next, and one that completes its tests is ranked and
 * reduced by the run mode. All progress lives in the instance, which is how work resumes in a
 * later frame. Finished instances are answered only after the stepping loop.
 */
#include "EnvironmentQuery/EnvQueryManager.h"

#include "Engine/World.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryGenerator.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "EnvironmentQuery/EnvQueryTest.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Point.h"
#include "HAL/PlatformTime.h"

#include <cfloat>

// The world comes from the owner; without an owner it stays null and Execute returns INDEX_NONE.
FEnvQueryRequest::FEnvQueryRequest(const UEnvQuery* Query, UObject* RequestOwner)
	: QueryTemplate(Query)
	, Owner(RequestOwner)
	, World(RequestOwner != nullptr ? RequestOwner->GetWorld() : nullptr)
{
}

FEnvQueryRequest& FEnvQueryRequest::SetFloatParam(FName ParamName, float Value)
{
	NamedParams.Add(ParamName, Value);
	return *this;
}

FEnvQueryRequest& FEnvQueryRequest::SetIntParam(FName ParamName, int32 Value)
{
	// Stored as a float, so integers beyond 16777216 (2^24) may be rounded.
	NamedParams.Add(ParamName, float(Value));
	return *this;
}

FEnvQueryRequest& FEnvQueryRequest::SetBoolParam(FName ParamName, bool bValue)
{
	NamedParams.Add(ParamName, bValue ? 1.f : 0.f);
	return *this;
}

int32 FEnvQueryRequest::Execute(EEnvQueryRunMode::Type RunMode, const FQueryFinishedSignature& FinishDelegate)
{
	UEnvQueryManager* Manager = UEnvQueryManager::GetCurrent(World);
	return Manager != nullptr ? Manager->RunQuery(*this, RunMode, FinishDelegate) : INDEX_NONE;
}

void UEnvQueryManager::Initialize()
{
	Clock = [] { return FPlatformTime::Seconds(); };
	PostActorTickHandle = FWorldDelegates::OnWorldPostActorTick.AddUObject(this, &UEnvQueryManager::OnWorldPostActorTick);
}

void UEnvQueryManager::Deinitialize()
{
	FWorldDelegates::OnWorldPostActorTick.Remove(PostActorTickHandle);
	PostActorTickHandle.Reset();
	// Queries still running are dropped here without an answer.
	RunningQueries.Reset();
}

UEnvQueryManager* UEnvQueryManager::GetCurrent(UWorld* World)
{
	return World != nullptr ? World->GetSubsystem<UEnvQueryManager>() : nullptr;
}

UEnvQueryManager* UEnvQueryManager::GetCurrent(const UObject* WorldContextObject)
{
	return GetCurrent(WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr);
}

void UEnvQueryManager::SetClock(TFunction<double()> InClock)
{
	// An empty function brings back the platform clock, so Clock can be called without a check.
	Clock = InClock ? MoveTemp(InClock) : TFunction<double()>([] { return FPlatformTime::Seconds(); });
}

int32 UEnvQueryManager::RunQuery(const FEnvQueryRequest& Request, EEnvQueryRunMode::Type RunMode, const FQueryFinishedSignature& FinishDelegate)
{
	if (Request.QueryTemplate == nullptr || !IsValid(Request.Owner))
	{
		return INDEX_NONE;
	}
	TSharedPtr<FEnvQueryInstance> Instance = MakeShared<FEnvQueryInstance>();
	Instance->Query = Request.QueryTemplate;
	Instance->Owner = Request.Owner;
	Instance->World = GetWorld();
	Instance->Mode = RunMode;
	Instance->FinishDelegate = FinishDelegate;
	// Stamped with the number of the coming tick, which that tick will skip: a query asked before
	// tick 5 gets 5 and starts in tick 6.
	Instance->StartTick = TickCount;
	Instance->NamedParams = Request.NamedParams;
	Instance->QueryID = NextQueryID++;
	RunningQueries.Add(Instance);
	return Instance->QueryID;
}

bool UEnvQueryManager::AbortQuery(int32 RequestID)
{
	return RunningQueries.RemoveAll([RequestID](const TSharedPtr<FEnvQueryInstance>& Each) { return Each->QueryID == RequestID; }) > 0;
}

const FEnvQueryInstance* UEnvQueryManager::FindQueryInstance(int32 QueryID) const
{
	const TSharedPtr<FEnvQueryInstance>* Found = RunningQueries.FindByPredicate([QueryID](const TSharedPtr<FEnvQueryInstance>& Each) { return Each->QueryID == QueryID; });
	// The pointer is borrowed: the instance can be destroyed once its query finishes or is
	// aborted.
	return Found != nullptr ? Found->Get() : nullptr;
}

// Clears what the previous option left behind, generates the new items and lines up the tests that
// can handle their type.
void UEnvQueryManager::StartOption(FEnvQueryInstance& Instance) const
{
	Instance.Items.Reset();
	Instance.RawData.Reset();
	Instance.CurrentTest = INDEX_NONE;
	Instance.CurrentTestStartingItem = 0;
	Instance.OptionTests.Reset();
	const UEnvQuery* Query = Instance.Query.Get();
	const UEnvQueryOption* Option = Query->Options[Instance.OptionIndex];
	if (Option == nullptr || Option->Generator == nullptr)
	{
		// Items is empty at this point, so StepQuery moves on to the next option.
		return;
	}
	Instance.ItemType = Option->Generator->ItemType != nullptr ? Option->Generator->ItemType : TSubclassOf<UEnvQueryItemType>(UEnvQueryItemType_Point::StaticClass());
	Option->Generator->GenerateItems(Instance);
	Instance.NumValidItems = Instance.Items.Num();
	for (const UEnvQueryTest* Test : Option->Tests)
	{
		if (Test != nullptr && Test->IsSupportedItem(Instance.ItemType))
		{
			Instance.OptionTests.Add(Test);
		}
	}
	// Cheap tests first: the dear ones then see only the items those kept.
	Instance.OptionTests.StableSort([](const UEnvQueryTest& A, const UEnvQueryTest& B) { return A.GetCost() < B.GetCost(); });
	// Leaving INDEX_NONE marks the option as generated; StepQuery runs tests from now on.
	Instance.CurrentTest = 0;
	// Values run parallel to Items, and the skipped mark stands until a test sets a value.
	Instance.ItemValues.Init(UEnvQueryTypes::SkippedItemValue, Instance.Items.Num());
}

void UEnvQueryManager::NextOption(FEnvQueryInstance& Instance) const
{
	++Instance.OptionIndex;
	// INDEX_NONE makes the next step generate the new option.
	Instance.CurrentTest = INDEX_NONE;
	if (!Instance.Query->Options.IsValidIndex(Instance.OptionIndex))
	{
		// No options are left; a failed query carries no items.
		Instance.Items.Reset();
		Instance.Status = EEnvQueryStatus::Failed;
	}
}

// Needs at least one valid item, because the pick below indexes the list after invalid items have
// been removed.
void UEnvQueryManager::FinishOption(FEnvQueryInstance& Instance) const
{
	Instance.Items.RemoveAll([](const FEnvQueryItem& Item) { return !Item.IsValid(); });
	float MinScore = FLT_MAX;
	float MaxScore = -FLT_MAX;
	for (const FEnvQueryItem& Item : Instance.Items)
	{
		MinScore = FMath::Min(MinScore, Item.Score);
		MaxScore = FMath::Max(MaxScore, Item.Score);
	}
	for (FEnvQueryItem& Item : Instance.Items)
	{
		// Scores 2, 5 and 8 become 0, 0.5 and 1; when all are equal each becomes 1, which also
		// avoids dividing by zero.
		Item.Score = MaxScore > MinScore ? (Item.Score - MinScore) / (MaxScore - MinScore) : 1.f;
	}
	// Best first; equal scores keep the generator's order.
	Instance.Items.StableSort([](const FEnvQueryItem& A, const FEnvQueryItem& B) { return A.Score > B.Score; });
	if (Instance.Mode != EEnvQueryRunMode::AllMatching)
	{
		const float Share = Instance.Mode == EEnvQueryRunMode::RandomBest5Pct ? 0.05f : (Instance.Mode == EEnvQueryRunMode::RandomBest25Pct ? 0.25f : 0.f);
		// The share is rounded up: of 30 items, 25% gives 8 candidates and 5% gives 2. A single
		// result has share 0 and is raised to 1, the best item.
		const int32 Candidates = FMath::Max(1, FMath::CeilToInt(Instance.Items.Num() * Share));
		// Copied by value, since the Reset below destroys the array's elements.
		const FEnvQueryItem Picked = Instance.Items[Candidates > 1 ? FMath::RandHelper(Candidates) : 0];
		Instance.Items.Reset();
		Instance.Items.Add(Picked);
	}
	Instance.Status = EEnvQueryStatus::Success;
}

void UEnvQueryManager::StepQuery(FEnvQueryInstance& Instance) const
{
	const UEnvQuery* Query = Instance.Query.Get();
	// Checked at every step, so an owner lost between frames, or between two steps, ends the
	// query.
	if (!Instance.Owner.IsValid())
	{
		Instance.Status = EEnvQueryStatus::OwnerLost;
		return;
	}
	if (Query == nullptr || Query->Options.IsEmpty())
	{
		Instance.Status = Query == nullptr ? EEnvQueryStatus::MissingParam : EEnvQueryStatus::Failed;
		return;
	}
	if (Instance.CurrentTest == INDEX_NONE)
	{
		StartOption(Instance);
		// A status already set while generating stands; only an unfinished query moves on.
		if (!Instance.IsFinished() && Instance.Items.IsEmpty())
		{
			NextOption(Instance);
		}
		else if (!Instance.IsFinished() && Instance.OptionTests.IsEmpty())
		{
			FinishOption(Instance);
		}
		return;
	}
	const UEnvQueryTest* Test = Instance.OptionTests[Instance.CurrentTest];
	// Cleared first, so that after RunTest it tells whether this pass walked the items.
	Instance.bTestIterated = false;
	Test->RunTest(Instance);
	if (Instance.IsFinished())
	{
		return;
	}
	// A test that returned without walking the items set no values: it is done with them.
	if (Instance.bTestIterated && Instance.CurrentTestStartingItem < Instance.Items.Num())
	{
		// The pass stopped early, say at item 40 of 100. CurrentTest and the starting item are
		// kept, and the next pass goes on from there.
		return;
	}
	// Waits until the whole list is tested, because normalising needs the lowest and highest
	// values of all items.
	Test->NormalizeItemScores(Instance);
	Instance.CurrentTestStartingItem = 0;
	// Wiped so the next test does not score this one's values.
	Instance.ItemValues.Init(UEnvQueryTypes::SkippedItemValue, Instance.Items.Num());
	if (Instance.NumValidItems <= 0)
	{
		NextOption(Instance);
	}
	else if (++Instance.CurrentTest == Instance.OptionTests.Num())
	{
		FinishOption(Instance);
	}
}

void UEnvQueryManager::OnWorldPostActorTick(UWorld* World, ELevelTick TickType, float DeltaSeconds)
{
	// The delegate is shared by all worlds, so ticks of other worlds are ignored.
	if (World != GetWorld())
	{
		return;
	}
	const uint64 ThisTick = TickCount++;
	// A negative deadline means no limit. With the clock at 100 and a budget of 0.01, work stops
	// from 100.01 on.
	const double Deadline = MaxAllowedTestingTime >= 0.0 ? Clock() + MaxAllowedTestingTime : -1.0;
	FinishedQueries.Reset();
	for (int32 Index = 0; Index < RunningQueries.Num();)
	{
		// Queries asked during this frame wait for the next one; so does one a handler asks.
		TSharedPtr<FEnvQueryInstance> Instance = RunningQueries[Index];
		if (Instance->StartTick >= ThisTick)
		{
			++Index;
			continue;
		}
		if (Deadline >= 0.0 && Clock() >= Deadline)
		{
			// The remaining queries keep their places and wait for a later frame.
			break;
		}
		Instance->Clock = Clock;
		Instance->Deadline = Deadline;
		// The body runs before time is checked, so a query that gets its turn advances by at least
		// one step.
		do
		{
			StepQuery(*Instance);
		} while (!Instance->IsFinished() && !Instance->IsOutOfTime());
		if (Instance->IsFinished())
		{
			FinishedQueries.Add(Instance);
			// Removal shifts the next query into this slot, so Index stays put.
			RunningQueries.RemoveAt(Index);
		}
		else
		{
			++Index;
		}
	}
	for (const TSharedPtr<FEnvQueryInstance>& Instance : FinishedQueries)
	{
		// Called outside the loop above, so a handler can start or abort queries without changing
		// RunningQueries while it is being walked.
		Instance->FinishDelegate.ExecuteIfBound(StaticCastSharedPtr<FEnvQueryResult>(Instance));
	}
	FinishedQueries.Reset();
}
