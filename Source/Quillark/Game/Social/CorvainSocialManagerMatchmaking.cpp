// Party matchmaking: one task asks the session subsystem's matchmaking for a partner, as a host
// or as a joiner, and ends with the platform's completion or cancel event.
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialPartyResults.h"
#include "Game/Social/SocialSessionManager.h"
#include "Interfaces/OnlineIdentityInterface.h"
#include "Interfaces/OnlineSessionInterface.h"
#include "Net/NetworkVersion.h"
#include "OnlineSessionSettings.h"
#include "OnlineSubsystem.h"

namespace
{
	// These keys are used by both MakeSearch and MakeSettings. A search can only match what the
	// other side advertises under the same key, so a key in the query has to be set in the
	// settings as well.
	const FName NAME_Version(TEXT("VERSION"));
	const FName NAME_IsHost(TEXT("ISHOST"));
	const FName NAME_ActComplete(TEXT("ActComplete"));
	const FName NAME_Ruleset(TEXT("RULESET"));
	const FName NAME_GroupBucket(TEXT("GROUPBUCKET"));
	const FName NAME_LobbySession(TEXT("LOBBYSESSION"));
	const FName NAME_SessionName(TEXT("SESSIONNAME"));
	constexpr EOnlineDataAdvertisementType::Type Advertised = EOnlineDataAdvertisementType::ViaOnlineServiceAndPing;

	// Runs from Start to one of the two platform events, and each of them sets bDone. The members
	// keep the interfaces and the user's id alive between Start, Cancel and OnFinished.
	struct FMatchmakePartyTask : public TSocialTask<FSocialMatchmakePartyResult>
	{
		FMatchmakePartyTask(FName InPartyName, FName InRulesetName, bool bInAsHost, int32 InAct1Complete, int32 InAct2Complete)
			: PartyName(InPartyName)
			, RulesetName(InRulesetName)
			, bAsHost(bInAsHost)
			, Act1Complete(InAct1Complete)
			, Act2Complete(InAct2Complete)
		{
		}

		virtual FString GetTypeName() const override { return TEXT("MatchmakeParty"); }

		virtual bool Start() override
		{
			// Comes first, so that without a platform, a signed-in user or a manager nothing has
			// been bound yet.
			if (!TakeInterfaces())
			{
				return false;
			}
			const int32 ActComplete = UCorvainSocialManager::MatchmakingActComplete(Act1Complete, Act2Complete);
			const int32 GroupBucket = Manager->GetGroupBucket();
			TSharedRef<FOnlineSessionSearch> Search = MakeSearch(ActComplete, GroupBucket);
			// Both handlers are bound before StartMatchmaking, since an event raised during that
			// call would otherwise be missed. The session name is ignored, so the platform's next
			// completion ends this task.
			CompleteHandle = Sessions->AddOnMatchmakingCompleteDelegate_Handle(FOnMatchmakingCompleteDelegate::CreateLambda([this](FName, bool bWasSuccessful) {
				bSucceeded = bWasSuccessful;
				bDone = true;
			}));
			// The cancel event ends the task as failed, whatever its own success flag says.
			CancelCompleteHandle = Sessions->AddOnCancelMatchmakingCompleteDelegate_Handle(FOnCancelMatchmakingCompleteDelegate::CreateLambda([this](FName, bool) {
				bSucceeded = false;
				bDone = true;
			}));
			FOnlineSessionSettings Settings = MakeSettings(ActComplete, GroupBucket);
			if (bAsHost)
			{
				// A host offers the co-op session it already runs; without one there is nothing to
				// matchmake for.
				if (Manager->GetActiveGameSession().IsNone())
				{
					return false;
				}
				// Kept out of what is advertised: the name goes along with the settings but is not
				// published with the session.
				Settings.Set(NAME_SessionName, Manager->GetActiveGameSession().ToString(), EOnlineDataAdvertisementType::DontAdvertise);
			}
			// ToSharedRef needs a non-null id; TakeInterfaces has made sure of that.
			const TArray<FUniqueNetIdRef> LocalPlayers = {UserId.ToSharedRef()};
			bMatchmakingStarted = Sessions->StartMatchmaking(LocalPlayers, PartyName, Settings, Search);
			// Once the platform matchmakes, a cancel waits for its cancel event.
			bStarted = bMatchmakingStarted;
			return bMatchmakingStarted;
		}

		// Before matchmaking has started only the flag is set. Afterwards an accepted cancel
		// leaves bDone to the cancel event, and a refused one sets it here, or the task would wait
		// for an event that never comes.
		virtual void Cancel() override
		{
			bCancelled = true;
			if (bMatchmakingStarted && Sessions.IsValid() && !Sessions->CancelMatchmaking(0, PartyName))
			{
				// No cancel event follows a refused cancel.
				bDone = true;
			}
		}

		// The handlers hold the task by plain pointer: they go before the queue lets it go.
		virtual void OnFinished() override
		{
			if (Sessions.IsValid())
			{
				Sessions->ClearOnMatchmakingCompleteDelegate_Handle(CompleteHandle);
				Sessions->ClearOnCancelMatchmakingCompleteDelegate_Handle(CancelCompleteHandle);
			}
			CompleteHandle.Reset();
			CancelCompleteHandle.Reset();
		}

		// Identity and sessions may come from two different online subsystems, so each is looked
		// up by its own configured name. The id is that of local user 0.
		bool TakeInterfaces()
		{
			IOnlineSubsystem* Platform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
			IOnlineSubsystem* SessionPlatform = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemForSessionName);
			Identity = Platform != nullptr ? Platform->GetIdentityInterface() : nullptr;
			Sessions = SessionPlatform != nullptr ? SessionPlatform->GetSessionInterface() : nullptr;
			UserId = Identity.IsValid() ? Identity->GetUniquePlayerId(0) : nullptr;
			return Sessions.IsValid() && UserId.IsValid() && Manager != nullptr;
		}

		// Describes the partner's session. All conditions have to hold together, and each one
		// reads a value that MakeSettings advertises on the other side.
		TSharedRef<FOnlineSessionSearch> MakeSearch(int32 ActComplete, int32 GroupBucket) const
		{
			TSharedRef<FOnlineSessionSearch> Search = MakeShared<FOnlineSessionSearch>();
			Search->MaxSearchResults = 1;
			Search->bIsLanQuery = false;
			// About 27.8 hours, so in practice a search ends with a match, an error or a cancel
			// and not by timing out.
			Search->TimeoutInSeconds = 100000.0f;
			FOnlineSearchSettings& Query = Search->QuerySettings;
			Query.Set(NAME_Version, static_cast<int32>(FNetworkVersion::GetLocalNetworkVersion()), EOnlineComparisonOp::Equals);
			// A host finds players who do not host, a joiner finds hosts.
			Query.Set(NAME_IsHost, bAsHost ? 1 : 0, EOnlineComparisonOp::NotEquals);
			// The found session's progress may not be above one's own. A player with 2 can find
			// sessions with 0, 1 or 2, a player with 0 only those with 0.
			Query.Set(NAME_ActComplete, ActComplete, EOnlineComparisonOp::LessThanEquals);
			Query.Set(NAME_Ruleset, RulesetName.ToString(), EOnlineComparisonOp::Equals);
			Query.Set(NAME_GroupBucket, GroupBucket, EOnlineComparisonOp::Equals);
			Query.Set(SETTING_MAPNAME, FString(TEXT("MAPNAME")), EOnlineComparisonOp::Equals);
			Query.Set(NAME_LobbySession, true, EOnlineComparisonOp::Equals);
			return Search;
		}

		// Describes this player's side to other searches. The values have to be of the same types
		// as in MakeSearch, such as the version as int32 and the ruleset as text, for the
		// comparisons to work.
		FOnlineSessionSettings MakeSettings(int32 ActComplete, int32 GroupBucket) const
		{
			FOnlineSessionSettings Settings;
			Settings.NumPublicConnections = 2;
			Settings.NumPrivateConnections = 0;
			Settings.NumPrivateConnectionsReserved = 2;
			Settings.bShouldAdvertise = true;
			Settings.bAllowJoinInProgress = true;
			Settings.bAllowInvites = true;
			Settings.bUsesPresence = false;
			Settings.bAllowJoinViaPresence = false;
			Settings.Set(NAME_Version, static_cast<int32>(FNetworkVersion::GetLocalNetworkVersion()), Advertised);
			Settings.Set(NAME_IsHost, bAsHost ? 1 : 0, Advertised);
			Settings.Set(NAME_ActComplete, ActComplete, Advertised);
			Settings.Set(NAME_Ruleset, RulesetName.ToString(), Advertised);
			Settings.Set(NAME_GroupBucket, GroupBucket, Advertised);
			Settings.Set(NAME_LobbySession, true, Advertised);
			Settings.Set(SETTING_MAPNAME, FString(TEXT("MAPNAME")), Advertised);
			Settings.Set(SEARCH_DEDICATED_ONLY, false, Advertised);
			Settings.Set(SEARCH_EMPTY_SERVERS_ONLY, false, Advertised);
			Settings.Set(SEARCH_SECURE_SERVERS_ONLY, false, Advertised);
			Settings.Set(USocialSessionManager::NAME_VoiceChannelId, Manager->GetAccountId(), Advertised);
			return Settings;
		}

		FName PartyName;
		FName RulesetName;
		bool bAsHost;
		int32 Act1Complete;
		int32 Act2Complete;
		// Stays false until the platform has accepted the request; Cancel reads it to know whether
		// there is anything to stop.
		bool bMatchmakingStarted = false;
		FDelegateHandle CompleteHandle;
		FDelegateHandle CancelCompleteHandle;
		IOnlineIdentityPtr Identity;
		IOnlineSessionPtr Sessions;
		FUniqueNetIdPtr UserId;
	};
}

// Folds the two act values into one level and only tests them for zero. Act 2 does not count
// without act 1: (0, 3) gives 0, (2, 0) gives 1 and (1, 4) gives 2.
int32 UCorvainSocialManager::MatchmakingActComplete(int32 Act1, int32 Act2)
{
	if (Act1 == 0)
	{
		return 0;
	}
	return Act2 == 0 ? 1 : 2;
}

FSocialFuture<FSocialMatchmakePartyResult> UCorvainSocialManager::MatchmakeParty(FName PartyName, FName RulesetName, bool bAsHost, int32 Act1, int32 Act2)
{
	return QueueTask<FMatchmakePartyTask>(PartyName, RulesetName, bAsHost, Act1, Act2);
}
