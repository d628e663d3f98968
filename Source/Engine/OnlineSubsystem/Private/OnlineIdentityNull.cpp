/*
 * Keeps a fixed array of local user slots and answers identity questions from it, with no service
 * behind it. Login only marks a slot as pending and queues the rest, so status, id and nickname
 * change when the queue runs that step. Lookups by number check the range first, and lookups by id
 * scan the slots through FindUser. The queued login captures this object, which therefore has to
 * outlive it.
 */
#include "Private/OnlineIdentityNull.h"

#include "HAL/PlatformProcess.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Guid.h"
#include "OnlineSubsystemImpl.h"

FOnlineIdentityNull::FOnlineIdentityNull(FOnlineAsyncQueue& InQueue, FName InSubsystemName, bool bLogInFirstUser)
	: Queue(InQueue)
	, SubsystemName(InSubsystemName)
{
	if (bLogInFirstUser)
	{
		// No login delegates fire here, since nothing can have bound to this object while it is
		// being constructed.
		Users[0].Status = ELoginStatus::LoggedIn;
		Users[0].Id = NewUserId();
		Users[0].Nickname = DefaultNickname();
	}
}

FString FOnlineIdentityNull::DefaultNickname()
{
	FString Nickname;
	// An empty configured name counts as none and falls through to the system user name.
	if (GConfig && GConfig->GetString(TEXT("OnlineSubsystemNull"), TEXT("Nickname"), Nickname, GEngineIni) && !Nickname.IsEmpty())
	{
		return Nickname;
	}
	const FString UserName = FPlatformProcess::UserName(false);
	return UserName.IsEmpty() ? FString(TEXT("Player")) : UserName;
}

FUniqueNetIdRef FOnlineIdentityNull::NewUserId() const
{
	return MakeShared<const FUniqueNetId>(FGuid::NewGuid().ToString(), SubsystemName);
}

bool FOnlineIdentityNull::Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials)
{
	// The pending flag refuses a second login until the first completes; a slot that is already
	// logged in may log in again.
	if (LocalUserNum < 0 || LocalUserNum >= MAX_LOCAL_PLAYERS || Users[LocalUserNum].bLoginPending)
	{
		return false;
	}
	Users[LocalUserNum].bLoginPending = true;
	Queue.Add([this, LocalUserNum, Nickname = AccountCredentials.Id] {
		FLocalUser& User = Users[LocalUserNum];
		User.bLoginPending = false;
		const ELoginStatus OldStatus = User.Status;
		// A repeated login keeps the slot's id, so ids handed out earlier still match in FindUser.
		if (!User.Id.IsValid())
		{
			User.Id = NewUserId();
		}
		User.Nickname = Nickname.IsEmpty() ? DefaultNickname() : Nickname;
		User.Status = ELoginStatus::LoggedIn;
		// This reference keeps the id alive through both delegates, whatever their listeners do.
		const FUniqueNetIdRef Id = User.Id.ToSharedRef();
		TriggerOnLoginCompleteDelegates(LocalUserNum, true, *Id, FString());
		// Logging in again completes as usual but reports no status change.
		if (OldStatus != ELoginStatus::LoggedIn)
		{
			TriggerOnLoginStatusChangedDelegates(LocalUserNum, OldStatus, ELoginStatus::LoggedIn, *Id);
		}
	});
	return true;
}

ELoginStatus FOnlineIdentityNull::GetLoginStatus(int32 LocalUserNum) const
{
	return LocalUserNum >= 0 && LocalUserNum < MAX_LOCAL_PLAYERS ? Users[LocalUserNum].Status : ELoginStatus::NotLoggedIn;
}

const FOnlineIdentityNull::FLocalUser* FOnlineIdentityNull::FindUser(const FUniqueNetId& UserId) const
{
	for (const FLocalUser& User : Users)
	{
		if (User.Id.IsValid() && *User.Id == UserId)
		{
			return &User;
		}
	}
	return nullptr;
}

ELoginStatus FOnlineIdentityNull::GetLoginStatus(const FUniqueNetId& UserId) const
{
	const FLocalUser* User = FindUser(UserId);
	return User ? User->Status : ELoginStatus::NotLoggedIn;
}

FUniqueNetIdPtr FOnlineIdentityNull::GetUniquePlayerId(int32 LocalUserNum) const
{
	return LocalUserNum >= 0 && LocalUserNum < MAX_LOCAL_PLAYERS && Users[LocalUserNum].Status == ELoginStatus::LoggedIn ? Users[LocalUserNum].Id : nullptr;
}

FUniqueNetIdPtr FOnlineIdentityNull::CreateUniquePlayerId(const FString& Str)
{
	if (Str.IsEmpty())
	{
		return nullptr;
	}
	return MakeShared<const FUniqueNetId>(Str, SubsystemName);
}

FString FOnlineIdentityNull::GetPlayerNickname(int32 LocalUserNum) const
{
	return LocalUserNum >= 0 && LocalUserNum < MAX_LOCAL_PLAYERS && Users[LocalUserNum].Status == ELoginStatus::LoggedIn ? Users[LocalUserNum].Nickname : FString();
}

FString FOnlineIdentityNull::GetPlayerNickname(const FUniqueNetId& UserId) const
{
	const FLocalUser* User = FindUser(UserId);
	return User && User->Status == ELoginStatus::LoggedIn ? User->Nickname : FString();
}

void FOnlineIdentityNull::RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate)
{
	// Fails through the queue, so the caller hears of it the same way as of other completions.
	Queue.Add([Delegate] { Delegate.ExecuteIfBound(false, FString()); });
}

void FOnlineIdentityNull::GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate)
{
	// Decided now and delivered later: a status change in between does not alter the answer.
	const uint32 Result = GetLoginStatus(LocalUserId) == ELoginStatus::LoggedIn ? EPrivilegeResults::NoFailures : EPrivilegeResults::UserNotLoggedIn;
	// The id is copied because the caller's reference may be gone when the queue runs this.
	Queue.Add([Delegate, Id = FUniqueNetId(LocalUserId), Privilege, Result] { Delegate.ExecuteIfBound(Id, Privilege, Result); });
}
