/*
 * Presents the Steam client's own login as the online identity of local user 0. It keeps no login
 * state: each query asks the client, so answers follow the client at once. Delegate answers go
 * through the queue and use the client's state at the time the queue runs. The user's id is the
 * exception, made once in the constructor.
 */
#include "OnlineIdentitySteam.h"

#include "OnlineSubsystemImpl.h"
#include "SteamNetId.h"
#include "SteamStandInClient.h"

FOnlineIdentitySteam::FOnlineIdentitySteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient)
	: Queue(InQueue)
	, Client(InClient)
	, UserId(SteamNetId::Make(InClient.GetSteamId()))
{
}

bool FOnlineIdentitySteam::IsOwnId(const FUniqueNetId& Id) const
{
	return Id == *UserId;
}

bool FOnlineIdentitySteam::Login(int32 LocalUserNum, const FOnlineAccountCredentials& AccountCredentials)
{
	if (LocalUserNum != 0)
	{
		return false;
	}
	Client.GetCalls().Add(TEXT("Login"));
	// Signs nobody in; completion just reports whether the client is logged in by then. Users
	// other than 0 were turned away above without a record or a delegate.
	Queue.Add([this] {
		const bool bLoggedIn = Client.IsLoggedIn();
		TriggerOnLoginCompleteDelegates(0, bLoggedIn, *UserId, bLoggedIn ? FString() : FString(TEXT("The Steam client is logged out")));
	});
	return true;
}

ELoginStatus FOnlineIdentitySteam::GetLoginStatus(int32 LocalUserNum) const
{
	return LocalUserNum == 0 && Client.IsLoggedIn() ? ELoginStatus::LoggedIn : ELoginStatus::NotLoggedIn;
}

ELoginStatus FOnlineIdentitySteam::GetLoginStatus(const FUniqueNetId& Id) const
{
	return IsOwnId(Id) ? GetLoginStatus(0) : ELoginStatus::NotLoggedIn;
}

FUniqueNetIdPtr FOnlineIdentitySteam::GetUniquePlayerId(int32 LocalUserNum) const
{
	return LocalUserNum == 0 && Client.IsLoggedIn() ? FUniqueNetIdPtr(UserId) : nullptr;
}

FUniqueNetIdPtr FOnlineIdentitySteam::CreateUniquePlayerId(const FString& Str)
{
	// The text goes through a temporary id to become a number, and 0 counts as no id, so such text
	// gives a null pointer.
	const uint64 Id = SteamNetId::ToId(FUniqueNetId(Str));
	return Id != 0 ? FUniqueNetIdPtr(SteamNetId::Make(Id)) : FUniqueNetIdPtr();
}

FString FOnlineIdentitySteam::GetPlayerNickname(int32 LocalUserNum) const
{
	// Unlike the id and the token, the persona is given even while the client is logged out.
	return LocalUserNum == 0 ? Client.GetPersona() : FString();
}

FString FOnlineIdentitySteam::GetPlayerNickname(const FUniqueNetId& Id) const
{
	if (IsOwnId(Id))
	{
		return Client.GetPersona();
	}
	// Ids other than the user's own are looked up among the client's friends; a stranger gets an
	// empty name.
	const FSteamStandInClient::FPeer* Friend = Client.FindFriend(SteamNetId::ToId(Id));
	return Friend != nullptr ? Friend->Persona : FString();
}

FString FOnlineIdentitySteam::GetAuthToken(int32 LocalUserNum) const
{
	return LocalUserNum == 0 && Client.IsLoggedIn() ? Client.GetAuthTokenText() : FString();
}

void FOnlineIdentitySteam::RequestFreshToken(int32 LocalUserNum, const FOnRequestFreshTokenCompleteDelegate& Delegate)
{
	Client.GetCalls().Add(TEXT("RequestFreshToken"));
	Queue.Add([this, LocalUserNum, Delegate] {
		// The token is fetched when the queue runs, and success means it is not empty: a
		// logged-out client or a user other than 0 gives false and an empty string.
		const FString Token = GetAuthToken(LocalUserNum);
		Delegate.ExecuteIfBound(!Token.IsEmpty(), Token);
	});
}

void FOnlineIdentitySteam::GetUserPrivilege(const FUniqueNetId& LocalUserId, EUserPrivileges::Type Privilege, const FOnGetUserPrivilegeCompleteDelegate& Delegate)
{
	Client.GetCalls().Add(FString::Printf(TEXT("GetUserPrivilege %d"), static_cast<int32>(Privilege)));
	// Copied so that the id outlives the call; the queued lambda hands the same id back to the
	// delegate.
	const FUniqueNetIdRef Id = MakeShared<const FUniqueNetId>(LocalUserId);
	Queue.Add([this, Id, Privilege, Delegate] {
		// Ownership and login are tested first, so the client's configured result applies only to
		// its own logged-in user.
		const uint32 Result = !IsOwnId(*Id) || !Client.IsLoggedIn() ? uint32(EPrivilegeResults::UserNotLoggedIn) : Client.GetPrivilegeResult();
		Delegate.ExecuteIfBound(*Id, Privilege, Result);
	});
}

// The old status is taken as the opposite of the new one and nothing is compared, so call this
// only on a real change: true reports NotLoggedIn to LoggedIn.
void FOnlineIdentitySteam::NotifyLoginChanged(bool bLoggedIn)
{
	const ELoginStatus Old = bLoggedIn ? ELoginStatus::NotLoggedIn : ELoginStatus::LoggedIn;
	TriggerOnLoginStatusChangedDelegates(0, Old, bLoggedIn ? ELoginStatus::LoggedIn : ELoginStatus::NotLoggedIn, *UserId);
}
