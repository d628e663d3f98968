// A daily-challenge run in the host world: the start behind a fade, the neutral profile, the end
// and every abort giving the profile back once, the fade back in, the scores and the fallen corpses.
#include "ChallengeWorldTest.h"

#include "CorvainGameInstance.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Components/PoseableMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Social/SocialChallengeFallenCorpse.h"
#include "Game/Social/SocialChallengeSubmission.h"
#include "Game/Social/SocialMultiplayerState.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameModeBase.h"

class FChallengeRunTest : public FChallengeWorldTest
{
protected:
	UCorvainGameInstance* Instance() const { return static_cast<UCorvainGameInstance*>(GameInstance); }

	int32 CountBlacklisted() const
	{
		int32 Count = 0;
		for (TActorIterator<AChallengeTestBlacklisted> It(World); It; ++It)
		{
			++Count;
		}
		return Count;
	}

	// The player's own profile: a discovery, another flag and some money.
	void FillProfile()
	{
		Save()->GameState.GameplayFlags = {TEXT("discovery_cave"), TEXT("boss_seen")};
		Save()->InventoryData.Keys = {3, 2, 1};
	}

	void ExpectProfileBack(const TCHAR* Way)
	{
		EXPECT_EQ(Run(), nullptr) << Way;
		EXPECT_FALSE(Instance()->IsSavingBlocked()) << Way;
		EXPECT_FALSE(Instance()->IsLevelGenParametersFixed()) << Way;
		EXPECT_TRUE(Save()->GetFlag(TEXT("boss_seen"))) << Way;
		EXPECT_FALSE(Save()->GetFlag(TEXT("ChallengeSetupFlag"))) << Way;
		EXPECT_EQ(Save()->InventoryData.Keys, TArray<int32>({3, 2, 1})) << Way;
		EXPECT_FALSE(Challenges->IsReturningFromChallenge(false)) << Way;
	}
};

TEST_F(FChallengeRunTest, TwoFadingStartsWithinHalfASecondStartOnceAndRecordTheIdThrice)
{
	Challenges->RequestRefresh();
	const FSocialChallengeGeneratedState State = Challenges->GetActiveChallengeForTier(1, 0);
	Challenges->StartChallenge(State, true);
	StepChallenges(6);
	Challenges->StartChallenge(State, true);
	EXPECT_EQ(Run(), nullptr) << "the start waits for the fade";
	StepChallenges(30);
	ASSERT_NE(Run(), nullptr);
	EXPECT_EQ(Challenges->Events, TArray<FString>({TEXT("begin")}));
	EXPECT_EQ(Social->GetPlayerState().StartedChallengeIds, TArray<int64>({State.Challenge.Id, State.Challenge.Id, State.Challenge.Id}));
	EXPECT_EQ(Run()->ChallengeId, State.Challenge.Id);
	EXPECT_EQ(Run()->ChallengeBiome, State.Biome);
}

TEST_F(FChallengeRunTest, TheScreenFadesBackInThreeAndAHalfSecondsAfterTheBiomeBoots)
{
	Challenges->RequestRefresh();
	Challenges->StartChallenge(Challenges->GetActiveChallengeForTier(1, 0), true);
	EXPECT_TRUE(Challenges->IsFadeInPending());
	UBiomeManager* Biomes = UBiomeManager::Get(World);
	ASSERT_NE(Biomes, nullptr);
	Biomes->OnBiomeStateChanged.Broadcast(EBiome::NoBiome, EBiomeState::Booting);
	EXPECT_TRUE(Challenges->IsFadeInPending()) << "no biome is no challenge biome";
	Biomes->OnBiomeStateChanged.Broadcast(EBiome::Swamp, EBiomeState::Booting);
	EXPECT_FALSE(Challenges->IsFadeInPending());
	StepChallenges(200);
	EXPECT_GT(Challenges->GetFadeInDelay(), 0.f);
	StepChallenges(12);
	EXPECT_LE(Challenges->GetFadeInDelay(), 0.f);
}

TEST_F(FChallengeRunTest, ARunFixesTheSeedNeutralisesTheProfileAndGotToEndRestoresItAndRewardsOnce)
{
	LoadChallengeModifiers();
	FillProfile();
	World->SpawnActor<AChallengeTestBlacklisted>();
	const float ClarityBefore = Social->GetClarity();
	const FSocialChallengeGeneratedState State = StartTier(1);
	ASSERT_NE(Run(), nullptr);
	EXPECT_TRUE(Instance()->IsSavingBlocked()) << "the save is transient during the run";
	ASSERT_TRUE(Instance()->IsLevelGenParametersFixed());
	EXPECT_EQ(Instance()->ConsumeFixedLevelGenParameters().RandomSeed, State.Challenge.Seed);
	EXPECT_EQ(CountBlacklisted(), 0);
	EXPECT_TRUE(Save()->GetFlag(TEXT("discovery_cave"))) << "discoveries stay known";
	EXPECT_FALSE(Save()->GetFlag(TEXT("boss_seen")));
	EXPECT_TRUE(Save()->GetFlag(TEXT("ChallengeSetupFlag")));
	EXPECT_EQ(Save()->InventoryData.Keys, FInventorySaveData().Keys);
	EXPECT_FALSE(Save()->bTutorialsEnabled);
	const FSocialChallengeGeneratedState Running = Run()->GetChallenge();
	EXPECT_FALSE(Running.PositiveModifierNames.IsEmpty() || Running.NegativeModifierNames.IsEmpty()) << "the content's challenge modifiers";
	for (const FName& Name : Running.PositiveModifierNames)
	{
		EXPECT_TRUE(Run()->GetAvailablePlayerModifiers().Contains(Name)) << *Name.ToString() << " is the player's";
	}
	for (const FName& Name : Running.NegativeModifierNames)
	{
		EXPECT_TRUE(Run()->GetAvailableEnemyModifiers().Contains(Name)) << *Name.ToString() << " is the enemies'";
	}

	Run()->MarkGotToEnd();
	Run()->CalculateScore(true);
	Run()->EndChallenge(false, false);
	ExpectProfileBack(TEXT("the end"));
	EXPECT_TRUE(Save()->bTutorialsEnabled);
	EXPECT_FLOAT_EQ(Social->GetClarity(), ClarityBefore + 2.f);
	Challenges->AbortChallenge();
	EXPECT_FLOAT_EQ(Social->GetClarity(), ClarityBefore + 2.f) << "nothing ends twice";
	EXPECT_EQ(Challenges->Events, TArray<FString>({TEXT("begin"), TEXT("end")}));
	LoadItemDefinitions();
}

TEST_F(FChallengeRunTest, EveryAbortRestoresTheProfileWithoutTravel)
{
	struct FWay
	{
		const TCHAR* Name;
		TFunction<void()> Abort;
	};
	const FWay Ways[] = {
		{TEXT("leaving the map"), []()
			{
				FGameModeEvents::OnGameModeMatchStateSetEvent().Broadcast(MatchState::InProgress);
				FGameModeEvents::OnGameModeMatchStateSetEvent().Broadcast(MatchState::LeavingMap);
			}},
		{TEXT("joining a session"), [this]() { Social->SetMultiplayerState(ESocialMultiplayerState::JoiningGameSession); }},
		{TEXT("the biome stopping"), [this]() { Run()->BiomeStopped(); }},
		{TEXT("the shutdown"), [this]() { Challenges->AbortChallenge(); }},
	};
	for (const FWay& Way : Ways)
	{
		FillProfile();
		const float ClarityBefore = Social->GetClarity();
		StartTier(1);
		ASSERT_NE(Run(), nullptr) << Way.Name;
		Way.Abort();
		ExpectProfileBack(Way.Name);
		EXPECT_FLOAT_EQ(Social->GetClarity(), ClarityBefore) << Way.Name << ": an abort earns nothing";
		Social->SetMultiplayerState(ESocialMultiplayerState::Offline);
	}
}

TEST_F(FChallengeRunTest, LeavingTheMapBeforeTheMatchRanThereIsTheTravelIntoTheChallenge)
{
	StartTier(1);
	FGameModeEvents::OnGameModeMatchStateSetEvent().Broadcast(MatchState::LeavingMap);
	EXPECT_NE(Run(), nullptr);
}

TEST_F(FChallengeRunTest, SubmissionsAreRecordedAnnouncedAndRefusedAsTheBoardSays)
{
	StartTier(1);
	ASSERT_NE(Run(), nullptr);
	const int64 Id = Run()->ChallengeId;
	Run()->SubmitScore();
	ASSERT_EQ(Social->Submits.Num(), 1);
	EXPECT_EQ(Social->ChallengeIds.Last(), Id) << "the challenge's own board";
	Social->Pump();
	Social->Submits[0]->Answer(false);
	Social->Pump();
	EXPECT_EQ(Challenges->Events.Last(), FString::Printf(TEXT("failed %lld"), Id));
	FSocialChallengeScore Recorded;
	EXPECT_FALSE(Challenges->GetSubmittedScore(Id, Recorded));

	for (const bool bEnforced : {false, true})
	{
		SocialChallengeTweakables::EnforceSingleSubmission.GetMutable() = bEnforced;
		const int32 Before = Social->Submits.Num();
		Run()->SubmitScore();
		Social->Pump();
		if (Social->Submits.Num() == Before)
		{
			EXPECT_TRUE(bEnforced) << "only enforcement keeps a second run from submitting";
			continue;
		}
		FSocialSubmittedChallengeScore Answer;
		Answer.Score.AccountId = TEXT("me-1");
		Answer.Score.Score = 700;
		Answer.Score.Rank = 4;
		Answer.Score.Provisional = true;
		Social->Submits.Last()->Answer(true, Answer);
		Social->Pump();
		EXPECT_EQ(Challenges->Events.Last(), FString::Printf(TEXT("submitted %lld rank 4"), Id));
		ASSERT_TRUE(Challenges->GetSubmittedScore(Id, Recorded));
		EXPECT_EQ(Recorded.Score, 700);
	}
	SocialChallengeTweakables::EnforceSingleSubmission.GetMutable() = false;
	EXPECT_EQ(Social->GetPlayerState().ChallengeSubmissions.Num(), 1) << "one record a challenge";
}

namespace
{
FSocialChallengeScore CorpseRow(int64 SerialRank, const TCHAR* Account, FVector Location, EChallengeFinishType Finish = EChallengeFinishType::Died)
{
	FSocialChallengeScore Row;
	Row.AccountId = Account;
	Row.SerialRank = SerialRank;
	Row.Rank = SerialRank;
	Row.Score = 1000 - SerialRank;
	Row.AdditionaData.CorpseLocation = Location;
	Row.AdditionaData.FinishType = Finish;
	return Row;
}
}

TEST_F(FChallengeRunTest, FallenCorpsesAreTheDeadSpreadApartEachAccountOnce)
{
	SocialChallengeTweakables::MaxCorpses.GetMutable() = 3;
	StartTier(1);
	ASSERT_NE(Run(), nullptr);
	ASSERT_EQ(Social->FriendRequests.Num(), 1) << "the biome's start asks for the friends first";
	FSocialFriendChallengeScores Friends;
	Friends.Scores = {CorpseRow(1, TEXT("ann"), FVector(100, 0, 0)), CorpseRow(2, TEXT("ben"), FVector(500, 0, 0), EChallengeFinishType::Timeout),
		CorpseRow(3, TEXT("cal"), FVector(0, 0, 0)), CorpseRow(4, TEXT("dee"), FVector(5000, 0, 0)), CorpseRow(5, TEXT("eve"), FVector(800, 0, 0), EChallengeFinishType::GotToEnd)};
	Friends.Count = Friends.Scores.Num();
	Social->Pump();
	Social->FriendRequests[0]->Answer(true, Friends);
	Social->Pump();
	ASSERT_EQ(Social->RangeRequests.Num(), 1) << "then everyone's board";
	Social->RangeRequests[0]->Answer(true, Page(4, {CorpseRow(1, TEXT("ANN"), FVector(9000, 0, 0)), CorpseRow(2, TEXT("fay"), FVector(120, 0, 0)),
		CorpseRow(3, TEXT("gus"), FVector(9000, 0, 0)), CorpseRow(4, TEXT("hal"), FVector(NAN, 0, 0))}));
	Social->Pump();
	TArray<FString> Chosen;
	for (const FSocialChallengeFallenCorpseRecord& Record : Run()->GetFallenCorpseRecords())
	{
		Chosen.Add(Record.Score.AccountId);
		EXPECT_EQ(Record.RoomIndex, -1) << "outside generated levels";
	}
	EXPECT_EQ(Chosen, TArray<FString>({TEXT("ann"), TEXT("dee"), TEXT("gus")})) << "the first, then the farthest from those chosen";
	SocialChallengeTweakables::MaxCorpses.GetMutable() = SocialChallengeTweakables::MaxCorpses.GetDefault();
}

TEST_F(FChallengeRunTest, AFallenBodyFreezesOnlyAfterASecondAtRest)
{
	ASocialChallengeFallenCorpse* Sliding = World->SpawnActor<ASocialChallengeFallenCorpse>(ASocialChallengeFallenCorpse::StaticClass(), FTransform::Identity);
	ASocialChallengeFallenCorpse* Resting = World->SpawnActor<ASocialChallengeFallenCorpse>(ASocialChallengeFallenCorpse::StaticClass(), FTransform(FVector(0, 5000, 0)));
	ASSERT_NE(Sliding, nullptr);
	ASSERT_NE(Resting, nullptr);
	EXPECT_FALSE(Resting->AtRestMeshComponent->IsVisible()) << "the ragdoll shows first";
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		Sliding->MeshComponent->SetPhysicsLinearVelocity(FVector(11.f, 0.f, 0.f));
		Resting->MeshComponent->SetPhysicsLinearVelocity(FVector(9.f, 0.f, 0.f));
		Sliding->Tick(1.f / 60.f);
		Resting->Tick(1.f / 60.f);
		if (Frame == 58)
		{
			EXPECT_FALSE(Resting->IsSettled()) << "not before a second";
		}
	}
	EXPECT_FALSE(Sliding->IsSettled());
	EXPECT_TRUE(Resting->IsSettled());
	EXPECT_TRUE(Resting->AtRestMeshComponent->IsVisible());
	EXPECT_FALSE(Resting->MeshComponent->IsVisible());
}

TEST_F(FChallengeRunTest, AFadingReturnEndsHalfASecondLaterAndIsReportedUntilConsumed)
{
	StartTier(1);
	ASSERT_NE(Run(), nullptr);
	Run()->EndChallenge(true, true);
	StepChallenges(20);
	EXPECT_NE(Run(), nullptr) << "the fade-out runs first";
	StepChallenges(20);
	EXPECT_EQ(Run(), nullptr);
	EXPECT_TRUE(Challenges->IsReturningFromChallenge(false));
	EXPECT_TRUE(Challenges->IsReturningFromChallenge(true)) << "asking without consuming leaves it";
	EXPECT_FALSE(Challenges->IsReturningFromChallenge(true));
	Challenges->ReturnFromChallenge(true, false);
	EXPECT_FALSE(Challenges->IsReturningFromChallenge(false)) << "without a run a return does nothing";
}
