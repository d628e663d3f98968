/*
 * Acts as the sign-in of a single local user, number 0, without contacting a service. Calls that
 * report through a delegate put their work on the subsystem's queue, so the answer comes when the
 * queue is run and not inside the call. Status is the shared state: only a completed login changes
 * it, and the id and privilege queries answer from it.
 */
#include "OnlineIdentityEpic.h"

#include "Misc/Guid.h"
#include "OnlineSubsystemEpic.h"
#include "OnlineSubsystemImpl.h"

namespace
{
	const FName EpicType(TEXT("Epic"));
}

FOnlineIdentityEpic::FOnlineIdentityEpic(FOnlineAsyncQueue& InQueue, FOnlineSubsystemEpic& InSubsystem, bool bInLoginFails)
	: Queue(InQueue)
	, Subsystem(InSubsystem)
	, bLoginFails(bInLoginFails)
	, UserId(MakeShared<const FUniqueNetId>(FGuid::NewGuid().ToString().ToLower(), EpicType))
{
}

bool FOnlineIdentityEpic::Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials)
{
	// Recorded before the checks, so refused calls show up too; the credential type is logged but
	// not the token.
	Subsystem.GetCalls().Add(FString::Printf(TEXT("Login %d %s link=%u"), LocalUserNum, *AccountCredentials.Type, Subsystem.bLinkAccountRequested));
	// Returning false queues nothing, so no completion delegate follows for this call.
	if (LocalUserNum != 0 || bLoginPending)
	{
		return false;
	}
	bLoginPending = true;
	// Decided now because the credentials are only a reference and may be gone when the queue
	// runs.
	const bool bSupported = AccountCredentials.Type == TEXT("SteamSessionTicket") && !AccountCredentials.Token.IsEmpty();
	Queue.Add([this, bSupported] {
		// Cleared before the delegates fire, so a listener may start another login from its
		// callback.
		bLoginPending = false;
		const bool bOk = bSupported && !bLoginFails;
		const ELoginStatus Old = Status;
		// A failure keeps the earlier status: a user already logged in stays so after a refused
		// second login, and only the completion delegate fires.
		Status = bOk ? ELoginStatus::LoggedIn : Status;
		TriggerOnLoginCompleteDelegates(0, bOk, *UserId, bOk ? FString() : FString(bSupported ? TEXT("The login was refused") : TEXT("Unsupported credentials")));
		if (Old != Status)
		{
			TriggerOnLoginStatusChangedDelegates(0, Old, Status, *UserId);
		}
	});
	return true;
}

ELoginStatus FOnlineIdentityEpic::GetLoginStatus(int32 LocalUserNum) const
{
	return LocalUserNum == 0 ? Status : ELoginStatus::NotLoggedIn;
}

ELoginStatus FOnlineIdentityEpic::GetLoginStatus(const FUniqueNetId& Id) const
{
	return Id == *UserId ? Status : ELoginStatus::NotLoggedIn;
}

FUniqueNetIdPtr FOnlineIdentityEpic::GetUniquePlayerId(int32 LocalUserNum) const
{
	// The id exists from construction but is given out only while the user is logged in.
	return LocalUserNum == 0 && Status == ELoginStatus::LoggedIn ? FUniqueNetIdPtr(UserId) : FUniqueNetIdPtr();
}

FUniqueNetIdPtr FOnlineIdentityEpic::CreateUniquePlayerId(const FString& Str)
{
	return Str.IsEmpty() ? FUniqueNetIdPtr() : FUniqueNetIdPtr(MakeShared<const FUniqueNetId>(Str, EpicType));
}

FString FOnlineIdentityEpic::GetPlayerNickname(int32 LocalUserNum) const
{
	return FString();
}

FString FOnlineIdentityEpic::GetPlayerNickname(const FUniqueNetId& Id) const
{
	return FString();
}

void FOnlineIdentityEpic::RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate)
{
	Subsystem.GetCalls().Add(TEXT("RequestFreshToken"));
	Queue.Add([Delegate] { Delegate.ExecuteIfBound(false, FString()); });
}

void FOnlineIdentityEpic::GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate)
{
	Subsystem.GetCalls().Add(FString::Printf(TEXT("GetUserPrivilege %d"), static_cast<int32>(Privilege)));
	// The id is copied because the caller's reference need not last until the queue runs. Login
	// status is read at that later moment, and 0 means no failure.
	const FUniqueNetIdRef Id = MakeShared<const FUniqueNetId>(LocalUserId);
	Queue.Add([this, Id, Privilege, Delegate] {
		Delegate.ExecuteIfBound(*Id, Privilege, GetLoginStatus(*Id) == ELoginStatus::LoggedIn ? 0u : uint32(EPrivilegeResults::UserNotLoggedIn));
	});
}
