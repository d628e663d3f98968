/*
 * Keeps a snapshot of the client's friends for local user 0. ReadFriendsList queues a refresh that
 * rebuilds the snapshot from the client's peers, and GetFriendsList and GetFriend then answer from
 * it without asking the client again. Presence is therefore as old as the last completed read.
 */
#include "OnlineFriendsSteam.h"

#include "OnlineSubsystemImpl.h"
#include "SteamNetId.h"
#include "SteamStandInClient.h"

bool FOnlineFriendSteam::GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const
{
	// Attributes are the presence properties, turned back into text: a rank stored as the integer
	// 12 comes out as "12". An unknown name leaves the output untouched.
	const FVariantData* Value = Presence.Status.Properties.Find(AttrName);
	if (Value == nullptr)
	{
		return false;
	}
	OutAttrValue = Value->ToString();
	return true;
}

FOnlineFriendsSteam::FOnlineFriendsSteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient)
	: Queue(InQueue)
	, Client(InClient)
{
}

// Accepts user 0 with an empty list name or the default one in any letter case.
bool FOnlineFriendsSteam::IsKnownList(int32 LocalUserNum, const FString& ListName)
{
	return LocalUserNum == 0 && (ListName.IsEmpty() || ListName.Equals(EFriendsLists::ToString(EFriendsLists::Default), ESearchCase::IgnoreCase));
}

bool FOnlineFriendsSteam::ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate)
{
	Client.GetCalls().Add(FString::Printf(TEXT("ReadFriendsList %d %s"), LocalUserNum, *ListName));
	if (!IsKnownList(LocalUserNum, ListName) || !Client.IsLoggedIn())
	{
		return false;
	}
	Queue.Add([this, LocalUserNum, ListName, Delegate] {
		Refresh();
		bRead = true;
		Delegate.ExecuteIfBound(LocalUserNum, true, ListName, FString());
	});
	return true;
}

void FOnlineFriendsSteam::Refresh()
{
	TArray<const FSteamStandInClient::FPeer*> Peers;
	Client.GetFriends(Peers);
	// The array is rebuilt with new objects, so friends handed out earlier stay alive through
	// their shared references but keep their old presence.
	Friends.Reset();
	for (const FSteamStandInClient::FPeer* Peer : Peers)
	{
		FOnlineUserPresence Presence;
		Presence.bIsOnline = true;
		Presence.bIsPlaying = Peer->AppId != 0;
		Presence.bIsPlayingThisGame = Peer->AppId == Client.GetAppId();
		Presence.bIsJoinable = Presence.bIsPlayingThisGame;
		Presence.Status.StatusStr = Peer->Status;
		// A state above Chat, the highest one accepted here, falls back to Online.
		Presence.Status.State = Peer->State <= EOnlinePresenceState::Chat ? static_cast<EOnlinePresenceState::Type>(Peer->State) : EOnlinePresenceState::Online;
		for (const TPair<FString, FString>& Pair : Peer->RichPresence)
		{
			// Numbers travel as text; a whole number is an int32 again ("MPRank").
			const bool bWhole = Pair.Value.IsNumeric() && !Pair.Value.Contains(TEXT(".")) && Pair.Value.Len() <= 10;
			// "12" is stored as an integer, while "1.5" stays a string because of its point.
			Presence.Status.Properties.Add(Pair.Key, bWhole ? FVariantData(FCString::Atoi(*Pair.Value)) : FVariantData(Pair.Value));
		}
		const FUniqueNetIdRef Id = SteamNetId::Make(Peer->SteamId);
		Friends.Add(MakeShared<FOnlineFriendSteam>(Id, Peer->Persona, Presence));
	}
}

bool FOnlineFriendsSteam::GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends)
{
	// Fails until the first read has completed; after that an empty list is still a success.
	if (!IsKnownList(LocalUserNum, ListName) || !bRead)
	{
		return false;
	}
	OutFriends = Friends;
	return true;
}

TSharedPtr<FOnlineFriend> FOnlineFriendsSteam::GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName)
{
	// No test of bRead is needed: before the first read the array is empty and the search ends in
	// null.
	if (!IsKnownList(LocalUserNum, ListName))
	{
		return nullptr;
	}
	for (const TSharedRef<FOnlineFriend>& Friend : Friends)
	{
		if (*Friend->GetUserId() == FriendId)
		{
			return Friend;
		}
	}
	return nullptr;
}
