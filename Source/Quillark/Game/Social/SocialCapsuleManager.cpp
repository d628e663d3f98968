/*
 * Keeps a local copy of the shared capsules and lets the player draw health from them. Tick and
 * OnConnected both lead to RequestRefresh, whose successful answer passes through Sanitised and
 * replaces the whole list. Contents are not counted up in place: each read works them out from the
 * stored value, its timestamp and the recharge rate. A take heals through the character and sends
 * a negative contribution, and the record changes when an answer arrives for a capsule with the
 * same id. OnCapsuleDataRefreshed tells listeners after the records change.
 */
#include "Game/Social/SocialCapsuleManager.h"

#include "CorvainSaveGame.h"
#include "Quillark.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialCapsuleSubmittedContribution.h"
#include "Game/Social/SocialTweakables.h"

#include <limits>

namespace
{
// As an upper limit this leaves Bounded with just two effects: negatives and non-finite numbers
// become 0.
constexpr float Unbounded = std::numeric_limits<float>::max();

// A NaN or infinite number counts as nothing; the rest is held to 0..Max.
float Bounded(float Value, float Max)
{
	return FMath::IsFinite(Value) ? FMath::Clamp(Value, 0.0f, Max) : 0.0f;
}
} // namespace

void USocialCapsuleManager::Initialize(UCorvainSocialManager* InSocialManager)
{
	SocialManager = InSocialManager;
	if (SocialManager != nullptr)
	{
		SocialManager->OnConnected.AddUniqueDynamic(this, &USocialCapsuleManager::OnConnected);
		SocialManager->OnDisconnected.AddUniqueDynamic(this, &USocialCapsuleManager::OnDisconnected);
	}
	// The first frame near a capsule asks at once.
	RefreshTimer = SocialTweakables::CapsuleActiveRefreshInterval;
}

void USocialCapsuleManager::Tick(float DeltaTime)
{
	// The timer stands still while no one is near or a request is out, so the interval runs from
	// the frames after an answer and slow answers cannot stack up requests.
	if (ActiveRefreshCount <= 0 || bRefreshInFlight)
	{
		return;
	}
	RefreshTimer += DeltaTime;
	if (RefreshTimer >= SocialTweakables::CapsuleActiveRefreshInterval)
	{
		RefreshTimer = 0.0f;
		RequestRefresh();
	}
}

void USocialCapsuleManager::RequestRefresh()
{
	if (bRefreshInFlight)
	{
		return;
	}
	// Set before sending, because without a social manager SendStateRequest reports failure inside
	// the call, and that report has to be the one that clears the flag.
	bRefreshInFlight = true;
	SendStateRequest();
}

void USocialCapsuleManager::SendStateRequest()
{
	if (SocialManager == nullptr)
	{
		OnStateRequestDone(false, FSocialCapsuleState());
		return;
	}
	// The answer can arrive after this object has been collected, so the callbacks hold a weak
	// pointer and test it.
	TWeakObjectPtr<USocialCapsuleManager> WeakThis(this);
	auto Failed = [WeakThis]()
	{
		if (WeakThis.IsValid())
		{
			WeakThis->OnStateRequestDone(false, FSocialCapsuleState());
		}
	};
	// Failure and cancellation share one handler, because a request that ended without reaching
	// OnStateRequestDone would leave bRefreshInFlight set and block later refreshes.
	SocialManager->RequestCapsuleStates()
		.OnSuccess([WeakThis](const FSocialCapsuleState& States)
		{
			if (WeakThis.IsValid())
			{
				WeakThis->OnStateRequestDone(true, States);
			}
		})
		.OnFailure(Failed)
		.OnCancelled(Failed);
}

void USocialCapsuleManager::SendContribution(int64 Index, uint64 Id, float Amount)
{
	if (SocialManager == nullptr)
	{
		return;
	}
	TWeakObjectPtr<USocialCapsuleManager> WeakThis(this);
	SocialManager->ContributeToCapsule(Index, Amount).OnSuccess([WeakThis, Index, Id](const FSocialCapsuleSubmittedContribution& Answer)
	{
		if (WeakThis.IsValid())
		{
			WeakThis->OnContributionDone(Index, Id, true, Answer);
		}
	});
}

void USocialCapsuleManager::OnStateRequestDone(bool bSuccess, const FSocialCapsuleState& States)
{
	if (bSuccess)
	{
		OnRecievedNewStates(States);
	}
	// Cleared after the new states are broadcast, so a listener that calls RequestRefresh from
	// that broadcast is ignored instead of starting a loop of requests.
	bRefreshInFlight = false;
}

void USocialCapsuleManager::OnContributionDone(int64 Index, uint64 Id, bool bSuccess, const FSocialCapsuleSubmittedContribution& Answer)
{
	if (bSuccess && CapsuleStates.IsValidIndex(Index) && CapsuleStates[Index].Id == Id)
	{
		SetCapsuleValue(Index, Answer.Value, Answer.Timestamp);
	}
}

bool USocialCapsuleManager::GetCapsuleStateByIndex(int64 Index, FSocialCapsuleState::FCapsule& Out) const
{
	if (!bHasStates || !CapsuleStates.IsValidIndex(Index))
	{
		return false;
	}
	Out = CapsuleStates[Index];
	return true;
}

float USocialCapsuleManager::GetCurrentContents(const FSocialCapsuleState::FCapsule& Capsule, double Now)
{
	// Zero is a marker and not a time, so the stored Value is ignored here.
	if (Capsule.Timestamp == 0.0)
	{
		return Capsule.MaxValue;
	}
	// Worked out in double because a float near today's Unix time moves in steps of 128 seconds.
	// With Value 20, rate 0.5 and 60 seconds passed this gives 50; a MaxValue of 40 then holds it
	// to 40. A Now earlier than Timestamp lowers the result, at worst to 0.
	const double Regained = static_cast<double>(Capsule.Value) + (Now - Capsule.Timestamp) * static_cast<double>(Capsule.RechargeRate);
	return Bounded(static_cast<float>(Regained), Capsule.MaxValue);
}

float USocialCapsuleManager::GetCurrentContents(int64 Index) const
{
	return CapsuleStates.IsValidIndex(Index) ? GetCurrentContents(CapsuleStates[Index], Now()) : 0.0f;
}

void USocialCapsuleManager::TakeAll(int64 Index, APlayerCharacter* Character)
{
	if (bHasStates && CapsuleStates.IsValidIndex(Index))
	{
		Take(Index, Character, GetCurrentContents(Index), SocialTweakables::CapsuleTakeAllClarityAdjustment, TEXT("all"));
	}
}

void USocialCapsuleManager::TakeSome(int64 Index, APlayerCharacter* Character)
{
	if (bHasStates && CapsuleStates.IsValidIndex(Index))
	{
		// With a quantity of 25 and contents of 10, the take is 10.
		const float Amount = FMath::Min(Bounded(SocialTweakables::CapsuleTakeSomeQuantity, Unbounded), GetCurrentContents(Index));
		Take(Index, Character, Amount, SocialTweakables::CapsuleTakeSomeClarityAdjustment, TEXT("some"));
	}
}

// Index must already be valid: both callers test it, and the id is read below without another
// test.
void USocialCapsuleManager::Take(int64 Index, APlayerCharacter* Character, float Amount, float ClarityChange, const TCHAR* What)
{
	// The record waits for the services' answer; the run's log shows what the take leaves.
	UE_LOG(LogQuillark, Log, TEXT("Capsule %lld: take %s %g, clarity %+g, contents %g"), static_cast<long long>(Index), What, Amount, ClarityChange,
		FMath::Max(0.0f, GetCurrentContents(Index) - Amount));
	// Contributions add to a capsule, so a take is sent as a negative amount.
	SendContribution(Index, CapsuleStates[Index].Id, -Amount);
	UHealthComponent* Health = IsValid(Character) ? Character->GetHealthComponent() : nullptr;
	if (Health != nullptr)
	{
		Health->Heal(Amount, false, false, EHealType::OneTime);
	}
	if (SocialManager != nullptr)
	{
		SocialManager->AdjustClarity(ClarityChange);
		UCorvainSaveGame::MarkDirty(SocialManager);
	}
}

void USocialCapsuleManager::SetCapsuleValue(int64 Index, float Value, double Timestamp)
{
	if (!CapsuleStates.IsValidIndex(Index))
	{
		return;
	}
	FSocialCapsuleState::FCapsule& Capsule = CapsuleStates[Index];
	Capsule.Value = Bounded(Value, Capsule.MaxValue);
	// A non-finite time keeps the previous one, since it would spoil each later contents
	// calculation.
	Capsule.Timestamp = FMath::IsFinite(Timestamp) ? Timestamp : Capsule.Timestamp;
	OnCapsuleDataRefreshed.Broadcast(this);
}

void USocialCapsuleManager::OnConnected()
{
	RequestRefresh();
}

void USocialCapsuleManager::OnDisconnected()
{
	CapsuleStates.Reset();
	bHasStates = false;
	OnCapsuleDataRefreshed.Broadcast(this);
}

void USocialCapsuleManager::OnRecievedNewStates(const FSocialCapsuleState& States)
{
	CapsuleStates.Reset();
	// Extra entries are dropped from the end: of 70 capsules, the first 64 keep their indices.
	const int32 Count = FMath::Min(States.Capsules.Num(), MaxCapsules);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		CapsuleStates.Add(Sanitised(States.Capsules[Index]));
	}
	// Set before the broadcast, so listeners can already read the states. An empty list also
	// counts as having states.
	bHasStates = true;
	OnCapsuleDataRefreshed.Broadcast(this);
}

FSocialCapsuleState::FCapsule USocialCapsuleManager::Sanitised(const FSocialCapsuleState::FCapsule& Capsule)
{
	FSocialCapsuleState::FCapsule Out = Capsule;
	// MaxValue comes first because the next two limits use the bounded result: a MaxValue of -5
	// becomes 0, which forces Value and RechargeRate to 0 too.
	Out.MaxValue = Bounded(Capsule.MaxValue, Unbounded);
	Out.Value = Bounded(Capsule.Value, Out.MaxValue);
	Out.RechargeRate = Bounded(Capsule.RechargeRate, Out.MaxValue);
	Out.Timestamp = FMath::IsFinite(Capsule.Timestamp) ? Capsule.Timestamp : 0.0;
	return Out;
}

double USocialCapsuleManager::Now() const
{
	// Uses the social manager's clock when there is one; the fallback is this machine's UTC time
	// in whole seconds.
	return SocialManager != nullptr ? SocialManager->GetTimestamp() : static_cast<double>(FDateTime::UtcNow().ToUnixTimestamp());
}
