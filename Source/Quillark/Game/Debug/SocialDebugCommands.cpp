// Console commands and input-script conditions that drive co-op from a headless host: invite a
// friend to the session or the party, decide a shown invitation, find and join sessions, leave,
// kick and matchmake, and wait for a state, a friend, a shown invitation, a party invitation in the
// platform's overlay or a number of players.
#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialFriend.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "GameFramework/InputScriptConditions.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlinePartyInterface.h"
#include "OnlineSubsystem.h"
#include "Quillark.h"
#include "UI/Social/SocialInviteAcceptDecideWidget.h"
#include "UObject/Class.h"

namespace
{
	// The sessions the last "FindSessions" found, for "JoinFound".
	TArray<FSocialSessionResult> FoundSessions;

	UCorvainSocialManager* GetSocial(UWorld* World)
	{
		UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
		if (Social == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no social manager"));
		}
		return Social;
	}

	// The player's friend of that display name (exact, any case), or null.
	TSharedPtr<FOnlineFriend> FindFriend(const UCorvainSocialManager& Social, const FString& Persona)
	{
		TArray<FSocialFriend> Friends;
		Social.GetInviteFriends(Friends);
		for (const FSocialFriend& Friend : Friends)
		{
			if (Friend.Friend->GetDisplayName(FString()).Equals(Persona, ESearchCase::IgnoreCase))
			{
				return Friend.Friend;
			}
		}
		return nullptr;
	}

	// Reads the platform's friends list again, then runs Then (at once without a friends
	// interface): a friend who came online since the last read is found.
	bool bReadingFriends = false;
	void ReadFriendsThen(TFunction<void()> Then)
	{
		IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
		const IOnlineFriendsPtr Friends = Platform != nullptr ? Platform->GetFriendsInterface() : nullptr;
		bReadingFriends = Friends.IsValid() && Friends->ReadFriendsList(0, TEXT("default"), FOnReadFriendsListComplete::CreateLambda([Then](int32, bool, const FString&, const FString&) {
			bReadingFriends = false;
			Then();
		}));
		if (!bReadingFriends)
		{
			Then();
		}
	}

	// The one argument a command takes; false (and a line saying what it takes) otherwise.
	bool OneArgument(const TArray<FString>& Args, const TCHAR* Usage)
	{
		if (Args.Num() != 1)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: usage: %s"), Usage);
			return false;
		}
		return true;
	}

	// "Quillark.Social.InviteFriend <persona>": invites that friend to the active game session.
	void InviteFriendCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainSocialManager* Social = GetSocial(World);
		if (Social == nullptr || !OneArgument(Args, TEXT("Quillark.Social.InviteFriend <persona>")))
		{
			return;
		}
		TWeakObjectPtr<UCorvainSocialManager> Weak(Social);
		const FString Persona = Args[0];
		ReadFriendsThen([Weak, Persona] {
			UCorvainSocialManager* Live = Weak.Get();
			const TSharedPtr<FOnlineFriend> Friend = Live != nullptr ? FindFriend(*Live, Persona) : nullptr;
			if (!Friend.IsValid() || Live->SessionManager == nullptr || Live->GetActiveGameSession().IsNone())
			{
				UE_LOG(LogQuillark, Display, TEXT("Social: cannot invite %s: %s"), *USocialSessionManager::CutPeerText(Persona), Friend.IsValid() ? TEXT("no active game session") : TEXT("no such friend"));
				return;
			}
			Live->SessionManager->SendSessionInvite(0, Live->GetActiveGameSession(), Friend->GetUserId());
			UE_LOG(LogQuillark, Display, TEXT("Social: invitation to %s sent"), *USocialSessionManager::CutPeerText(Persona));
		});
	}

	// "Quillark.Social.InviteToParty <persona>": invites that friend to the active party.
	void InviteToPartyCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainSocialManager* Social = GetSocial(World);
		if (Social == nullptr || !OneArgument(Args, TEXT("Quillark.Social.InviteToParty <persona>")))
		{
			return;
		}
		TWeakObjectPtr<UCorvainSocialManager> Weak(Social);
		const FString Persona = Args[0];
		ReadFriendsThen([Weak, Persona] {
			UCorvainSocialManager* Live = Weak.Get();
			const TSharedPtr<FOnlineFriend> Friend = Live != nullptr ? FindFriend(*Live, Persona) : nullptr;
			const bool bSent = Friend.IsValid() && Live->PartyManager != nullptr && Live->PartyManager->StartInvite(Friend->GetUserId()->ToString());
			UE_LOG(LogQuillark, Display, TEXT("Social: party invitation to %s %s"), *USocialSessionManager::CutPeerText(Persona), bSent ? TEXT("sent") : TEXT("not sent"));
		});
	}

	// "Quillark.Social.DecideInvite Accept|Reject": answers the invitation the prompt shows.
	void DecideInviteCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainSocialManager* Social = GetSocial(World);
		if (Social == nullptr || !OneArgument(Args, TEXT("Quillark.Social.DecideInvite Accept|Reject")))
		{
			return;
		}
		const bool bAccept = Args[0].Equals(TEXT("Accept"), ESearchCase::IgnoreCase);
		if (!bAccept && !Args[0].Equals(TEXT("Reject"), ESearchCase::IgnoreCase))
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: usage: Quillark.Social.DecideInvite Accept|Reject"));
			return;
		}
		USocialInviteAcceptDecideWidget* Prompt = Social->GetInviteAcceptDecide();
		if (!IsValid(Prompt) || !Prompt->IsInviteShown())
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no invitation shown"));
			return;
		}
		Prompt->OnDecided(bAccept ? EInviteDecideType::Accept : EInviteDecideType::Reject);
	}

	// "Quillark.Social.FindSessions": searches the sessions and prints each with its number.
	void FindSessionsCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainSocialManager* Social = GetSocial(World);
		if (Social == nullptr || Social->SessionManager == nullptr)
		{
			return;
		}
		Social->SessionManager->FindSessions()
			.OnSuccess([](const FSocialFindSessionsResult& Result) {
				FoundSessions = Result.Sessions;
				UE_LOG(LogQuillark, Display, TEXT("Social: found %d sessions"), FoundSessions.Num());
				for (int32 Index = 0; Index < FoundSessions.Num(); ++Index)
				{
					const FSocialSessionResult& Found = FoundSessions[Index];
					UE_LOG(LogQuillark, Display, TEXT("Social: session %d of %s, %s, join status %d"), Index, *Found.Username, *Found.SessionId, Found.JoinStatus);
				}
			})
			.OnFailure([] { UE_LOG(LogQuillark, Display, TEXT("Social: session search failed")); });
	}

	// "Quillark.Social.JoinFound <n>": joins a found session the way an accepted invitation is
	// joined: the machine leaves what it is in and joins.
	void JoinFoundCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainSocialManager* Social = GetSocial(World);
		int32 Index = -1;
		if (Social == nullptr || !OneArgument(Args, TEXT("Quillark.Social.JoinFound <n>")) || !LexTryParseString(Index, *Args[0]) || !FoundSessions.IsValidIndex(Index) || Social->SessionManager == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no found session of that number (%d found)"), FoundSessions.Num());
			return;
		}
		Social->SessionManager->OnInviteAccepted(true, 0, nullptr, FoundSessions[Index].SearchResult);
	}

	void LeaveCommand(const TArray<FString>& Args, UWorld* World)
	{
		if (UCorvainSocialManager* Social = GetSocial(World))
		{
			Social->LeaveMultiplayerGame();
		}
	}

	void KickCommand(const TArray<FString>& Args, UWorld* World)
	{
		if (UCorvainSocialManager* Social = GetSocial(World))
		{
			Social->KickRemotePlayer();
		}
	}

	// "Quillark.Social.StartMatchmaking Host|Join".
	void StartMatchmakingCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainSocialManager* Social = GetSocial(World);
		if (Social == nullptr || !OneArgument(Args, TEXT("Quillark.Social.StartMatchmaking Host|Join")))
		{
			return;
		}
		const bool bHost = Args[0].Equals(TEXT("Host"), ESearchCase::IgnoreCase);
		if (!bHost && !Args[0].Equals(TEXT("Join"), ESearchCase::IgnoreCase))
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: usage: Quillark.Social.StartMatchmaking Host|Join"));
			return;
		}
		Social->StartMatchmaking(bHost, 0, 0);
	}

	// "Quillark.Social.Debug.UnlockMultiplayer": sets the save game's "FirstPlay" flag.
	void UnlockMultiplayerCommand(const TArray<FString>& Args, UWorld* World)
	{
		const bool bSet = UCorvainSaveGame::SetFlagInContext(World, TEXT("FirstPlay"));
		UE_LOG(LogQuillark, Display, TEXT("Social: multiplayer %s"), bSet ? TEXT("unlocked") : TEXT("not unlocked: no save game"));
	}

	// "Quillark.Social.Debug.StartGameplay": the run's gameplay starts as the intro video's end
	// starts it (a headless run plays no video); invitations are taken only while it runs.
	void StartGameplayCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainGameplayStatics::GameplayIntroVideoFinished(World);
		UE_LOG(LogQuillark, Display, TEXT("Social: gameplay started"));
	}

	// "wait social_state <State>": the co-op machine is in that state (its name, any case).
	const FInputScriptConditions::FRegistration SocialState(TEXT("social_state"), [](UWorld& World, const TArray<FString>& Words) {
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(&World);
		const int64 Wanted = Words.Num() == 1 ? StaticEnum<ESocialMultiplayerState>()->GetValueByNameString(Words[0]) : INDEX_NONE;
		return Social != nullptr && Wanted != INDEX_NONE && static_cast<int64>(Social->GetMultiplayerState()) == Wanted;
	});

	// "wait social_connected": the social layer is connected to the online services and in game.
	const FInputScriptConditions::FRegistration SocialConnected(TEXT("social_connected"), [](UWorld& World, const TArray<FString>& Words) {
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(&World);
		return Social != nullptr && Social->IsConnectedAndInGame();
	});

	// "wait social_friend <persona>": that friend is in the player's friends list.
	const FInputScriptConditions::FRegistration SocialFriend(TEXT("social_friend"), [](UWorld& World, const TArray<FString>& Words) {
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(&World);
		if (Social == nullptr || Words.Num() != 1)
		{
			return false;
		}
		if (FindFriend(*Social, Words[0]).IsValid())
		{
			return true;
		}
		if (!bReadingFriends)
		{
			ReadFriendsThen([] {});
		}
		return false;
	});

	// "wait social_invite_shown": the accept-or-decline prompt shows an invitation.
	const FInputScriptConditions::FRegistration SocialInviteShown(TEXT("social_invite_shown"), [](UWorld& World, const TArray<FString>& Words) {
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(&World);
		const USocialInviteAcceptDecideWidget* Prompt = Social != nullptr ? Social->GetInviteAcceptDecide() : nullptr;
		return IsValid(Prompt) && Prompt->IsInviteShown();
	});

	// "wait social_party_invite": the platform holds a party invitation for the player that it has
	// not accepted yet (in the platform's overlay).
	const FInputScriptConditions::FRegistration SocialPartyInvite(TEXT("social_party_invite"), [](UWorld&, const TArray<FString>&) {
		IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
		const IOnlinePartyPtr Parties = Platform != nullptr ? Platform->GetPartyInterface() : nullptr;
		const IOnlineIdentityPtr Identity = Platform != nullptr ? Platform->GetIdentityInterface() : nullptr;
		const FUniqueNetIdPtr Player = Identity.IsValid() ? Identity->GetUniquePlayerId(0) : nullptr;
		TArray<IOnlinePartyJoinInfoConstRef> Invites;
		return Parties.IsValid() && Player.IsValid() && Parties->GetPendingInvites(*Player, Invites) && !Invites.IsEmpty();
	});

	// "wait social_players <n>": the game has at least that many active players.
	const FInputScriptConditions::FRegistration SocialPlayers(TEXT("social_players"), [](UWorld& World, const TArray<FString>& Words) {
		int32 Wanted = 0;
		return Words.Num() == 1 && LexTryParseString(Wanted, *Words[0]) && UCorvainMultiplayerStatics::GetActivePlayerStates(&World).Num() >= Wanted;
	});

	FAutoConsoleCommandWithWorldAndArgs InviteFriendConsoleCommand(TEXT("Quillark.Social.InviteFriend"),
		TEXT("Invites the friend of that display name to the active game session: Quillark.Social.InviteFriend <persona>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&InviteFriendCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs InviteToPartyConsoleCommand(TEXT("Quillark.Social.InviteToParty"),
		TEXT("Invites the friend of that display name to the active party: Quillark.Social.InviteToParty <persona>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&InviteToPartyCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs DecideInviteConsoleCommand(TEXT("Quillark.Social.DecideInvite"),
		TEXT("Answers the shown invitation: Quillark.Social.DecideInvite Accept|Reject"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DecideInviteCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs FindSessionsConsoleCommand(TEXT("Quillark.Social.FindSessions"),
		TEXT("Searches the game sessions and prints each with its number"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&FindSessionsCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs JoinFoundConsoleCommand(TEXT("Quillark.Social.JoinFound"),
		TEXT("Joins the session of that number from the last search: Quillark.Social.JoinFound <n>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&JoinFoundCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs LeaveConsoleCommand(TEXT("Quillark.Social.Leave"),
		TEXT("Leaves the co-op game for the main menu"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&LeaveCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs KickConsoleCommand(TEXT("Quillark.Social.Kick"),
		TEXT("The host ends its partner's game"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&KickCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs StartMatchmakingConsoleCommand(TEXT("Quillark.Social.StartMatchmaking"),
		TEXT("Starts party matchmaking as host or joiner: Quillark.Social.StartMatchmaking Host|Join"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&StartMatchmakingCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs StartGameplayConsoleCommand(TEXT("Quillark.Social.Debug.StartGameplay"),
		TEXT("Starts the run's gameplay as the intro video's end does; invitations are taken only while it runs"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&StartGameplayCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs UnlockMultiplayerConsoleCommand(TEXT("Quillark.Social.Debug.UnlockMultiplayer"),
		TEXT("Sets the save game's \"FirstPlay\" flag, which unlocks multiplayer"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&UnlockMultiplayerCommand), ECVF_Default);
}
