// The social manager's community requests: the pedestals' shared counters on the online
// services' accumulators, and the community state, which the services do not keep (the capsules'
// requests are in CorvainSocialManagerCapsules.cpp).
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialPedestalManager.h"
#include "INimbrelModuleInterface.h"
#include "NimbrelAccumulatorInterface.h"

namespace
{
// An accumulator reply is read this far; the archetypes are three.
constexpr int32 MaxAccumulatorsRead = 64;

template <typename TResult>
using TUnserved = TUnservedSocialTask<TResult>;

// The community state is kept nowhere; the value sent is kept in the task only.
struct FUpdateCommunityStateTask : public TUnserved<FSocialUpdatedCommunityState>
{
	explicit FUpdateCommunityStateTask(double InValue)
		: TUnservedSocialTask(TEXT("UpdateCommunityState"), EOutcome::SucceedsAtFirstTick)
		, Value(InValue)
	{
	}

	double Value = 0.0;
};

// A counter as a pedestal's state: the services' numbers are outside input, so a negative
// target counts as 0 and the amount stays within 0..target (a take never draws on a negative pot).
void ReadCounter(const FAccumulator_Accumulator& Counter, float& OutCurrent, float& OutTarget, int32& OutCycle)
{
	OutTarget = FMath::Max(0.0f, UCorvainSocialManager::FromThousandths(Counter.limit));
	OutCurrent = FMath::Clamp(UCorvainSocialManager::FromThousandths(Counter.value), 0.0f, OutTarget);
	OutCycle = static_cast<int32>(FMath::Clamp<int64>(Counter.cycle, 0, MAX_int32));
}

// Every pedestal's counter in one batch read; the ones the service does not return keep their
// archetype's values.
struct FRequestPedestalStateTask : public TSocialTask<FSocialPedestalState>
{
	virtual FString GetTypeName() const override { return TEXT("RequestPedestalState"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FAccumulatorInterface, ESPMode::ThreadSafe> Accumulators = INimbrelModuleInterface::Get().GetAccumulatorInterface();
		if (!Accumulators.IsValid())
		{
			return false;
		}
		Working.Pedestals = USocialConfig::GetPedestalArchetypes(USocialConfig::GetPedestalCycleLength());
		FAccumulator_BatchGetAccumulatorsOptions Options;
		for (const FSocialPedestalState::FPedestal& Pedestal : Working.Pedestals)
		{
			Options.ids.Add(FString::Printf(TEXT("%lld"), static_cast<long long>(Pedestal.Id)));
		}
		Accumulators->BatchGetAccumulators(Options, MakeCompletion(this, [](FRequestPedestalStateTask& Task, bool bSuccess, const FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo* Reply, const FNimbrelError& Error)
		{
			Task.OnRead(bSuccess ? Reply : nullptr, Error);
		}));
		return true;
	}

	void OnRead(const FAccumulator_OnBatchGetAccumulatorsCompleteCallbackInfo* Reply, const FNimbrelError& Error)
	{
		bDone = true;
		if (Reply == nullptr)
		{
			// Nothing stored yet: every pedestal is empty in its first cycle.
			bSucceeded = Error.Code == UCorvainSocialManager::NothingStoredErrorCode;
		}
		else
		{
			const int32 Count = FMath::Min(Reply->accumulators.Num(), MaxAccumulatorsRead);
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Apply(Reply->accumulators[Index]);
			}
			bSucceeded = true;
		}
		if (bSucceeded)
		{
			Result = Working;
		}
	}

	void Apply(const FAccumulator_Accumulator& Counter)
	{
		int64 Index = -1;
		if (!UCorvainSocialManager::ParsePedestalId(Counter.id, Index) || !Working.Pedestals.IsValidIndex(Index))
		{
			return;
		}
		FSocialPedestalState::FPedestal& Pedestal = Working.Pedestals[Index];
		ReadCounter(Counter, Pedestal.CurrentValue, Pedestal.TargetValue, Pedestal.Cycle);
	}

	FSocialPedestalState Working;
};

// One addition to a pedestal's counter, which answers the counter after it.
struct FContributeToPedestalTask : public TSocialTask<FSocialPedestalSubmittedContribution>
{
	FContributeToPedestalTask(int64 InIndex, float InAmount)
		: Index(InIndex)
		, Amount(InAmount)
	{
	}

	virtual FString GetTypeName() const override { return TEXT("ContributeToPedestal"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FAccumulatorInterface, ESPMode::ThreadSafe> Accumulators = INimbrelModuleInterface::Get().GetAccumulatorInterface();
		if (!Accumulators.IsValid() || Index < 0)
		{
			return false;
		}
		// Without a known state the counter's limit is the configured cycle length.
		Pedestal.TargetValue = static_cast<float>(USocialConfig::GetPedestalCycleLength());
		USocialPedestalManager* Pedestals = Manager != nullptr ? Manager->PedestalManager : nullptr;
		if (Pedestals != nullptr)
		{
			Pedestals->GetPedestalStateByIndex(Index, Pedestal);
		}
		FAccumulator_AddAccumulatorOptions Options;
		Options.accumulatorId = FString::Printf(TEXT("%lld"), static_cast<long long>(Index));
		Options.value = UCorvainSocialManager::ToThousandths(Amount);
		Options.allow_missing = true;
		Options.accumulator.limit = UCorvainSocialManager::ToThousandths(Pedestal.TargetValue);
		Accumulators->AddAccumulator(Options, MakeCompletion(this, [](FContributeToPedestalTask& Task, bool bSuccess, const FAccumulator_Accumulator* Counter, const FNimbrelError&)
		{
			Task.OnAdded(bSuccess ? Counter : nullptr);
		}));
		return true;
	}

	void OnAdded(const FAccumulator_Accumulator* Counter)
	{
		bDone = true;
		bSucceeded = Counter != nullptr;
		if (Counter != nullptr)
		{
			ReadCounter(*Counter, Result.CurrentValue, Result.TargetValue, Result.Cycle);
		}
	}

	int64 Index = 0;
	float Amount = 0.0f;
	FSocialPedestalState::FPedestal Pedestal;
};
} // namespace

int64 UCorvainSocialManager::ToThousandths(float Value)
{
	const float Scaled = Value * 1000.0f;
	// Beyond the counters' range (or no number at all) the cast would be undefined.
	constexpr float Limit = 9.2e18f;
	if (!FMath::IsFinite(Scaled))
	{
		return 0;
	}
	return static_cast<int64>(FMath::Clamp(Scaled, -Limit, Limit));
}

float UCorvainSocialManager::FromThousandths(int64 Thousandths)
{
	return static_cast<float>(static_cast<double>(Thousandths) * 0.001);
}

bool UCorvainSocialManager::ParsePedestalId(const FString& Id, int64& OutIndex)
{
	// Decimal digits only, short enough not to overflow.
	if (Id.IsEmpty() || Id.Len() > 18)
	{
		return false;
	}
	for (const TCHAR Char : Id)
	{
		if (Char < '0' || Char > '9')
		{
			return false;
		}
	}
	OutIndex = FCString::Atoi64(*Id);
	return true;
}

FSocialFuture<FSocialPedestalState> UCorvainSocialManager::RequestPedestalStates()
{
	return QueueTask<FRequestPedestalStateTask>();
}

FSocialFuture<FSocialPedestalSubmittedContribution> UCorvainSocialManager::ContributeToPedestal(int64 PedestalIndex, float Amount)
{
	return QueueTask<FContributeToPedestalTask>(PedestalIndex, Amount);
}

FSocialFuture<FSocialCommunityState> UCorvainSocialManager::RequestCommunityState()
{
	using FTask = TUnserved<FSocialCommunityState>;
	return QueueTask<FTask>(TEXT("RequestCommunityState"), FTask::EOutcome::SucceedsAtFirstTick);
}

FSocialFuture<FSocialUpdatedCommunityState> UCorvainSocialManager::UpdateCommunityState(double Value)
{
	return QueueTask<FUpdateCommunityStateTask>(Value);
}
