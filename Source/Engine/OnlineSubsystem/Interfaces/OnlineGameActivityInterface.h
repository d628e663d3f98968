#pragma once

#include "CoreMinimal.h"
#include "OnlineDelegateMacros.h"
#include "OnlineError.h"
#include "OnlineKeyValuePair.h"
#include "OnlineSubsystemTypes.h"

class FOnlineSessionSearchResult;

enum class EOnlineActivityOutcome : uint8
{
	Completed,
	Failed,
	Cancelled,
};

using FOnlineEventParms = TMap<FName, FVariantData>;

DECLARE_DELEGATE_TwoParams(FOnGameActivityComplete, const FUniqueNetId& /*LocalUserId*/, const FOnlineError& /*Status*/);

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnGameActivityActivationRequested, const FUniqueNetId& /*LocalUserId*/, const FString& /*ActivityId*/, const FOnlineSessionSearchResult* /*SessionInfo*/);
using FOnGameActivityActivationRequestedDelegate = FOnGameActivityActivationRequested::FDelegate;

// The platform's activities: goals it shows to the player as available, under way or done.
class ONLINESUBSYSTEM_API IOnlineGameActivity
{
public:
	virtual ~IOnlineGameActivity() = default;

	// The player asked the platform to go to an activity.
	DEFINE_ONLINE_DELEGATE(OnGameActivityActivationRequested);

	virtual void StartActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, const FOnlineEventParms& Parms, const FOnGameActivityComplete& Delegate = FOnGameActivityComplete()) = 0;
	virtual void EndActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, EOnlineActivityOutcome Outcome, const FOnlineEventParms& Parms, const FOnGameActivityComplete& Delegate = FOnGameActivityComplete()) = 0;
	virtual void SetActivityAvailability(const FUniqueNetId& LocalUserId, const FString& ActivityId, bool bEnabled, const FOnGameActivityComplete& Delegate = FOnGameActivityComplete()) = 0;
	// Brings an activity back after a restart with its tasks under way and those done.
	virtual void ResumeActivity(const FUniqueNetId& LocalUserId, const FString& ActivityId, const TArray<FString>& InProgressTasks, const TArray<FString>& CompletedTasks, const FOnGameActivityComplete& Delegate = FOnGameActivityComplete()) = 0;
	virtual void ResetAllActiveActivities(const FUniqueNetId& LocalUserId, const FOnGameActivityComplete& Delegate = FOnGameActivityComplete()) = 0;
};

using IOnlineGameActivityPtr = TSharedPtr<IOnlineGameActivity, ESPMode::ThreadSafe>;
