#include "OnlinePartySteam.h"

#include "Misc/Guid.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemLog.h"
#include "SteamNetId.h"
#include "SteamStandInClient.h"

namespace
{

	// An invitation to a lobby: its id and its host.
	class FSteamPartyJoinInfo final : public IOnlinePartyJoinInfo
	{
	public:
		FSteamPartyJoinInfo(const FString& InPartyId, uint64 InHostId, uint64 InSourceId, const FString& InSourceName)
			: PartyId(MakeShared<const FOnlinePartyId>(InPartyId))
			, HostId(InHostId)
			, SourceId(SteamNetId::Make(InSourceId))
			, SourceName(InSourceName)
		{
		}

		virtual bool IsValid() const override { return PartyId->IsValid() && HostId != 0; }
		virtual TSharedRef<const FOnlinePartyId> GetPartyId() const override { return PartyId; }
		virtual FOnlinePartyTypeId GetPartyTypeId() const override { return IOnlinePartySystem::GetPrimaryPartyTypeId(); }
		virtual FUniqueNetIdRef GetSourceUserId() const override { return SourceId; }
		virtual FString GetSourceDisplayName() const override { return SourceName; }

		TSharedRef<const FOnlinePartyId> PartyId;
		uint64 HostId;
		FUniqueNetIdRef SourceId;
		FString SourceName;
	};

	FVariantData ToVariant(const SteamPeer::FPartyValue& Value)
	{
		switch (static_cast<EOnlineKeyValuePairDataType::Type>(Value.Type))
		{
		case EOnlineKeyValuePairDataType::Int32:
			return FVariantData(FCString::Atoi(*Value.Text));
		case EOnlineKeyValuePairDataType::Int64:
			return FVariantData(static_cast<int64>(FCString::Strtoui64(*Value.Text, nullptr, 10)));
		case EOnlineKeyValuePairDataType::Float:
			return FVariantData(FCString::Atof(*Value.Text));
		case EOnlineKeyValuePairDataType::Double:
			return FVariantData(FCString::Atod(*Value.Text));
		case EOnlineKeyValuePairDataType::Bool:
			return FVariantData(Value.Text == TEXT("true"));
		default:
			return FVariantData(Value.Text);
		}
	}
}

FOnlinePartySteam::FOnlinePartySteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient)
	: Queue(InQueue)
	, Client(InClient)
{
}

bool FOnlinePartySteam::IsOwnUser(const FUniqueNetId& UserId) const
{
	return Client.IsLoggedIn() && SteamNetId::ToId(UserId) == Client.GetSteamId();
}

bool FOnlinePartySteam::IsOwnParty(const FOnlinePartyId& PartyId) const
{
	return Party.IsValid() && *Party->PartyId == PartyId;
}

bool FOnlinePartySteam::CreateParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId PartyTypeId, const FPartyConfiguration& PartyConfig, const FOnCreatePartyComplete& Delegate)
{
	Client.GetCalls().Add(TEXT("CreateParty"));
	if (!IsOwnUser(LocalUserId) || Party.IsValid() || Joining.IsValid())
	{
		return false;
	}
	Party = MakeShared<FOnlineParty>(MakeShared<const FOnlinePartyId>(FGuid::NewGuid().ToString().Left(16)), PartyTypeId);
	Party->LeaderId = SteamNetId::Make(Client.GetSteamId());
	Party->Config = PartyConfig;
	Party->Config.MaxMembers = FMath::Clamp(PartyConfig.MaxMembers, 1, MaxMembers);
	HostId = Client.GetSteamId();
	Members.Reset();
	Data = FOnlinePartyData();
	const FUniqueNetIdRef Id = SteamNetId::Make(Client.GetSteamId());
	const TSharedPtr<const FOnlinePartyId> PartyId = Party->PartyId;
	Queue.Add([Id, PartyId, Delegate] { Delegate.ExecuteIfBound(*Id, PartyId, ECreatePartyCompletionResult::Succeeded); });
	return true;
}

SteamPeer::FPartyMessage FOnlinePartySteam::MakeMessage(SteamPeer::EKind Kind, uint64 ToId) const
{
	SteamPeer::FPartyMessage Message;
	Message.Kind = Kind;
	Message.ToId = ToId;
	Message.HostId = HostId;
	Message.PartyId = Party.IsValid() ? Party->PartyId->ToString() : FString();
	return Message;
}

void FOnlinePartySteam::Send(SteamPeer::EKind Kind, uint64 ToId, bool bWithData)
{
	SteamPeer::FPartyMessage Message = MakeMessage(Kind, ToId);
	if (bWithData)
	{
		for (const auto& Pair : Data.GetKeyValAttrs())
		{
			Message.Values.Add({Pair.Key, static_cast<uint8>(Pair.Value.GetType()), Pair.Value.ToString()});
		}
	}
	if (!Client.SendPartyMessage(Message))
	{
		UE_LOG(LogOnline, Warning, TEXT("Steam: a party message (%u) to %llu was not sent"), static_cast<uint32>(Kind), static_cast<unsigned long long>(ToId));
	}
}

bool FOnlinePartySteam::SendInvitation(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FPartyInvitationRecipient& Recipient, const FOnSendPartyInvitationComplete& Delegate)
{
	Client.GetCalls().Add(FString::Printf(TEXT("SendPartyInvitation %s"), *Recipient.Id->ToString()));
	if (!IsOwnUser(LocalUserId) || !IsOwnParty(PartyId) || Client.FindFriend(SteamNetId::ToId(*Recipient.Id)) == nullptr)
	{
		return false;
	}
	const bool bSent = Client.SendPartyMessage(MakeMessage(SteamPeer::EKind::PartyInvite, SteamNetId::ToId(*Recipient.Id)));
	const FUniqueNetIdRef Id = SteamNetId::Make(Client.GetSteamId());
	const TSharedRef<const FOnlinePartyId> Sent = Party->PartyId;
	const FUniqueNetIdRef To = Recipient.Id;
	Queue.Add([Id, Sent, To, bSent, Delegate] {
		Delegate.ExecuteIfBound(*Id, *Sent, *To, bSent ? ESendPartyInvitationCompletionResult::Succeeded : ESendPartyInvitationCompletionResult::UnknownClientFailure);
	});
	return true;
}

bool FOnlinePartySteam::JoinParty(const FUniqueNetId& LocalUserId, const IOnlinePartyJoinInfo& OnlinePartyJoinInfo, const FOnJoinPartyComplete& Delegate)
{
	Client.GetCalls().Add(FString::Printf(TEXT("JoinParty %s"), *OnlinePartyJoinInfo.GetPartyId()->ToString()));
	// Only a join information this client was handed names a host to ask (the one given is only
	// matched by its party id).
	const auto SameParty = [&OnlinePartyJoinInfo](const IOnlinePartyJoinInfoConstRef& Candidate) { return *Candidate->GetPartyId() == *OnlinePartyJoinInfo.GetPartyId(); };
	const IOnlinePartyJoinInfoConstRef* Pending = PendingInvites.FindByPredicate(SameParty);
	const TSharedPtr<const IOnlinePartyJoinInfo> Known = Pending != nullptr ? TSharedPtr<const IOnlinePartyJoinInfo>(*Pending)
		: AcceptedInvite.IsValid() && SameParty(AcceptedInvite.ToSharedRef()) ? AcceptedInvite : nullptr;
	if (!IsOwnUser(LocalUserId) || Party.IsValid() || Joining.IsValid() || !Known.IsValid())
	{
		return false;
	}
	const FSteamPartyJoinInfo& Info = static_cast<const FSteamPartyJoinInfo&>(*Known);
	SteamPeer::FPartyMessage Message;
	Message.Kind = SteamPeer::EKind::PartyJoin;
	Message.ToId = Info.HostId;
	Message.HostId = Info.HostId;
	Message.PartyId = Info.PartyId->ToString();
	if (!Client.SendPartyMessage(Message))
	{
		return false;
	}
	Joining = Known;
	JoinCompletion = Delegate;
	JoinStarted = Client.GetTime();
	return true;
}

void FOnlinePartySteam::FinishJoin(EJoinPartyCompletionResult Result)
{
	const TSharedRef<const FOnlinePartyId> PartyId = Joining->GetPartyId();
	const FOnJoinPartyComplete Completion = JoinCompletion;
	Joining.Reset();
	JoinCompletion.Unbind();
	Completion.ExecuteIfBound(*SteamNetId::Make(Client.GetSteamId()), *PartyId, Result);
}

bool FOnlinePartySteam::LeaveParty(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnLeavePartyComplete& Delegate)
{
	Client.GetCalls().Add(TEXT("LeaveParty"));
	if (!IsOwnUser(LocalUserId) || !IsOwnParty(PartyId))
	{
		return false;
	}
	if (HostId == Client.GetSteamId())
	{
		for (uint64 Member : Members)
		{
			Send(SteamPeer::EKind::PartyLeave, Member, false);
		}
	}
	else
	{
		Send(SteamPeer::EKind::PartyLeave, HostId, false);
	}
	const TSharedRef<const FOnlinePartyId> Left = Party->PartyId;
	EndParty();
	const FUniqueNetIdRef Id = SteamNetId::Make(Client.GetSteamId());
	Queue.Add([Id, Left, Delegate] { Delegate.ExecuteIfBound(*Id, *Left, ELeavePartyCompletionResult::Succeeded); });
	return true;
}

void FOnlinePartySteam::EndParty()
{
	Party.Reset();
	Members.Reset();
	HostId = 0;
	Data = FOnlinePartyData();
}

TSharedPtr<const FOnlineParty> FOnlinePartySteam::GetParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId& PartyTypeId) const
{
	return IsOwnUser(LocalUserId) && Party.IsValid() && Party->PartyTypeId == PartyTypeId ? Party : nullptr;
}

bool FOnlinePartySteam::UpdatePartyData(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnlinePartyData& PartyData)
{
	Client.GetCalls().Add(TEXT("UpdatePartyData"));
	if (!IsOwnUser(LocalUserId) || !IsOwnParty(PartyId) || PartyData.GetKeyValAttrs().Num() > SteamPeer::MaxPartyValues)
	{
		return false;
	}
	Data = PartyData;
	if (HostId == Client.GetSteamId())
	{
		for (uint64 Member : Members)
		{
			Send(SteamPeer::EKind::PartyData, Member, true);
		}
	}
	else
	{
		Send(SteamPeer::EKind::PartyData, HostId, true);
	}
	return true;
}

bool FOnlinePartySteam::GetPendingInvites(const FUniqueNetId& LocalUserId, TArray<IOnlinePartyJoinInfoConstRef>& OutPendingInvites) const
{
	if (!IsOwnUser(LocalUserId))
	{
		return false;
	}
	OutPendingInvites = PendingInvites;
	return true;
}

bool FOnlinePartySteam::ClearInvitations(const FUniqueNetId& LocalUserId, const FUniqueNetId& SenderId, const FOnlinePartyId* PartyId)
{
	if (!IsOwnUser(LocalUserId))
	{
		return false;
	}
	PendingInvites.RemoveAll([&SenderId, PartyId](const IOnlinePartyJoinInfoConstRef& Invite) {
		return *Invite->GetSourceUserId() == SenderId && (PartyId == nullptr || *Invite->GetPartyId() == *PartyId);
	});
	return true;
}

bool FOnlinePartySteam::AcceptInvite(int32 Index)
{
	if (!PendingInvites.IsValidIndex(Index) || !Client.IsLoggedIn())
	{
		return false;
	}
	Client.GetCalls().Add(FString::Printf(TEXT("AcceptPartyInvite %d"), Index));
	const IOnlinePartyJoinInfoConstRef Invite = PendingInvites[Index];
	AcceptedInvite = Invite;
	TriggerOnPartyInviteAcceptedDelegates(*SteamNetId::Make(Client.GetSteamId()), *Invite->GetPartyId(), *Invite->GetSourceUserId());
	return true;
}

void FOnlinePartySteam::HandleMessage(const FString& FromPersona, const SteamPeer::FPartyMessage& Message)
{
	const bool bHost = Party.IsValid() && HostId == Client.GetSteamId();
	const bool bThisParty = Party.IsValid() && Party->PartyId->ToString() == Message.PartyId;
	switch (Message.Kind)
	{
	case SteamPeer::EKind::PartyInvite:
		if (PendingInvites.Num() >= MaxPendingInvites)
		{
			PendingInvites.RemoveAt(0);
		}
		PendingInvites.Add(MakeShared<const FSteamPartyJoinInfo>(Message.PartyId, Message.HostId, Message.FromId, FromPersona));
		UE_LOG(LogOnline, Display, TEXT("Steam: %s invites you to a party"), *FromPersona);
		return;
	case SteamPeer::EKind::PartyJoin:
		if (bHost && bThisParty && !Members.Contains(Message.FromId))
		{
			const bool bFull = GetNumMembers() >= Party->Config.MaxMembers;
			if (!bFull)
			{
				Members.Add(Message.FromId);
				UE_LOG(LogOnline, Display, TEXT("Steam: %s joined the party"), *FromPersona);
			}
			Send(bFull ? SteamPeer::EKind::PartyFull : SteamPeer::EKind::PartyWelcome, Message.FromId, !bFull);
		}
		return;
	case SteamPeer::EKind::PartyWelcome:
	case SteamPeer::EKind::PartyFull:
		if (Joining.IsValid() && *Joining->GetPartyId() == FOnlinePartyId(Message.PartyId) && Message.FromId == static_cast<const FSteamPartyJoinInfo&>(*Joining).HostId)
		{
			if (Message.Kind == SteamPeer::EKind::PartyFull)
			{
				FinishJoin(EJoinPartyCompletionResult::PartyFull);
				return;
			}
			Party = MakeShared<FOnlineParty>(MakeShared<const FOnlinePartyId>(Message.PartyId), IOnlinePartySystem::GetPrimaryPartyTypeId());
			Party->LeaderId = SteamNetId::Make(Message.FromId);
			Party->Config.MaxMembers = MaxMembers;
			HostId = Message.FromId;
			FinishJoin(EJoinPartyCompletionResult::Succeeded);
			if (!Message.Values.IsEmpty())
			{
				SteamPeer::FPartyMessage AsData = Message;
				AsData.Kind = SteamPeer::EKind::PartyData;
				HandleMessage(FromPersona, AsData);
			}
		}
		return;
	case SteamPeer::EKind::PartyLeave:
		if (bThisParty && bHost)
		{
			Members.Remove(Message.FromId);
		}
		else if (bThisParty && Message.FromId == HostId)
		{
			UE_LOG(LogOnline, Display, TEXT("Steam: the party's host %s left"), *FromPersona);
			EndParty();
		}
		return;
	case SteamPeer::EKind::PartyData:
		if (bThisParty && (Message.FromId == HostId || Members.Contains(Message.FromId)))
		{
			FOnlinePartyData Received;
			for (const SteamPeer::FPartyValue& Value : Message.Values)
			{
				Received.SetAttribute(Value.Key, ToVariant(Value));
			}
			Data = Received;
			if (bHost)
			{
				for (uint64 Member : Members)
				{
					if (Member != Message.FromId)
					{
						Send(SteamPeer::EKind::PartyData, Member, true);
					}
				}
			}
			TriggerOnPartyDataReceivedDelegates(*SteamNetId::Make(Client.GetSteamId()), *Party->PartyId, Received);
		}
		return;
	default:
		return;
	}
}

void FOnlinePartySteam::Tick()
{
	if (Joining.IsValid() && Client.GetTime() - JoinStarted > JoinTimeout)
	{
		FinishJoin(EJoinPartyCompletionResult::UnknownClientFailure);
	}
}
