// Console commands of the social layer.
#include "CorvainGameInstance.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialGhostRecorderComponent.h"
#include "Game/Social/SocialGhostReply.h"
#include "Game/Social/SocialPlayerState.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "GameFramework/InputScriptConditions.h"
#include "EngineUtils.h"
#include "HAL/IConsoleManager.h"
#include "Quillark.h"
#include "ZRNEnumUtil.h"

namespace
{
	// "Quillark.Social.Dump": the social manager's class, multiplayer state, queue and room names.
	void DumpCommand(const TArray<FString>& Args, UWorld* World)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
		if (Social == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no social manager"));
			return;
		}
		UE_LOG(LogQuillark, Display, TEXT("%s"), *Social->Describe());
	}

	// "Quillark.Social.Connect": the start-up connection, as a first start makes it once its
	// settings are done (checks start one without a settings screen).
	void ConnectCommand(const TArray<FString>& Args, UWorld* World)
	{
		UCorvainGameInstance* Instance = World != nullptr ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
		if (Instance == nullptr || Instance->GetSocialManager() == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no social manager"));
			return;
		}
		Instance->RequestInitialConnection();
	}

	// "Quillark.Social.Challenges [DaysBack]": the six challenges of today, or of that many days
	// before, as every client computes them.
	void ChallengesCommand(const TArray<FString>& Args, UWorld* World)
	{
		int32 DaysBack = 0;
		if (Args.Num() > 1 || (Args.Num() == 1 && (!LexTryParseString(DaysBack, *Args[0]) || DaysBack < 0)))
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: give no argument or a number of days back (0 or more)"));
			return;
		}
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
		const double Now = Social != nullptr ? Social->GetTimestamp() : static_cast<double>(FDateTime::UtcNow().ToUnixTimestamp());
		for (const FSocialChallenge& Challenge : USocialConfig::GetActiveChallenges(Now, DaysBack))
		{
			uint64 Day = 0;
			uint64 TierIndex = 0;
			USocialConfig::SplitDailyChallengeId(Challenge.Id, Day, TierIndex);
			UE_LOG(LogQuillark, Display, TEXT("Social: challenge day %llu tier %d id %lld seed %d board %llu ends %.0f"), Day, Challenge.Tier, Challenge.Id,
				Challenge.Seed, USocialConfig::GetDailyChallengeLeaderboardIndex(Challenge.Id), Challenge.EndTime);
		}
	}

	// "Quillark.Social.Sessions": each game session and party the managers know, with its state;
	// a party with the game session id its data carries.
	void SessionsCommand(const TArray<FString>& Args, UWorld* World)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
		if (Social == nullptr)
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no social manager"));
			return;
		}
		const USocialSessionManager* Sessions = Social->SessionManager;
		const USocialPartyManager* Parties = Social->PartyManager;
		if (Sessions != nullptr)
		{
			for (const TPair<FName, ESocialSessionState>& Entry : Sessions->GetSessionStates())
			{
				UE_LOG(LogQuillark, Display, TEXT("Social: session %s %s"), *USocialSessionManager::CutPeerText(Entry.Key.ToString()), *ZRNUEnumToString(Entry.Value));
			}
		}
		if (Parties != nullptr)
		{
			for (const TPair<FName, ESocialPartyState>& Entry : Parties->GetPartyStates())
			{
				const FString SessionId = Parties->GetGameSessionIdOf(Entry.Key);
				UE_LOG(LogQuillark, Display, TEXT("Social: party %s %s, game session %s"), *Entry.Key.ToString(), *ZRNUEnumToString(Entry.Value), SessionId.IsEmpty() ? TEXT("none") : *SessionId);
			}
		}
		if ((Sessions == nullptr || Sessions->GetSessionStates().Num() == 0) && (Parties == nullptr || Parties->GetPartyStates().Num() == 0))
		{
			UE_LOG(LogQuillark, Display, TEXT("Social: no session or party"));
		}
	}

	// "Quillark.Ghosts.Status": the ghost manager's connection, unlock, pending capture and ghost class.
	void GhostsStatusCommand(const TArray<FString>& Args, UWorld* World)
	{
		const USocialGhostManager* Ghosts = USocialGhostManager::Get(World);
		UE_LOG(LogQuillark, Display, TEXT("%s"), Ghosts != nullptr ? *Ghosts->DescribeStatus() : TEXT("Ghosts: no ghost manager"));
	}

	// The replay a reply shows: the newest death kept locally, else what the player's recorder holds.
	bool FindLatestLocalReplay(const UCorvainSocialManager& Social, const APlayerCharacter& Player, FSocialGhostReplay& OutReplay)
	{
		const TArray<FSocialGhostReplay>& Kept = Social.GetPlayerState().LocalCorpseList;
		if (!Kept.IsEmpty())
		{
			OutReplay = Kept.Last();
			return true;
		}
		const USocialGhostRecorderComponent* Recorder = Player.FindComponentByClass<USocialGhostRecorderComponent>();
		if (Recorder == nullptr || Recorder->GetReplay().Snapshots.IsEmpty())
		{
			return false;
		}
		OutReplay = Recorder->GetReplay();
		return true;
	}

	// "Quillark.Ghosts.SpawnReply Avenge|Loot": a reply actor at the player's feet showing the
	// player's latest death, answered as given (nothing in the game places one otherwise).
	void SpawnReplyCommand(const TArray<FString>& Args, UWorld* World)
	{
		const int64 Type = Args.Num() == 1 ? StaticEnum<ECorpseReplyType>()->GetValueByNameString(Args[0]) : INDEX_NONE;
		if (Type != static_cast<int64>(ECorpseReplyType::Avenge) && Type != static_cast<int64>(ECorpseReplyType::Loot))
		{
			UE_LOG(LogQuillark, Display, TEXT("Ghosts: give Avenge or Loot"));
			return;
		}
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(World);
		APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(World, 0);
		FSocialGhostReplay Replay;
		if (Social == nullptr || Player == nullptr || !Player->HasAuthority() || !FindLatestLocalReplay(*Social, *Player, Replay))
		{
			UE_LOG(LogQuillark, Display, TEXT("Ghosts: no reply placed (it needs the host's player and a local replay)"));
			return;
		}
		const USocialGhostManager* Ghosts = USocialGhostManager::Get(World);
		UClass* Class = Ghosts != nullptr && Ghosts->GhostReplyActorClass != nullptr && Ghosts->GhostReplyActorClass->IsChildOf(ASocialGhostReply::StaticClass())
			? Ghosts->GhostReplyActorClass.Get()
			: ASocialGhostReply::StaticClass();
		// The recording's end is put where the player stands.
		const FVector End = Replay.Snapshots.IsEmpty() ? FVector::ZeroVector : Replay.Snapshots.Last().RootTransform.GetLocation();
		const FTransform Root(Player->GetActorLocation() - End);
		ASocialGhostReply* Reply = World->SpawnActorDeferred<ASocialGhostReply>(Class, Root, nullptr, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
		if (Reply == nullptr)
		{
			return;
		}
		Reply->SetReplay(Replay.GetSerializedData(), Root, false);
		Reply->AccountId = Social->GetAccountId();
		Reply->ReplyData.CorpseID = static_cast<int32>(Replay.GetCorpseId());
		Reply->ReplyData.ReplyType = static_cast<ECorpseReplyType>(Type);
		Reply->FinishSpawning(Root);
		UE_LOG(LogQuillark, Display, TEXT("Ghosts: reply %s placed for corpse %d"), *Args[0], Reply->ReplyData.CorpseID);
	}

	// "wait networkerror": an input script's player waits until a network-error screen is up (to
	// answer it, as a person reads and closes it).
	const FInputScriptConditions::FRegistration NetworkErrorShown(TEXT("networkerror"), [](UWorld& World, const TArray<FString>& Words) {
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(&World);
		return Social != nullptr && Social->IsShowingNetworkError(false);
	});

	// "wait online": an input script's player waits until the social manager has signed in to the
	// online services (what a run against them asks of them first needs it).
	const FInputScriptConditions::FRegistration SignedIn(TEXT("online"), [](UWorld& World, const TArray<FString>& Words) {
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(&World);
		return Social != nullptr && Social->IsConnectedToServers();
	});

	// "wait ghost [Mode]": an input script's player waits until another player's ghost stands in
	// the world (in that mode, by its name): a ghost comes when the services answer, a number of
	// frames no script can know beforehand.
	const FInputScriptConditions::FRegistration GhostPresent(TEXT("ghost"), [](UWorld& World, const TArray<FString>& Words) {
		for (TActorIterator<ASocialGhost> It(&World); It; ++It)
		{
			if (IsValid(*It) && (Words.Num() == 0 || ZRNUEnumToString(It->GetMode()).Equals(Words[0], ESearchCase::IgnoreCase)))
			{
				return true;
			}
		}
		return false;
	});

	FAutoConsoleCommandWithWorldAndArgs GhostsStatusConsoleCommand(TEXT("Quillark.Ghosts.Status"),
		TEXT("Prints the ghost manager's connection, unlock, pending capture and ghost class"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&GhostsStatusCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs GhostsSpawnReplyCommand(TEXT("Quillark.Ghosts.SpawnReply"),
		TEXT("Places a reply to the player's latest local death at the player: Quillark.Ghosts.SpawnReply Avenge|Loot"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SpawnReplyCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs SocialDumpCommand(TEXT("Quillark.Social.Dump"),
		TEXT("Prints the social manager's class, multiplayer state, online task queue and room-name count"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs SocialConnectCommand(TEXT("Quillark.Social.Connect"),
		TEXT("Connects to the online services as the game's start-up does"), FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ConnectCommand));
	FAutoConsoleCommandWithWorldAndArgs SocialSessionsCommand(TEXT("Quillark.Social.Sessions"),
		TEXT("Prints each game session and party the social manager knows, with its state and the party's game session id"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SessionsCommand), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs SocialChallengesCommand(TEXT("Quillark.Social.Challenges"),
		TEXT("Prints the six daily challenges of today, or of DaysBack days before: Quillark.Social.Challenges [DaysBack]"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&ChallengesCommand), ECVF_Default);
}
