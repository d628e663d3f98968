// The social manager's party requests: each a task on the platform's party interface; the party
// manager keeps the states.
#include "Game/Social/CorvainSocialManager.h"

#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialPartyManager.h"
#include "Interfaces/OnlinePartyInterface.h"
#include "OnlineSubsystem.h"
#include "ZRNPolyglotTextDatabase.h"

namespace
{
	// Common ground of the party tasks. Start calls TakeInterfaces before it uses Parties or
	// UserId, and either may still be null after that returns true, so the tasks check them.
	template <typename TResult>
	struct TPartyTask : public TSocialTask<TResult>
	{
		// The subsystem and its identity's user 0, without which every party task fails; the
		// party interface may be missing.
		bool TakeInterfaces()
		{
			IOnlineSubsystem* Subsystem = IOnlineSubsystem::Get(USocialConfig::OnlineSubSystemName);
			const IOnlineIdentityPtr Identity = Subsystem != nullptr ? Subsystem->GetIdentityInterface() : nullptr;
			if (!Identity.IsValid())
			{
				return false;
			}
			UserId = Identity->GetUniquePlayerId(0);
			Parties = Subsystem->GetPartyInterface();
			return true;
		}
		// Called from a task's completion, or straight from Start when there is nothing to wait
		// for. The base depends on TResult, so its members are reached through this->.
		void Finish(bool bSuccess)
		{
			this->bSucceeded = bSuccess;
			this->bDone = true;
		}
		// Drops the shared interface as soon as the task ends, so a finished task does not keep it
		// alive.
		virtual void OnFinished() override { Parties.Reset(); }

		IOnlinePartyPtr Parties;
		FUniqueNetIdPtr UserId;
	};

	struct FCreatePartyTask : public TPartyTask<FSocialCreatePartyResult>
	{
		explicit FCreatePartyTask(const FName& InPartyName)
			: PartyName(InPartyName)
		{
		}

		virtual FString GetTypeName() const override { return TEXT("CreateParty"); }
		virtual bool Start() override
		{
			if (!TakeInterfaces())
			{
				return false;
			}
			// Without a party interface there is no party to make, so the task succeeds at once.
			// This comes before the user check, so a missing user id does not fail it here.
			if (!Parties.IsValid())
			{
				Finish(true);
				return true;
			}
			if (!UserId.IsValid())
			{
				return false;
			}
			return Parties->CreateParty(*UserId, IOnlinePartySystem::GetPrimaryPartyTypeId(), USocialPartyManager::MakePartyConfiguration(Manager),
				FOnCreatePartyComplete::CreateLambda(MakeCompletion(this, [](FCreatePartyTask& Task, const FUniqueNetId&, const TSharedPtr<const FOnlinePartyId>&, ECreatePartyCompletionResult Result) {
					Task.Finish(Result == ECreatePartyCompletionResult::Succeeded);
				})));
		}

		FName PartyName;
	};

	struct FJoinPartyTask : public TPartyTask<FSocialJoinPartyResult>
	{
		explicit FJoinPartyTask(const IOnlinePartyJoinInfoConstRef& InJoinInfo)
		{
			JoinInfo.Add(InJoinInfo);
		}

		virtual FString GetTypeName() const override { return TEXT("JoinParty"); }
		virtual bool Start() override
		{
			// Unlike creating or leaving, a join needs a real party interface, so a missing one is
			// a failure here.
			if (!TakeInterfaces() || !Parties.IsValid() || !UserId.IsValid())
			{
				return false;
			}
			return Parties->JoinParty(*UserId, *JoinInfo[0], FOnJoinPartyComplete::CreateLambda(MakeCompletion(this, [](FJoinPartyTask& Task, const FUniqueNetId&, const FOnlinePartyId&, EJoinPartyCompletionResult Result) {
				Task.Finish(Result == EJoinPartyCompletionResult::Succeeded);
			})));
		}

		// Holds exactly one entry, added by the constructor, which is why Start can read
		// JoinInfo[0] without a check.
		TArray<IOnlinePartyJoinInfoConstRef> JoinInfo;
	};

	struct FLeavePartyTask : public TPartyTask<FSocialLeavePartyResult>
	{
		explicit FLeavePartyTask(const FName& InPartyName)
			: PartyName(InPartyName)
		{
		}

		virtual FString GetTypeName() const override { return TEXT("Leaveparty"); }
		virtual bool Start() override
		{
			if (!TakeInterfaces())
			{
				return false;
			}
			if (!Parties.IsValid())
			{
				Finish(true);
				return true;
			}
			// The local user's primary party is left, whatever the name.
			const TSharedPtr<const FOnlineParty> Party = UserId.IsValid() ? Parties->GetParty(*UserId, IOnlinePartySystem::GetPrimaryPartyTypeId()) : nullptr;
			// With no user id or no primary party there is nothing to leave, and that counts as a
			// failure, unlike the missing interface above.
			if (!Party.IsValid())
			{
				return false;
			}
			return Parties->LeaveParty(*UserId, *Party->PartyId, FOnLeavePartyComplete::CreateLambda(MakeCompletion(this, [](FLeavePartyTask& Task, const FUniqueNetId&, const FOnlinePartyId&, ELeavePartyCompletionResult Result) {
				Task.Finish(Result == ELeavePartyCompletionResult::Succeeded);
			})));
		}

		FName PartyName;
	};
}

// The settings a party is created with. A null Manager, or one whose text database is of another
// class, only leaves the description translations unset.
FPartyConfiguration USocialPartyManager::MakePartyConfiguration(const UCorvainSocialManager* Manager)
{
	FPartyConfiguration Config;
	Config.JoinRequestAction = EJoinRequestAction::AutoApprove;
	Config.PresencePermissions = PartySystemPermissions::EPermissionType::Anyone;
	Config.InvitePermissions = PartySystemPermissions::EPermissionType::Anyone;
	Config.bShouldRemoveOnDisconnection = true;
	// A new party is closed to members at first, although join requests are approved automatically
	// and anyone may invite.
	Config.bIsAcceptingMembers = false;
	Config.MaxMembers = USocialConfig::MAX_PARTY_PLAYER_SLOTS;
	const UZRNPolyglotTextDatabase* Texts = Manager != nullptr ? Cast<UZRNPolyglotTextDatabase>(Manager->GetTextDatabase()) : nullptr;
	if (Texts != nullptr)
	{
		Config.DescriptionTranslations = Texts->GetTextMap(TEXT("Social"), TEXT("GameSessionDescription"));
	}
	return Config;
}

FSocialFuture<FSocialCreatePartyResult> UCorvainSocialManager::CreateParty(const FName& PartyName)
{
	return QueueTask<FCreatePartyTask>(PartyName);
}

FSocialFuture<FSocialJoinPartyResult> UCorvainSocialManager::JoinParty(const IOnlinePartyJoinInfoConstRef& JoinInfo)
{
	return QueueTask<FJoinPartyTask>(JoinInfo);
}

FSocialFuture<FSocialLeavePartyResult> UCorvainSocialManager::LeaveParty(const FName& PartyName)
{
	return QueueTask<FLeavePartyTask>(PartyName);
}

// Pending joins count only while the state is not Online: with one entry in PendingPartyJoins the
// answer is false in Online and true in any other state. The two joining states count even with no
// entry.
bool UCorvainSocialManager::IsPartyJoinInProgress() const
{
	if (MultiplayerState == ESocialMultiplayerState::JoiningParty || MultiplayerState == ESocialMultiplayerState::WaitingForPartyData)
	{
		return true;
	}
	return MultiplayerState != ESocialMultiplayerState::Online && PendingPartyJoins.Num() > 0;
}
