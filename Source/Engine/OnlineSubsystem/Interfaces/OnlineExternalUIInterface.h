#pragma once

#include "CoreMinimal.h"
#include "OnlineDelegateMacros.h"
#include "OnlineSubsystemTypes.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FOnExternalUIChange, bool /*bIsOpening*/);
using FOnExternalUIChangeDelegate = FOnExternalUIChange::FDelegate;
DECLARE_DELEGATE(FOnShowMatchReviewUIClosedDelegate);

// The platform's own screens drawn over the game.
class ONLINESUBSYSTEM_API IOnlineExternalUI
{
public:
	virtual ~IOnlineExternalUI() = default;

	// The platform's overlay opened (true) or closed (false).
	DEFINE_ONLINE_DELEGATE(OnExternalUIChange);

	// False when the platform has no such screen.
	virtual bool ShowMatchReviewUI(int32 LocalUserNum, const FString& MatchId, const FOnShowMatchReviewUIClosedDelegate& Delegate = FOnShowMatchReviewUIClosedDelegate()) = 0;
};

using IOnlineExternalUIPtr = TSharedPtr<IOnlineExternalUI, ESPMode::ThreadSafe>;
