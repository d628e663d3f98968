// The social manager's capsule requests: the capsules' shared, recharging stores on the online
// services. The services know a store once someone drew from it; until then a capsule is its
// archetype, full.
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialCapsuleManager.h"
#include "Game/Social/SocialConfig.h"
#include "INimbrelModuleInterface.h"
#include "NimbrelCapsuleInterface.h"

namespace
{
// A store answer is read this far; the archetypes are one.
constexpr int32 MaxStoresRead = 64;

FString IdText(uint64 Id)
{
	return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Id));
}

// Every capsule's store in one batch read; the ones the services do not return keep their
// archetype (full: never drawn from).
struct FRequestCapsuleStateTask : public TSocialTask<FSocialCapsuleState>
{
	virtual FString GetTypeName() const override { return TEXT("RequestCapsuleState"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FCapsuleInterface, ESPMode::ThreadSafe> Capsules = INimbrelModuleInterface::Get().GetCapsuleInterface();
		if (!Capsules.IsValid())
		{
			return false;
		}
		Working.Capsules = USocialConfig::GetCapsuleArchetypes();
		FCapsule_BatchGetCapsulesOptions Options;
		for (const FSocialCapsuleState::FCapsule& Capsule : Working.Capsules)
		{
			Options.ids.Add(IdText(Capsule.Id));
		}
		Capsules->BatchGetCapsules(Options, MakeCompletion(this, [](FRequestCapsuleStateTask& Task, bool bSuccess, const FCapsule_OnBatchGetCapsulesCompleteCallbackInfo* Reply, const FNimbrelError& Error)
		{
			Task.OnRead(bSuccess ? Reply : nullptr, Error);
		}));
		return true;
	}

	// The read in flight refers to the task: a cancelled task still waits for its answer.
	virtual void Cancel() override
	{
		TSocialTask::Cancel();
		bStarted = true;
	}

	void OnRead(const FCapsule_OnBatchGetCapsulesCompleteCallbackInfo* Reply, const FNimbrelError& Error)
	{
		bDone = true;
		if (Reply != nullptr)
		{
			UCorvainSocialManager::ApplyCapsuleStores(*Reply, Working.Capsules);
		}
		// Nothing stored yet: every capsule is full.
		bSucceeded = Reply != nullptr || Error.Code == UCorvainSocialManager::NothingStoredErrorCode;
		if (bSucceeded)
		{
			Result = Working;
		}
	}

	FSocialCapsuleState Working;
};

// One signed addition to a capsule's store, which answers the store after it. The store's make
// (capacity, recharge) goes with it, so the first draw creates it on the services.
struct FContributeToCapsuleTask : public TSocialTask<FSocialCapsuleSubmittedContribution>
{
	FContributeToCapsuleTask(int64 InIndex, float InAmount)
		: Index(InIndex)
		, Amount(InAmount)
	{
	}

	virtual FString GetTypeName() const override { return TEXT("ContributeToCapsule"); }

	virtual bool Start() override
	{
		TSharedPtr<Nimbrel::FCapsuleInterface, ESPMode::ThreadSafe> Capsules = INimbrelModuleInterface::Get().GetCapsuleInterface();
		if (!Capsules.IsValid() || !FindCapsule())
		{
			return false;
		}
		FCapsule_AddCapsuleOptions Options;
		Options.capsuleId = IdText(Capsule.Id);
		Options.value = UCorvainSocialManager::ToThousandths(Amount);
		Options.allow_missing = true;
		Options.capsule.limit = UCorvainSocialManager::ToThousandths(Capsule.MaxValue);
		Options.capsule.rechargeRate = UCorvainSocialManager::ToThousandths(Capsule.RechargeRate);
		Capsules->AddCapsule(Options, MakeCompletion(this, [](FContributeToCapsuleTask& Task, bool bSuccess, const FCapsule_Capsule* Store, const FNimbrelError&)
		{
			Task.OnAdded(bSuccess ? Store : nullptr);
		}));
		return true;
	}

	// The capsule at Index as the capsule manager holds it, else its archetype; none: no request.
	bool FindCapsule()
	{
		const USocialCapsuleManager* Capsules = Manager != nullptr ? Manager->CapsuleManager : nullptr;
		if (Capsules != nullptr && Capsules->GetCapsuleStateByIndex(Index, Capsule))
		{
			return true;
		}
		const TArray<FSocialCapsuleState::FCapsule> Archetypes = USocialConfig::GetCapsuleArchetypes();
		if (!Archetypes.IsValidIndex(Index))
		{
			return false;
		}
		Capsule = Archetypes[Index];
		return true;
	}

	void OnAdded(const FCapsule_Capsule* Store)
	{
		bDone = true;
		bSucceeded = Store != nullptr;
		if (Store != nullptr)
		{
			FSocialCapsuleState::FCapsule After;
			UCorvainSocialManager::ReadCapsuleStore(*Store, After);
			Result.Value = After.Value;
			Result.Timestamp = After.Timestamp;
		}
	}

	int64 Index = 0;
	float Amount = 0.0f;
	FSocialCapsuleState::FCapsule Capsule;
};
} // namespace

void UCorvainSocialManager::ReadCapsuleStore(const FCapsule_Capsule& Store, FSocialCapsuleState::FCapsule& Out)
{
	Out.MaxValue = FMath::Max(0.0f, FromThousandths(Store.limit));
	Out.Value = FMath::Clamp(FromThousandths(Store.value), 0.0f, Out.MaxValue);
	Out.RechargeRate = FMath::Clamp(FromThousandths(Store.rechargeRate), 0.0f, Out.MaxValue);
	// Before 1970 is no measure: read as never drawn from.
	Out.Timestamp = static_cast<double>(FMath::Max<int64>(0, Store.timestamp));
}

void UCorvainSocialManager::ApplyCapsuleStores(const FCapsule_OnBatchGetCapsulesCompleteCallbackInfo& Reply, TArray<FSocialCapsuleState::FCapsule>& InOutCapsules)
{
	const int32 Count = FMath::Min(Reply.capsules.Num(), MaxStoresRead);
	for (int32 StoreIndex = 0; StoreIndex < Count; ++StoreIndex)
	{
		const FCapsule_Capsule& Store = Reply.capsules[StoreIndex];
		int64 Id = -1;
		if (!ParsePedestalId(Store.id, Id))
		{
			continue;
		}
		for (FSocialCapsuleState::FCapsule& Capsule : InOutCapsules)
		{
			if (Capsule.Id == static_cast<uint64>(Id))
			{
				ReadCapsuleStore(Store, Capsule);
			}
		}
	}
}

FSocialFuture<FSocialCapsuleState> UCorvainSocialManager::RequestCapsuleStates()
{
	return QueueTask<FRequestCapsuleStateTask>();
}

FSocialFuture<FSocialCapsuleSubmittedContribution> UCorvainSocialManager::ContributeToCapsule(int64 CapsuleIndex, float Amount)
{
	return QueueTask<FContributeToCapsuleTask>(CapsuleIndex, Amount);
}
