/*
 * Manages a separate login-complete delegate list for each local user, checking the index first,
 * so a number outside 0 to MaxLocalPlayers - 1 never reaches the lists.
 */
#include "Interfaces/OnlineIdentityInterface.h"

FDelegateHandle IOnlineIdentity::AddOnLoginCompleteDelegate_Handle(int32 LocalUserNum, const FOnLoginCompleteDelegate& Delegate)
{
	if (LocalUserNum < 0 || LocalUserNum >= MaxLocalPlayers)
	{
		// An unset handle tells the caller that nothing was bound.
		return FDelegateHandle();
	}
	return OnLoginCompleteDelegates[LocalUserNum].Add(Delegate);
}

void IOnlineIdentity::ClearOnLoginCompleteDelegate_Handle(int32 LocalUserNum, FDelegateHandle& Handle)
{
	if (LocalUserNum >= 0 && LocalUserNum < MaxLocalPlayers)
	{
		OnLoginCompleteDelegates[LocalUserNum].Remove(Handle);
	}
	// Reset even for a bad index, so the caller's handle is unset either way.
	Handle.Reset();
}

void IOnlineIdentity::TriggerOnLoginCompleteDelegates(int32 LocalUserNum, bool bWasSuccessful, const FUniqueNetId& UserId, const FString& Error)
{
	if (LocalUserNum >= 0 && LocalUserNum < MaxLocalPlayers)
	{
		OnLoginCompleteDelegates[LocalUserNum].Broadcast(LocalUserNum, bWasSuccessful, UserId, Error);
	}
}

bool IOnlineIdentity::IsLoginCompleteBound(int32 LocalUserNum) const
{
	return LocalUserNum >= 0 && LocalUserNum < MaxLocalPlayers && OnLoginCompleteDelegates[LocalUserNum].IsBound();
}
