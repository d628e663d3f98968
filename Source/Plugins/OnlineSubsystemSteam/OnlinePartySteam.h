#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlinePartyInterface.h"
#include "SteamPeerPacket.h"

class FOnlineAsyncQueue;
class FSteamStandInClient;

/*
 * Parties of the stand-in: a lobby hosted by its creator's client, of at most MaxMembers, over
 * the friends' datagrams. The host admits a friend's join (a full lobby answers "full"), its data
 * goes to every member and a member's to the host, which passes it on; a member that leaves is
 * dropped, a host that leaves ends the lobby for all. Invitations come only from friends and wait
 * (at most MaxPendingInvites) until the overlay's stand-in accepts one (AcceptInvite), which raises
 * the invite-accepted event; the game then joins with that join information, which stays good
 * for a join after the game has cleared the overlay's list (as the platform's does).
 */
class ONLINESUBSYSTEMSTEAM_API FOnlinePartySteam final : public IOnlinePartySystem
{
public:
	static constexpr int32 MaxMembers = 2;
	static constexpr int32 MaxPendingInvites = 8;
	static constexpr double JoinTimeout = 5.0;

	FOnlinePartySteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient);

	virtual bool CreateParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId PartyTypeId, const FPartyConfiguration& PartyConfig, const FOnCreatePartyComplete& Delegate = FOnCreatePartyComplete()) override;
	virtual bool JoinParty(const FUniqueNetId& LocalUserId, const IOnlinePartyJoinInfo& OnlinePartyJoinInfo, const FOnJoinPartyComplete& Delegate = FOnJoinPartyComplete()) override;
	virtual bool LeaveParty(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnLeavePartyComplete& Delegate = FOnLeavePartyComplete()) override;
	virtual TSharedPtr<const FOnlineParty> GetParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId& PartyTypeId) const override;
	virtual bool UpdatePartyData(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnlinePartyData& PartyData) override;
	virtual bool SendInvitation(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FPartyInvitationRecipient& Recipient, const FOnSendPartyInvitationComplete& Delegate = FOnSendPartyInvitationComplete()) override;
	virtual bool GetPendingInvites(const FUniqueNetId& LocalUserId, TArray<IOnlinePartyJoinInfoConstRef>& OutPendingInvites) const override;
	virtual bool ClearInvitations(const FUniqueNetId& LocalUserId, const FUniqueNetId& SenderId, const FOnlinePartyId* PartyId = nullptr) override;

	// The overlay's acceptance of the Index-th invitation waiting (oldest first).
	bool AcceptInvite(int32 Index);
	int32 GetNumMembers() const { return Members.Num() + (Party.IsValid() ? 1 : 0); }

	void HandleMessage(const FString& FromPersona, const SteamPeer::FPartyMessage& Message);
	void Tick();

private:
	bool IsOwnUser(const FUniqueNetId& UserId) const;
	bool IsOwnParty(const FOnlinePartyId& PartyId) const;
	SteamPeer::FPartyMessage MakeMessage(SteamPeer::EKind Kind, uint64 ToId) const;
	void Send(SteamPeer::EKind Kind, uint64 ToId, bool bWithData);
	void EndParty();
	void FinishJoin(EJoinPartyCompletionResult Result);

	FOnlineAsyncQueue& Queue;
	FSteamStandInClient& Client;
	TSharedPtr<FOnlineParty> Party;
	uint64 HostId = 0;
	// The host's other members; a member's is empty.
	TArray<uint64> Members;
	FOnlinePartyData Data;
	TArray<IOnlinePartyJoinInfoConstRef> PendingInvites;
	// The invitation the overlay accepted last: a join may name it once it left PendingInvites.
	TSharedPtr<const IOnlinePartyJoinInfo> AcceptedInvite;
	// A join on its way to a host.
	TSharedPtr<const IOnlinePartyJoinInfo> Joining;
	FOnJoinPartyComplete JoinCompletion;
	double JoinStarted = 0.0;
};
