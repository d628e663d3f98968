#pragma once

#include "CoreMinimal.h"
#include "OnlineSubsystemTypes.h"

DECLARE_MULTICAST_DELEGATE_FourParams(FOnLoginComplete, int32 /*LocalUserNum*/, bool /*bWasSuccessful*/, const FUniqueNetId& /*UserId*/, const FString& /*Error*/);
using FOnLoginCompleteDelegate = FOnLoginComplete::FDelegate;

// Sign-in of local users on a platform. The platform is outside this system: the login
// result arrives when the platform (or a test) triggers it.
class ONLINESUBSYSTEM_API IOnlineIdentity
{
public:
	static constexpr int32 MaxLocalPlayers = 4;

	virtual ~IOnlineIdentity() = default;

	FDelegateHandle AddOnLoginCompleteDelegate_Handle(int32 LocalUserNum, const FOnLoginCompleteDelegate& Delegate);
	void ClearOnLoginCompleteDelegate_Handle(int32 LocalUserNum, FDelegateHandle& Handle);
	void TriggerOnLoginCompleteDelegates(int32 LocalUserNum, bool bWasSuccessful, const FUniqueNetId& UserId, const FString& Error);
	bool IsLoginCompleteBound(int32 LocalUserNum) const;

private:
	FOnLoginComplete OnLoginCompleteDelegates[MaxLocalPlayers];
};

using IOnlineIdentityPtr = TSharedPtr<IOnlineIdentity, ESPMode::ThreadSafe>;
