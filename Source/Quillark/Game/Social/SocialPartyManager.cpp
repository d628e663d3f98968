/*
 * Tracks each party's state by name while the social manager runs the online requests, and carries
 * the game session id from host to guest. Initialize comes first, since the requests go through
 * the social manager and the interfaces it fetches. Create, join, leave and matchmaking write a
 * transitional state, then let callbacks on the returned future settle it. Tick publishes session
 * and joinability from the primary party, and OnPartyDataUpdated stores what arrives under the
 * party id's text. An accepted invitation waits in PendingInvites until ConsumePendingInvite takes
 * it or a successful join clears it.
 */
#include "Game/Social/SocialPartyManager.h"

#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "GameFramework/PlayerController.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "Containers/StringConv.h"
#include "Misc/Crc.h"
#include "OnlineSubsystem.h"
#include "UI/SocialInviteWidget.h"
#include "ZRNEnumUtil.h"
#include "ZRNScreenManager.h"

#include <imgui.h>

// The engine's predefined party-session name.
const FName USocialPartyManager::NAME_PrimaryParty(TEXT("PartySession"));

namespace
{
	// UpdatePartyData writes under this key and OnPartyDataUpdated reads it on the other machine,
	// so both players' builds must agree on the exact text.
	const FString KeyGameSessionId(TEXT("GameSessionId"));
	const FString KeyJoinDisabled(TEXT("JoinDisabled"));

	bool IsSessionIdChar(TCHAR Char)
	{
		// A character outside letters, digits and these four marks, such as a space or a slash,
		// makes IsValidGameSessionId refuse the whole text.
		return FChar::IsAlnum(Char) || Char == '-' || Char == '_' || Char == '.' || Char == ':';
	}
}

UWorld* USocialPartyManager::GetWorld() const
{
	// Null until Initialize has set the manager, so callers test the world before using it.
	return SocialManager != nullptr ? SocialManager->GetWorld() : nullptr;
}

void USocialPartyManager::Initialize(UCorvainSocialManager* InSocialManager)
{
	SocialManager = InSocialManager;
	OnlineSubsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
	if (OnlineSubsystem == nullptr)
	{
		// Without a subsystem the three interfaces stay null, which the methods that use them
		// check for.
		return;
	}
	PartyInterface = OnlineSubsystem->GetPartyInterface();
	SessionInterface = OnlineSubsystem->GetSessionInterface();
	IdentityInterface = OnlineSubsystem->GetIdentityInterface();
	if (PartyInterface.IsValid())
	{
		// CreateUObject holds this object weakly, so a notification arriving after its destruction
		// does not call into it.
		PartyInterface->AddOnPartyInviteAcceptedDelegate_Handle(FOnPartyInviteAcceptedDelegate::CreateUObject(this, &USocialPartyManager::OnInviteAccepted));
		PartyInterface->AddOnPartyDataReceivedDelegate_Handle(FOnPartyDataReceivedDelegate::CreateUObject(this, &USocialPartyManager::OnPartyDataUpdated));
	}
}

ESocialPartyState USocialPartyManager::GetPartyState(const FName& PartyName) const
{
	// A name without an entry reads as DoesNotExist. SetPartyState removes entries to match, so
	// the map never stores that value itself.
	const ESocialPartyState* State = PartyStates.Find(PartyName);
	return State != nullptr ? *State : ESocialPartyState::DoesNotExist;
}

void USocialPartyManager::SetPartyState(const FName& PartyName, ESocialPartyState State)
{
	if (State == ESocialPartyState::DoesNotExist)
	{
		PartyStates.Remove(PartyName);
	}
	else
	{
		PartyStates.Add(PartyName, State);
	}
}

FSocialFuture<FSocialCreatePartyResult> USocialPartyManager::CreateParty(const FName& PartyName)
{
	// Written before the request is made and its callbacks are attached, so an outcome they record
	// comes later and is not overwritten by Creating.
	SetPartyState(PartyName, ESocialPartyState::Creating);
	FSocialFuture<FSocialCreatePartyResult> Future = SocialManager->CreateParty(PartyName);
	// Failure and cancellation end alike: the entry goes, and the name reads as DoesNotExist
	// again.
	const auto Forget = [this, PartyName]() { SetPartyState(PartyName, ESocialPartyState::DoesNotExist); };
	Future.OnSuccess([this, PartyName](const FSocialCreatePartyResult&) { SetPartyState(PartyName, ESocialPartyState::Active); });
	Future.OnFailure(Forget);
	Future.OnCancelled(Forget);
	return Future;
}

FSocialFuture<FSocialJoinPartyResult> USocialPartyManager::JoinParty(const IOnlinePartyJoinInfoConstRef& JoinInfo)
{
	// The joined party is filed under its id's text, not under NAME_PrimaryParty. Tick looks only
	// at the primary name, so a guest's entry does not start publishing.
	const FName PartyName(*JoinInfo->GetPartyId()->ToString());
	SetPartyState(PartyName, ESocialPartyState::Joining);
	FSocialFuture<FSocialJoinPartyResult> Future = SocialManager->JoinParty(JoinInfo);
	const auto Forget = [this, PartyName]() { SetPartyState(PartyName, ESocialPartyState::DoesNotExist); };
	Future.OnSuccess([this, PartyName](const FSocialJoinPartyResult&) {
		SetPartyState(PartyName, ESocialPartyState::Active);
		// Clears an invitation accepted while the join was running as well. A failed or cancelled
		// join leaves PendingInvites alone.
		PendingInvites.Reset();
	});
	Future.OnFailure(Forget);
	Future.OnCancelled(Forget);
	return Future;
}

FSocialFuture<FSocialLeavePartyResult> USocialPartyManager::LeaveParty(const FName& PartyName)
{
	SetPartyState(PartyName, ESocialPartyState::Destroying);
	FSocialFuture<FSocialLeavePartyResult> Future = SocialManager->LeaveParty(PartyName);
	Future.OnComplete([this, PartyName]() { SetPartyState(PartyName, ESocialPartyState::DoesNotExist); });
	return Future;
}

void USocialPartyManager::LeaveAllParties()
{
	// Names are copied out first because LeaveParty changes PartyStates, which must not happen
	// while the map is being iterated. Parties still being created, joined, matched or destroyed
	// are passed over: with one Active and one Joining, only the first is left.
	TArray<FName> Active;
	for (const TPair<FName, ESocialPartyState>& Entry : PartyStates)
	{
		if (Entry.Value == ESocialPartyState::Active)
		{
			Active.Add(Entry.Key);
		}
	}
	for (const FName& Name : Active)
	{
		LeaveParty(Name);
	}
}

FSocialFuture<FSocialMatchmakePartyResult> USocialPartyManager::StartMatchmaking(bool bAsHost, int32 Act1Complete, int32 Act2Complete)
{
	// While this state holds, Tick publishes nothing and LeaveAllParties skips the party, as both
	// require Active.
	SetPartyState(NAME_PrimaryParty, ESocialPartyState::Matchmaking);
	FSocialFuture<FSocialMatchmakePartyResult> Future = SocialManager->MatchmakeParty(NAME_PrimaryParty, FName(*USocialConfig::MATCHMAKE_RULSET_NAME), bAsHost, Act1Complete, Act2Complete);
	Future.OnComplete([this]() {
		SetPartyState(NAME_PrimaryParty, ESocialPartyState::Active);
		MatchmakingFuture = FSocialFuture<FSocialMatchmakePartyResult>();
	});
	MatchmakingFuture = Future;
	return Future;
}

void USocialPartyManager::Tick(float DeltaTime)
{
	if (GetPartyState(NAME_PrimaryParty) != ESocialPartyState::Active || SocialManager == nullptr)
	{
		return;
	}
	const bool bJoinable = ShouldPartyBeJoinable();
	const FName SessionName = SocialManager->GetActiveGameSession();
	// Party data is sent only on a change. If joinability turns from false to true under the same
	// session name, one update goes out and the next frame returns here.
	if (bJoinable == bLastJoinable && SessionName == LastGameSessionName)
	{
		return;
	}
	UpdatePartyData(NAME_PrimaryParty, SessionName);
	bLastJoinable = bJoinable;
	LastGameSessionName = SessionName;
}

void USocialPartyManager::UpdatePartyData(FName PartyName, FName GameSessionName)
{
	const FUniqueNetIdPtr UserId = IdentityInterface.IsValid() ? IdentityInterface->GetUniquePlayerId(0) : nullptr;
	if (!PartyInterface.IsValid() || !UserId.IsValid())
	{
		return;
	}
	const TSharedPtr<const FOnlineParty> Party = PartyInterface->GetParty(*UserId, IOnlinePartySystem::GetPrimaryPartyTypeId());
	if (!Party.IsValid())
	{
		return;
	}
	// A name with no session gives null, and an empty id is then published, which readers see as
	// no session.
	FNamedOnlineSession* Session = SessionInterface.IsValid() ? SessionInterface->GetNamedSession(GameSessionName) : nullptr;
	FOnlinePartyData Data;
	Data.SetAttribute(KeyGameSessionId, FVariantData(Session != nullptr ? Session->GetSessionIdStr() : FString()));
	// The flag is stored inverted: a joinable party publishes false.
	Data.SetAttribute(KeyJoinDisabled, FVariantData(!ShouldPartyBeJoinable()));
	PartyInterface->UpdatePartyData(*UserId, *Party->PartyId, Data);
}

bool USocialPartyManager::IsValidGameSessionId(const FString& SessionId)
{
	// A text of 128 characters passes and one of 129 fails. An empty text passes too, since the
	// loop finds nothing to refuse, so callers that need an id must test for empty themselves.
	if (SessionId.Len() > MaxSessionIdBytes)
	{
		return false;
	}
	for (int32 Index = 0; Index < SessionId.Len(); ++Index)
	{
		if (!IsSessionIdChar(SessionId[Index]))
		{
			return false;
		}
	}
	return true;
}

void USocialPartyManager::OnPartyDataUpdated(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnlinePartyData& PartyData)
{
	// The party id names a map entry: one no session id could be is not taken into the name table.
	if (!IsValidGameSessionId(PartyId.ToString()))
	{
		return;
	}
	const FName Key(*PartyId.ToString());
	FVariantData Value;
	FString SessionId;
	// A peer's id is used only as a string of id characters; anything else counts as missing.
	if (PartyData.GetAttribute(KeyGameSessionId, Value) && Value.GetType() == EOnlineKeyValuePairDataType::String)
	{
		Value.GetValue(SessionId);
		if (IsValidGameSessionId(SessionId))
		{
			PartyGameSessionIds.Add(Key, SessionId);
			return;
		}
	}
	// An update without a usable id also drops the one stored before, so a guest cannot go on
	// using an old session. After "abc", an update carrying "a b" leaves no entry.
	PartyGameSessionIds.Remove(Key);
}

FString USocialPartyManager::GetPartyGameSessionId(FName PartyName) const
{
	// An empty result covers both a party with no entry and one that published an empty id.
	const FString* Id = PartyGameSessionIds.Find(PartyName);
	return Id != nullptr ? *Id : FString();
}

FString USocialPartyManager::GetGameSessionIdOf(FName PartyName) const
{
	const FString Stored = GetPartyGameSessionId(PartyName);
	// Received ids are filed under the party id's text, so a lookup by the primary name normally
	// finds nothing. For that name alone the local user's party is fetched and its id's text is
	// tried: if the party's id is "p1", the second lookup uses "p1".
	if (!Stored.IsEmpty() || PartyName != NAME_PrimaryParty || !PartyInterface.IsValid() || !IdentityInterface.IsValid())
	{
		return Stored;
	}
	const FUniqueNetIdPtr UserId = IdentityInterface->GetUniquePlayerId(0);
	const TSharedPtr<const FOnlineParty> Party = UserId.IsValid() ? PartyInterface->GetParty(*UserId, IOnlinePartySystem::GetPrimaryPartyTypeId()) : nullptr;
	return Party.IsValid() ? GetPartyGameSessionId(FName(*Party->PartyId->ToString())) : FString();
}

IOnlinePartyJoinInfoConstRef USocialPartyManager::ConsumePendingInvite()
{
	// The copy shares ownership of the join info, so it survives the Reset below. On an empty
	// array this index fails the range check.
	IOnlinePartyJoinInfoConstRef Invite = PendingInvites[0];
	PendingInvites.Reset();
	return Invite;
}

bool USocialPartyManager::ShouldPartyBeJoinable() const
{
	UWorld* World = GetWorld();
	ACorvainGameMode* GameMode = World != nullptr ? Cast<ACorvainGameMode>(World->GetAuthGameMode()) : nullptr;
	// Only a world with an authoritative game mode can be joinable. Clients have none, so they
	// give false, as does a missing world.
	return GameMode != nullptr && GameMode->CanPlayerConnect(nullptr) && World->GetNetMode() != NM_Client;
}

void USocialPartyManager::OnInviteAccepted(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FUniqueNetId& SenderId)
{
	TArray<IOnlinePartyJoinInfoConstRef> Invites;
	if (PartyInterface.IsValid())
	{
		// The invitations are copied out before the next call clears them, as the join info is
		// needed later for JoinParty.
		PartyInterface->GetPendingInvites(LocalUserId, Invites);
		PartyInterface->ClearInvitations(LocalUserId, SenderId, &PartyId);
	}
	UWorld* World = GetWorld();
	if (UCorvainGameInstance* Instance = World != nullptr ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr)
	{
		// Listeners run before PendingInvites is updated below, and are told even when no
		// invitation passes the filter.
		Instance->OnSocialInviteAccepted.Broadcast();
	}
	// A party id names a state entry once joined: ids that no party id could be are not kept.
	Invites.RemoveAll([](const IOnlinePartyJoinInfoConstRef& Invite) { return !IsValidGameSessionId(Invite->GetPartyId()->ToString()); });
	if (Invites.Num() == 0)
	{
		// An invitation kept from an earlier acceptance stays pending in this case.
		return;
	}
	// The invitation joined is the one the player accepted, not merely the first one pending.
	const IOnlinePartyJoinInfoConstRef* Accepted = Invites.FindByPredicate([&PartyId, &SenderId](const IOnlinePartyJoinInfoConstRef& Invite) {
		return *Invite->GetPartyId() == PartyId && *Invite->GetSourceUserId() == SenderId;
	});
	PendingInvites.Reset();
	PendingInvites.Add(Accepted != nullptr ? *Accepted : Invites[0]);
}

bool USocialPartyManager::StartInvite()
{
	UWorld* World = GetWorld();
	APlayerController* Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
	if (Controller == nullptr || Screens == nullptr || SocialManager == nullptr)
	{
		return false;
	}
	const TSubclassOf<USocialInviteWidget> InviteClass = SocialManager->InviteSelectClass;
	// A screen of this class that is already up blocks a second one, so one dialog reports one
	// result.
	if (InviteClass == nullptr || Screens->GetScreenByClass(InviteClass) != nullptr)
	{
		return false;
	}
	USocialInviteWidget* Widget = Cast<USocialInviteWidget>(Screens->PushScreenByClass(InviteClass, Controller));
	if (Widget == nullptr)
	{
		return false;
	}
	// The callback can be bound only once the push has returned the widget. InviteUIResult then
	// passes the result on to the Blueprint event.
	Widget->CloseCallback.BindUObject(this, &USocialPartyManager::InviteUIResult);
	return true;
}

void USocialPartyManager::InviteUIResult(bool bSuccess, int32 ErrorCode)
{
	// The event takes the error code first, the reverse of this method's parameters. Bool and
	// int32 convert silently, so a swap would still compile: success with code 0 must go out as
	// (0, true).
	OnMultiplayerInviteDialogClosed.Broadcast(ErrorCode, bSuccess);
}

bool USocialPartyManager::StartInvite(const FString& PlayerId)
{
	const IOnlinePartyPtr Parties = OnlineSubsystem != nullptr ? OnlineSubsystem->GetPartyInterface() : nullptr;
	const FUniqueNetIdPtr UserId = IdentityInterface.IsValid() ? IdentityInterface->GetUniquePlayerId(0) : nullptr;
	if (!Parties.IsValid() || !UserId.IsValid())
	{
		return false;
	}
	const TSharedPtr<const FOnlineParty> Party = Parties->GetParty(*UserId, IOnlinePartySystem::GetPrimaryPartyTypeId());
	// IdentityInterface needs no check of its own here, because a valid UserId can only have come
	// from it.
	const FUniqueNetIdPtr Recipient = IdentityInterface->CreateUniquePlayerId(PlayerId);
	if (!Party.IsValid() || !Recipient.IsValid())
	{
		return false;
	}
	return Parties->SendInvitation(*UserId, *Party->PartyId, FPartyInvitationRecipient(Recipient.ToSharedRef()));
}

FOnlinePartyTypeId USocialPartyManager::NameToPartyId(const FName& Name)
{
	// The name's text as UTF-16 code units, two bytes each, low byte first.
	const FString Text = Name.ToString();
	// Units owns the converted text, so it must outlive the loop that reads through Get().
	const FTCHARToUTF16 Units(*Text, Text.Len());
	TArray<uint8> Bytes;
	Bytes.Reserve(Units.Length() * 2);
	for (int32 Index = 0; Index < Units.Length(); ++Index)
	{
		Bytes.Add(static_cast<uint8>(Units.Get()[Index] & 0xFF));
		// The split is done by shifting, so the byte order does not depend on the machine. "AB"
		// becomes 41 00 42 00 in hex, and a character outside the basic plane takes two units, or
		// four bytes.
		Bytes.Add(static_cast<uint8>(Units.Get()[Index] >> 8));
	}
	// The id depends only on the name's text, so the same text gives the same type id on every
	// machine. Changing the encoding or the zero seed would change the ids.
	return FOnlinePartyTypeId(FCrc::MemCrc32(Bytes.GetData(), Bytes.Num(), 0));
}

void USocialPartyManager::DoImgui()
{
	ImGui::TextColored(ImVec4(0.631f, 0.871f, 0.576f, 1.0f), "Active Parties");
	ImGui::Columns(2, "Parties");
	ImGui::TextColored(ImVec4(0.439f, 0.631f, 0.843f, 1.0f), "Id");
	ImGui::NextColumn();
	ImGui::TextColored(ImVec4(0.439f, 0.631f, 0.843f, 1.0f), "State");
	ImGui::NextColumn();
	ImGui::Separator();
	// Each row must advance exactly two columns, or the ids and states of later rows would slip
	// out of line.
	for (const TPair<FName, ESocialPartyState>& Entry : PartyStates)
	{
		ImGui::Text("%s", *Entry.Key.ToString());
		ImGui::NextColumn();
		ImGui::Text("%s", *ZRNUEnumToString(Entry.Value));
		ImGui::NextColumn();
	}
	// Back to one column, so that whatever is drawn next in the window is not laid out as part of
	// the table.
	ImGui::Columns(1);
}
