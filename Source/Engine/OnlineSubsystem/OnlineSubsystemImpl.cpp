#include "OnlineSubsystemImpl.h"

FOnlineSubsystemImpl::FOnlineSubsystemImpl(FName InSubsystemName, const FString& InAppId)
	: SubsystemName(InSubsystemName)
	, AppId(InAppId)
	, Identity(MakeShared<IOnlineIdentity, ESPMode::ThreadSafe>())
{
}
