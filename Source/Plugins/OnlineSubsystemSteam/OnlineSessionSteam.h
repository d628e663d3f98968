#pragma once

#include "CoreMinimal.h"
#include "OnlineSessionNull.h"
#include "SteamPeerPacket.h"

class FSteamStandInClient;

/*
 * Game sessions of the stand-in: the Null subsystem's LAN sessions (found by any search), with
 * invitations carried to a friend's client (received with app id "Steam", accepted through the
 * overlay's stand-in, AcceptInvite) and matchmaking: join the first session found whose
 * advertised settings the query accepts, else create the session and complete once a peer's
 * matchmaking joined it.
 */
class ONLINESUBSYSTEMSTEAM_API FOnlineSessionSteam final : public FOnlineSessionNull
{
public:
	static constexpr int32 MaxPendingInvites = 8;
	// The most sessions one matchmaking search reads before choosing.
	static constexpr int32 MaxMatchmakingCandidates = 16;

	FOnlineSessionSteam(FOnlineAsyncQueue& InQueue, IOnlineIdentity& InIdentity, FSteamStandInClient& InClient);
	virtual ~FOnlineSessionSteam() override;

	virtual bool SendSessionInviteToFriend(int32 LocalUserNum, FName SessionName, const FUniqueNetId& Friend) override;
	virtual bool StartMatchmaking(const TArray<FUniqueNetIdRef>& LocalPlayers, FName SessionName, const FOnlineSessionSettings& NewSessionSettings, TSharedRef<FOnlineSessionSearch>& SearchSettings) override;
	virtual bool CancelMatchmaking(int32 SearchingPlayerNum, FName SessionName) override;

	// The overlay's acceptance of the Index-th invitation received (oldest first): false when
	// there is none.
	bool AcceptInvite(int32 Index);
	int32 GetNumPendingInvites() const { return PendingInvites.Num(); }

	// The client heard an invitation or a join notice.
	void HandleInvite(uint64 FromId, const FString& FromPersona, const SteamPeer::FSessionInvite& Invite);

private:
	enum class EMatchmaking : uint8
	{
		None,
		Searching,
		Joining,
		Advertising,
	};

	void OnMatchmakingSearchDone(bool bWasSuccessful);
	void OnMatchmakingJoinDone(FName SessionName, EOnJoinSessionCompleteResult::Type Result);
	void OnMatchmakingCreated(FName SessionName, bool bWasSuccessful);
	void FinishMatchmaking(bool bWasSuccessful);
	FString SessionIdOf(FName SessionName);

	FSteamStandInClient& Client;
	TArray<FOnlineSessionSearchResult> PendingInvites;
	EMatchmaking Matchmaking = EMatchmaking::None;
	FName MatchmakingSession;
	FOnlineSessionSettings MatchmakingSettings;
	TSharedPtr<FOnlineSessionSearch> MatchmakingSearch;
	FDelegateHandle FindHandle;
	FDelegateHandle JoinHandle;
	FDelegateHandle CreateHandle;
};
