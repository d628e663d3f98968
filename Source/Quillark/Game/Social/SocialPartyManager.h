#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialPartyResults.h"
#include "Game/Social/SocialTask.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlinePartyInterface.h"
#include "UObject/Object.h"
#include "SocialPartyManager.generated.h"

class IOnlineSession;
class IOnlineSubsystem;
class UCorvainSocialManager;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSocialMultiplayerInviteDialogClosedSignature, int32, ErrorCode, bool, bSuccess);

/*
 * The co-op party's manager, created, initialised and ticked by the social manager. The host
 * creates the primary party and publishes its game session id in the party data; the other player
 * joins the party from an accepted invitation and reads the id there. Each request is a task on
 * the social manager's queue; the manager keeps a local state per party name.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialPartyManager : public UObject
{
	GENERATED_BODY()

public:
	// The engine's predefined name of the one co-op party.
	static const FName NAME_PrimaryParty;
	// A game session id a peer publishes is used only when it is this short and of id characters.
	static constexpr int32 MaxSessionIdBytes = 128;

	// Takes the interfaces and, with a party interface, binds its invitation and data notifications.
	virtual void Initialize(UCorvainSocialManager* InSocialManager);
	// Publishes the game session and joinability while the primary party is active.
	virtual void Tick(float DeltaTime);
	virtual void InitializePostGameState() {}
	void Debug_DumpState() {}
	virtual void DoImgui();

	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }
	virtual UWorld* GetWorld() const override;

	// ---- Requests: each writes the party's state, queues its task and keeps the state current.
	FSocialFuture<FSocialCreatePartyResult> CreateParty(const FName& PartyName);
	// Keyed by the party id's text; a joined party's invitation is used up.
	FSocialFuture<FSocialJoinPartyResult> JoinParty(const IOnlinePartyJoinInfoConstRef& JoinInfo);
	// Always leaves the local user's primary-type party, whatever the name.
	FSocialFuture<FSocialLeavePartyResult> LeaveParty(const FName& PartyName);
	void LeaveAllParties();
	// Matchmaking of the primary party; it is active again when matchmaking ends in any way.
	FSocialFuture<FSocialMatchmakePartyResult> StartMatchmaking(bool bAsHost, int32 Act1Complete, int32 Act2Complete);
	// Writes the session's id and the joinability into the local user's party.
	void UpdatePartyData(FName PartyName, FName GameSessionName);

	FString GetPartyGameSessionId(FName PartyName) const;
	// The same; for the primary party, the id its data carries under the local user's party id.
	FString GetGameSessionIdOf(FName PartyName) const;
	bool HasPendingInvite() const { return PendingInvites.Num() > 0; }
	// The accepted invitation, taken out; callers check HasPendingInvite first.
	IOnlinePartyJoinInfoConstRef ConsumePendingInvite();
	// Opens the friend-invite screen; false when it is open already or cannot be opened.
	bool StartInvite();
	// Sends the player a party invitation.
	bool StartInvite(const FString& PlayerId);
	static FOnlinePartyTypeId NameToPartyId(const FName& Name);
	// What every party created here allows, its descriptions from the manager's text database.
	static FPartyConfiguration MakePartyConfiguration(const UCorvainSocialManager* Manager);
	// A published game session id that may be used: at most MaxSessionIdBytes of id characters.
	static bool IsValidGameSessionId(const FString& SessionId);

	ESocialPartyState GetPartyState(const FName& PartyName) const;
	const TMap<FName, ESocialPartyState>& GetPartyStates() const { return PartyStates; }
	IOnlinePartyPtr GetPartyInterface() const { return PartyInterface; }

	// The invite screen closed.
	UPROPERTY(BlueprintAssignable, Transient)
	FSocialMultiplayerInviteDialogClosedSignature OnMultiplayerInviteDialogClosed;

protected:
	// DoesNotExist removes the entry.
	void SetPartyState(const FName& PartyName, ESocialPartyState State);
	bool ShouldPartyBeJoinable() const;
	void OnPartyDataUpdated(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnlinePartyData& PartyData);
	void OnInviteAccepted(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FUniqueNetId& SenderId);
	void InviteUIResult(bool bSuccess, int32 ErrorCode);

	IOnlineSubsystem* OnlineSubsystem = nullptr;
	IOnlinePartyPtr PartyInterface;
	TSharedPtr<IOnlineSession> SessionInterface;
	IOnlineIdentityPtr IdentityInterface;
	// The accepted invitation; at most one.
	TArray<IOnlinePartyJoinInfoConstRef> PendingInvites;
	TMap<FName, FString> PartyGameSessionIds;

	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;

	TMap<FName, ESocialPartyState> PartyStates;
	FSocialFuture<FSocialMatchmakePartyResult> MatchmakingFuture;
	bool bLastJoinable = false;
	FName LastGameSessionName;
};
